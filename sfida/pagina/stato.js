// What the page knows between two messages, and every message it sends. It knows no rule
// of the game: every step goes to the host, which answers with the whole state or with
// why it refused the step. Only which tile and operator are picked lives here.

import { Gettone, SalvaCodice, SalvaGettone } from "./archivio.js";

function NessunaScelta() {
  return { prima: null, operatore: null };
}

export class TStatoSfida {
  // disegno: the page's TDisegno; collegamento: its TCollegamento.
  constructor(disegno, collegamento) {
    this.disegno = disegno;
    this.collegamento = collegamento;
    this.mioNome = "";
    this.attendoRientro = false; // a "rientra" sent and not answered yet
    this.stato = null;           // the last state from the host
    this.scelta = NessunaScelta();
  }

  // On opening, before the queued messages: coming back with the kept token, unless an
  // "entra" is queued, which would be refused as a second join after it.
  PrimaDellaCoda(coda) {
    const gettone = Gettone();
    if (!gettone || coda.some((m) => m.tipo === "entra")) return [];
    this.attendoRientro = true;
    return [{ tipo: "rientra", gettone: gettone }];
  }

  // ---- from the host ------------------------------------------------------------------

  Ricevi(m) {
    const d = this.disegno;
    switch (m.tipo) {
      case "benvenuto":
        this.attendoRientro = false;
        this.mioNome = String(m.nome || "");
        SalvaGettone(String(m.gettone || ""));
        if (m.codice) SalvaCodice(String(m.codice));
        d.MostraChi(this.mioNome);
        d.Rientra(false);
        d.Messaggio("");
        break;
      case "rifiuto":
        d.Messaggio(String(m.motivo || "Richiesta rifiutata."));
        this.scelta = NessunaScelta();
        if (this.attendoRientro) {
          // A kept token the host no longer knows (another match, or removed): join again.
          this.attendoRientro = false;
          SalvaGettone(null);
          this.mioNome = "";
          d.NascondiChi();
          d.FermaOrologio();
        }
        if (!this.mioNome) {
          d.Mostra("ingresso");
          d.Fase("ingresso");
        }
        d.Scelta(this.scelta);
        break;
      case "stato":
        this.Stato(m);
        break;
      case "chiuso":
        // Closed on purpose (removed, the match window closed, the player opened another
        // page): coming back by ourselves would only be closed again.
        this.collegamento.ChiusaDallOspite();
        this.mioNome = "";
        d.Messaggio(String(m.motivo || "La connessione è stata chiusa."));
        d.ConnessionePersa(false);
        d.FermaOrologio();
        d.Rientra(Boolean(Gettone()));
        d.NascondiChi();
        d.Mostra("ingresso");
        d.Fase("chiuso");
        break;
    }
  }

  Stato(s) {
    const prima = this.stato;
    this.stato = s;
    const nuovoTurno = !prima || prima.turno !== s.turno || prima.fase !== s.fase;
    if (nuovoTurno) {
      this.scelta = NessunaScelta();
      this.disegno.Messaggio("");
    }
    this.disegno.Stato(s, this.mioNome, this.scelta);
  }

  // ---- from the player ----------------------------------------------------------------

  // Whether the name will do is the host's to say; an empty form is not worth a message.
  Entra(codice, nome) {
    if (!codice || !nome) return;
    this.disegno.Messaggio("");
    this.collegamento.Invia({ tipo: "entra", codice: codice, nome: nome });
  }

  // Back with the kept token, on the player's word after the host closed the connection.
  Rientra() {
    const gettone = Gettone();
    this.disegno.Rientra(false);
    this.disegno.Messaggio("");
    if (!gettone) return;
    if (this.collegamento.Aperta()) {
      this.attendoRientro = true;
      this.collegamento.Invia({ tipo: "rientra", gettone: gettone });
    }
    else this.collegamento.Collega();
  }

  // A tile, an operator, a tile: the third tap sends the step; tapping the first tile
  // again before an operator lets it go.
  TappaTessera(posto) {
    const scelta = this.scelta;
    if (scelta.prima === null) scelta.prima = posto;
    else if (scelta.operatore === null) scelta.prima = scelta.prima === posto ? null : posto;
    else {
      this.disegno.Messaggio("");
      this.collegamento.Invia({ tipo: "passo", prima: scelta.prima, operatore: scelta.operatore,
                                seconda: posto });
      this.scelta = NessunaScelta();
    }
    this.disegno.Scelta(this.scelta);
  }

  TappaOperatore(op) {
    const scelta = this.scelta;
    // After a step the tile just made is the natural first operand.
    if (scelta.prima === null && this.stato && typeof this.stato.corrente === "number")
      scelta.prima = this.stato.corrente;
    if (scelta.prima === null) return;
    scelta.operatore = scelta.operatore === op ? null : op;
    this.disegno.Scelta(scelta);
  }

  Annulla() { this.Comando({ tipo: "annulla" }); }
  Azzera() { this.Comando({ tipo: "azzera" }); }
  Consegna() { this.Comando({ tipo: "consegna" }); }

  Comando(messaggio) {
    this.disegno.Messaggio("");
    this.scelta = NessunaScelta();
    this.disegno.Scelta(this.scelta);
    this.collegamento.Invia(messaggio);
  }
}
