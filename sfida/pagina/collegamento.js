// The connection to the host: one WebSocket at /gioco, messages as values, a queue for
// those sent while it is not open, and coming back by itself when it is lost, later each
// time, unless the host closed it on purpose. It knows no message but their "tipo".

// Waits before reconnecting, doubled after each failure up to the last.
const attesaMinima = 500;
const attesaMassima = 8000;
// The host closes with this code when the room or this device has too many connections:
// not for good, so the page tries again, later each time.
const codicePiena = 4001;
// A page that did not join in time is closed with this code: nothing to say, and the
// next message opens a new connection.
const codiceInattiva = 4002;

// The game's address on the host that served the page.
export function IndirizzoGioco(luogo) {
  const protocollo = luogo.protocol === "https:" ? "wss:" : "ws:";
  return protocollo + "//" + luogo.host + "/gioco";
}

export class TCollegamento {
  // ricevi(messaggio): each object from the host that has a string "tipo".
  // primi(coda): on opening, the messages to send before those queued (coda, values).
  // persa(vero, perché): the connection is lost and being tried again (perché: why, in
  // words, when the host said it was full), or no longer so.
  constructor(indirizzo, { ricevi, primi, persa }) {
    this.indirizzo = indirizzo;
    this.ricevi = ricevi;
    this.primi = primi;
    this.persa = persa;
    this.presa = null;           // the WebSocket
    this.coda = [];              // messages waiting for the connection to open
    this.attesa = attesaMinima;
    this.riprova = null;         // the timer of the next reconnection
    this.chiusaDallOspite = false;
  }

  Aperta() {
    return this.presa !== null && this.presa.readyState === WebSocket.OPEN;
  }

  Invia(messaggio) {
    if (this.Aperta()) this.presa.send(JSON.stringify(messaggio));
    else {
      this.coda.push(messaggio);
      if (!this.presa || this.presa.readyState === WebSocket.CLOSED) this.Collega();
    }
  }

  // Closed on purpose by the host: when the socket goes, it stays gone until Collega.
  ChiusaDallOspite() {
    this.chiusaDallOspite = true;
  }

  // A new socket, in place of any other: what the old one still says is ignored.
  Collega() {
    if (this.riprova !== null) { clearTimeout(this.riprova); this.riprova = null; }
    this.chiusaDallOspite = false;
    let ws;
    try { ws = new WebSocket(this.indirizzo); } catch (e) { this.Riprova(); return; }
    this.presa = ws;
    ws.addEventListener("open", () => {
      if (this.presa !== ws) return;
      this.attesa = attesaMinima;
      this.persa(false);
      const coda = this.coda;
      this.coda = [];
      for (const messaggio of [...this.primi(coda), ...coda]) ws.send(JSON.stringify(messaggio));
    });
    ws.addEventListener("message", (evento) => {
      if (this.presa !== ws) return;
      let m;
      try { m = JSON.parse(evento.data); } catch (e) { return; }
      if (m && typeof m.tipo === "string") this.ricevi(m);
    });
    ws.addEventListener("close", (evento) => {
      if (this.presa !== ws) return;
      this.presa = null;
      if (evento.code === codiceInattiva) return;
      const piena = evento.code === codicePiena;
      if (this.chiusaDallOspite && !piena) return;
      this.chiusaDallOspite = false;
      this.Riprova(piena);
    });
  }

  // A lost connection: try again later, longer each time.
  Riprova(piena = false) {
    if (this.riprova !== null) return;
    const secondi = Math.ceil(this.attesa / 1000);
    this.persa(true, piena ? "La stanza è piena: nuovo tentativo tra " + secondi + " s." : "");
    this.riprova = setTimeout(() => { this.riprova = null; this.Collega(); }, this.attesa);
    this.attesa = Math.min(this.attesa * 2, attesaMassima);
  }
}
