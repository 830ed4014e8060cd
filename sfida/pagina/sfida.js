// The players' page of a match for a room, wired from its parts: the connection to the
// host (collegamento.js), what the page knows and sends (stato.js), what it shows
// (disegno.js), what the player taps (tocchi.js) and what it keeps (archivio.js).

import { CodiceSalvato } from "./archivio.js";
import { IndirizzoGioco, TCollegamento } from "./collegamento.js";
import { TDisegno } from "./disegno.js";
import { TStatoSfida } from "./stato.js";
import { AscoltaTocchi } from "./tocchi.js";

const disegno = new TDisegno();
// The connection calls the state only once it opens, after the state below exists.
const collegamento = new TCollegamento(IndirizzoGioco(location), {
  ricevi: (messaggio) => stato.Ricevi(messaggio),
  primi: (coda) => stato.PrimaDellaCoda(coda),
  persa: (persa, perche) => {
    disegno.ConnessionePersa(persa);
    if (perche) disegno.Messaggio(perche);
  },
});
const stato = new TStatoSfida(disegno, collegamento);
AscoltaTocchi(stato);

// The code from the address (…/?codice=ABC234, as a QR code may carry it) or the last one used.
disegno.ProponiCodice(new URLSearchParams(location.search).get("codice") || CodiceSalvato());
disegno.Mostra("ingresso");
collegamento.Collega();
