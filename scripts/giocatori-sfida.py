#!/usr/bin/python3
"""Players of a match for a room, for the pictures: each joins the host on 127.0.0.1 over a
WebSocket, written here with the standard library alone. Once all are in it prints
"dentro"; when the host starts a round, all but the last make a step on their tiles and
the first ones hand in; then it prints "pronto" and keeps the connections open until it
is ended.

    giocatori-sfida.py PORTA CODICE CONSEGNANO NOME...
"""
import base64
import json
import os
import socket
import struct
import sys
import time


def apri(porta):
    presa = socket.create_connection(("127.0.0.1", porta), timeout=10)
    chiave = base64.b64encode(os.urandom(16)).decode()
    presa.sendall(("GET /gioco HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nUpgrade: websocket\r\n"
                   "Connection: Upgrade\r\nSec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n"
                   % (porta, chiave)).encode())
    testa = b""
    # A byte at a time: the first frames may follow the answer at once.
    while not testa.endswith(b"\r\n\r\n"):
        byte = presa.recv(1)
        if not byte:
            sys.exit("giocatori-sfida: il collegamento si è chiuso durante l'apertura")
        testa += byte
    if b" 101 " not in testa.split(b"\r\n", 1)[0]:
        sys.exit("giocatori-sfida: l'ospite non ha aperto il WebSocket: %r" % testa.split(b"\r\n", 1)[0])
    return presa


def manda(presa, messaggio):
    dati = json.dumps(messaggio).encode()
    maschera = os.urandom(4)
    lunghezza = len(dati)
    testa = bytes([0x81, 0x80 | lunghezza]) if lunghezza < 126 else bytes([0x81, 0x80 | 126]) + struct.pack("!H", lunghezza)
    presa.sendall(testa + maschera + bytes(b ^ maschera[i % 4] for i, b in enumerate(dati)))


def leggi(presa, quanti):
    dati = b""
    while len(dati) < quanti:
        pezzo = presa.recv(quanti - len(dati))
        if not pezzo:
            sys.exit("giocatori-sfida: l'ospite ha chiuso il collegamento")
        dati += pezzo
    return dati


def ricevi(presa):
    """The next text message, as an object; other frames are skipped."""
    while True:
        primo, secondo = leggi(presa, 2)
        lunghezza = secondo & 0x7F
        if lunghezza == 126:
            lunghezza = struct.unpack("!H", leggi(presa, 2))[0]
        elif lunghezza == 127:
            lunghezza = struct.unpack("!Q", leggi(presa, 8))[0]
        dati = leggi(presa, lunghezza)
        if primo & 0x0F == 0x8:
            sys.exit("giocatori-sfida: l'ospite ha chiuso il collegamento: %r" % dati[2:])
        if primo & 0x0F == 0x1:
            return json.loads(dati)


def aspetta(presa, condizione):
    while True:
        messaggio = ricevi(presa)
        if condizione(messaggio):
            return messaggio


def main():
    porta, codice, consegnano, nomi = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4:]
    prese = []
    for nome in nomi:
        presa = apri(porta)
        manda(presa, {"tipo": "entra", "codice": codice, "nome": nome})
        aspetta(presa, lambda m: m.get("tipo") == "benvenuto")
        prese.append(presa)
    print("dentro", flush=True)
    for presa in prese:
        presa.settimeout(120)
        aspetta(presa, lambda m: m.get("tipo") == "stato" and m.get("fase") == "turno")
    for i, presa in enumerate(prese[:-1]):
        manda(presa, {"tipo": "passo", "prima": 0, "operatore": "+", "seconda": 1 + i % 5})
        if i < consegnano:
            time.sleep(0.3)
            manda(presa, {"tipo": "consegna"})
    time.sleep(1)
    print("pronto", flush=True)
    time.sleep(600)


if __name__ == "__main__":
    main()
