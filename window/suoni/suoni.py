#!/usr/bin/env python3
# Writes the board's own sounds, 16-bit mono PCM at 22050 Hz; run again only to change them.
#   bersaglio.wav  a tile on the target: two rising notes, bright and short (0.3 s)
#   ultimi.wav     the last ten seconds begin: two soft low beeps (0.3 s)
#   scaduto.wav    the time is up: a falling tone that dies away (0.5 s)
import math
import struct
import wave

FREQUENZA = 22050


def nota(hz, durata, volume, smorza, inizio=0.0):
    """A sine note with a 5 ms attack that dies away over smorza seconds, as samples."""
    campioni = []
    for i in range(int(FREQUENZA * durata)):
        t = i / FREQUENZA
        attacco = min(1.0, t / 0.005)
        campioni.append(volume * attacco * math.exp(-t / smorza) * math.sin(2 * math.pi * hz * (t + inizio)))
    return campioni


def scivolo(da, a, durata, volume):
    """A tone gliding from da to a hertz, fading out."""
    campioni = []
    fase = 0.0
    for i in range(int(FREQUENZA * durata)):
        t = i / FREQUENZA
        hz = da + (a - da) * t / durata
        fase += 2 * math.pi * hz / FREQUENZA
        campioni.append(volume * min(1.0, t / 0.005) * (1 - t / durata) * math.sin(fase))
    return campioni


def silenzio(durata):
    return [0.0] * int(FREQUENZA * durata)


def scrivi(nome, campioni):
    with wave.open(nome, "wb") as suono:
        suono.setnchannels(1)
        suono.setsampwidth(2)
        suono.setframerate(FREQUENZA)
        suono.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, c)) * 32767))) for c in campioni))


scrivi("bersaglio.wav", nota(880, 0.12, 0.5, 0.08) + nota(1318.5, 0.18, 0.5, 0.1))
scrivi("ultimi.wav", nota(440, 0.1, 0.35, 0.05) + silenzio(0.08) + nota(440, 0.12, 0.35, 0.05))
scrivi("scaduto.wav", scivolo(520, 260, 0.5, 0.45))
