#!/usr/bin/env python3
# Writes tic.wav, the clock's tick: 35 ms of a 1.8 kHz tone that dies away fast, 16-bit
# mono PCM at 22050 Hz. Run again only to change the sound.
import math
import struct
import wave

frequenza = 22050
campioni = int(frequenza * 0.035)
with wave.open("tic.wav", "wb") as suono:
    suono.setnchannels(1)
    suono.setsampwidth(2)
    suono.setframerate(frequenza)
    dati = bytearray()
    for i in range(campioni):
        t = i / frequenza
        valore = 0.6 * math.exp(-t / 0.006) * math.sin(2 * math.pi * 1800 * t)
        dati += struct.pack("<h", int(round(valore * 32767)))
    suono.writeframes(bytes(dati))
