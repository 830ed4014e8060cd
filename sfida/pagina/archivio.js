// What the page keeps across a reload: the token that brings the player back as itself,
// and the last room code. Without storage (private browsing) the page still plays; the
// player just cannot come back after a reload.

const chiaveGettone = "numerello.sfida.gettone";
const chiaveCodice = "numerello.sfida.codice";

export function Gettone() {
  try { return localStorage.getItem(chiaveGettone); } catch (e) { return null; }
}

// An empty token forgets the one kept.
export function SalvaGettone(gettone) {
  try {
    if (gettone) localStorage.setItem(chiaveGettone, gettone);
    else localStorage.removeItem(chiaveGettone);
  } catch (e) { /* without storage there is nothing to keep it in */ }
}

export function CodiceSalvato() {
  try { return localStorage.getItem(chiaveCodice); } catch (e) { return null; }
}

export function SalvaCodice(codice) {
  try { localStorage.setItem(chiaveCodice, codice); } catch (e) { /* as above */ }
}
