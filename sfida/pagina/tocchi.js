// What the player taps and types, handed to the page's state as it is: which tile, which
// operator, which command, the form's code and name. Nothing here decides what it means.

const el = (id) => document.getElementById(id);

// stato: the page's TStatoSfida.
export function AscoltaTocchi(stato) {
  document.querySelectorAll(".tessera").forEach((b) => {
    b.addEventListener("click", () => stato.TappaTessera(Number(b.dataset.posto)));
  });
  document.querySelectorAll(".operatore").forEach((b) => {
    b.addEventListener("click", () => stato.TappaOperatore(b.dataset.op));
  });
  el("annulla").addEventListener("click", () => stato.Annulla());
  el("azzera").addEventListener("click", () => stato.Azzera());
  el("consegna").addEventListener("click", () => stato.Consegna());

  el("codice").addEventListener("input", () => {
    const c = el("codice");
    const maiuscolo = c.value.toUpperCase();
    if (maiuscolo !== c.value) c.value = maiuscolo;
  });
  el("modulo-ingresso").addEventListener("submit", (evento) => {
    evento.preventDefault();
    stato.Entra(el("codice").value.trim().toUpperCase(), el("nome").value.trim());
  });
  el("rientra").addEventListener("click", () => stato.Rientra());
}
