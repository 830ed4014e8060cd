// The page as the player sees it: it draws what the host said and what is picked, and
// counts the round's clock down from what the host said. Whatever comes from the host
// (names above all) is set with textContent, never as HTML.

const el = (id) => document.getElementById(id);
const pannelli = ["ingresso", "attesa", "turno", "risultati", "punteggi"];

// A time as the host wrote it, in its region's format: the page formats no number.
function Tempo(riga) {
  return typeof riga.tempo === "string" ? riga.tempo : "";
}

// The player's own place at the end, in words: "Hai vinto!" or "3° posto su 12".
function Piazzamento(posto, quanti) {
  if (posto === 1) return quanti > 1 ? "Hai vinto!" : "Primo posto!";
  return posto + "° posto su " + quanti;
}

function Cella(riga, testo) {
  const td = document.createElement("td");
  td.textContent = testo === null || testo === undefined ? "" : String(testo);
  riga.appendChild(td);
  return td;
}

export class TDisegno {
  constructor() {
    this.scadenza = null;  // performance.now() at which the round's clock reads 0
    this.ticchetto = null;
  }

  Messaggio(testo) {
    const m = el("messaggio");
    m.textContent = testo || "";
    m.hidden = !testo;
  }

  ConnessionePersa(persa) {
    const c = el("collegamento");
    c.textContent = persa ? "Connessione persa: riprovo…" : "";
    c.hidden = !persa;
  }

  Mostra(...visibili) {
    for (const p of pannelli) el(p).hidden = !visibili.includes(p);
  }

  // The phase, and the round when given, on the page's body.
  Fase(fase, turno) {
    document.body.dataset.fase = fase;
    if (turno !== undefined) document.body.dataset.turno = String(turno);
  }

  // Who plays on this page.
  MostraChi(nome) {
    el("chi").textContent = "Giochi come " + nome;
    el("chi").hidden = false;
  }

  NascondiChi() {
    el("chi").hidden = true;
  }

  Rientra(visibile) {
    el("rientra").hidden = !visibile;
  }

  ProponiCodice(codice) {
    if (codice) el("codice").value = String(codice).toUpperCase().slice(0, 6);
  }

  // The host's whole state; mioNome marks the player's own rows, scelta what is picked.
  Stato(s, mioNome, scelta) {
    const fase = String(s.fase);
    this.Fase(fase, s.turno || 0);
    if (fase === "attesa") {
      this.Mostra("attesa");
      this.Giocatori(s.giocatori || [], mioNome);
      this.FermaOrologio();
    } else if (fase === "turno") {
      this.Mostra("turno");
      this.Turno(s, scelta);
    } else if (fase === "risultati" || fase === "finita") {
      this.FermaOrologio();
      this.Mostra("risultati", "punteggi");
      // At the end the final standing comes first, the last round's details after it;
      // between rounds the player's own verdict first.
      if (fase === "finita") el("risultati").before(el("punteggi"));
      else el("punteggi").before(el("risultati"));
      this.Risultati(s, mioNome);
    }
  }

  Giocatori(nomi, mioNome) {
    const lista = el("giocatori");
    lista.replaceChildren();
    for (const nome of nomi) {
      const li = document.createElement("li");
      li.textContent = String(nome);
      if (String(nome) === mioNome) li.classList.add("io");
      lista.appendChild(li);
    }
  }

  Turno(s, scelta) {
    el("numero-turno").textContent = "Turno " + s.turno + " di " + s.turni;
    el("regole").textContent = s.regole === "libere" ? "Regole libere" : "Regole del gioco";
    el("obiettivo").textContent = String(s.obiettivo);
    const tessere = Array.isArray(s.tessere) ? s.tessere : [];
    document.querySelectorAll(".tessera").forEach((b) => {
      const t = tessere[Number(b.dataset.posto)];
      if (t) {
        b.textContent = String(t.valore);
        b.title = String(t.testo || "");
        b.disabled = false;
        b.classList.remove("vuota");
      } else {
        b.textContent = "";
        b.title = "";
        b.disabled = true;
        b.classList.add("vuota");
      }
      b.classList.toggle("corrente", s.corrente !== null && s.corrente !== undefined &&
                                     Number(b.dataset.posto) === s.corrente);
    });
    el("testo").textContent = s.testo ? String(s.testo) : "—";
    const gioca = s.gioca !== false;
    const consegnata = s.consegnata === true;
    const attivo = gioca && !consegnata;
    const avviso = el("avviso-turno");
    if (!gioca) avviso.textContent = "Sei entrato a turno iniziato: giochi dal prossimo.";
    else if (consegnata) avviso.textContent = "Risposta consegnata. Aspetta la fine del turno.";
    else avviso.textContent = "";
    avviso.hidden = !avviso.textContent;
    document.querySelectorAll(".tessera, .operatore").forEach((b) => {
      if (!attivo) b.disabled = true;
      else if (b.classList.contains("operatore")) b.disabled = false;
    });
    el("annulla").disabled = !attivo || !(s.passi > 0);
    el("azzera").disabled = !attivo || !(s.passi > 0);
    el("consegna").disabled = !attivo;
    el("turno").classList.toggle("consegnata", consegnata);
    // The host's clock decides; this one only counts down from what it said.
    if (typeof s.rimasti === "number") {
      this.scadenza = performance.now() + s.rimasti;
      this.AvviaOrologio();
    } else {
      this.FermaOrologio();
      el("orologio").textContent = "Senza tempo";
    }
    this.Scelta(scelta);
  }

  Risultati(s, mioNome) {
    const finita = s.fase === "finita";
    el("titolo-risultati").textContent = "Fine del turno " + s.turno + " di " + s.turni;
    const verdetto = el("verdetto");
    verdetto.replaceChildren();
    const righe = Array.isArray(s.verdetto) ? s.verdetto : [];
    if (righe.length === 0) {
      const p = document.createElement("p");
      p.textContent = "Non hai giocato questo turno.";
      verdetto.appendChild(p);
    }
    righe.forEach((riga, i) => {
      const p = document.createElement("p");
      p.textContent = String(riga);
      if (i === 0) p.classList.add("esito");
      verdetto.appendChild(p);
    });
    const migliore = s.migliore || {};
    el("migliore").textContent = (migliore.testo ? String(migliore.testo) : "") +
      (typeof migliore.valore === "number" ? " = " + migliore.valore : "") +
      (typeof s.obiettivo === "number" ? "  (obiettivo " + s.obiettivo + ")" : "");
    const passi = el("passi-migliore");
    passi.replaceChildren();
    for (const passo of Array.isArray(migliore.passi) ? migliore.passi : []) {
      const li = document.createElement("li");
      li.textContent = String(passo);
      passi.appendChild(li);
    }
    const corpo = el("tabellone").tBodies[0];
    corpo.replaceChildren();
    for (const r of Array.isArray(s.tabellone) ? s.tabellone : []) {
      const tr = document.createElement("tr");
      Cella(tr, r.nome);
      Cella(tr, r.risposta ? String(r.risposta) + (typeof r.valore === "number" ? " = " + r.valore : "") : "—");
      Cella(tr, r.punti);
      Cella(tr, Tempo(r));
      if (String(r.nome) === mioNome) tr.classList.add("io");
      corpo.appendChild(tr);
    }
    el("titolo-classifica").textContent = finita ? "Classifica finale" : "Classifica";
    const classifica = el("classifica").tBodies[0];
    classifica.replaceChildren();
    const posti = Array.isArray(s.classifica) ? s.classifica : [];
    let mio = null;
    for (const r of posti) {
      const tr = document.createElement("tr");
      Cella(tr, r.posizione);
      Cella(tr, r.nome);
      Cella(tr, r.punti);
      Cella(tr, Tempo(r));
      if (String(r.nome) === mioNome) {
        tr.classList.add("io");
        mio = r;
      }
      classifica.appendChild(tr);
    }
    el("fine").hidden = !finita;
    this.Festa(finita && mio !== null ? Number(mio.posizione) : null, posti.length);
  }

  // A short celebration of the player's own place at the end: its words, and on the
  // podium a burst the stylesheet plays once (none where motion is unwelcome).
  Festa(posto, quanti) {
    const festa = el("festa");
    const mostra = typeof posto === "number" && posto > 0;
    festa.hidden = !mostra;
    if (!mostra) {
      delete festa.dataset.posto;
      return;
    }
    const testo = Piazzamento(posto, quanti);
    if (festa.textContent === testo) return;  // the same state again: no second burst
    festa.textContent = testo;
    festa.dataset.posto = String(Math.min(posto, 4));
    festa.classList.remove("scoppio");
    void festa.offsetWidth;  // a fresh start for the animation
    festa.classList.add("scoppio");
  }

  // The tile and the operator picked, for the eye and for assistive technology.
  Scelta(scelta) {
    document.querySelectorAll(".tessera").forEach((b) => {
      const sceltaTessera = scelta.prima !== null && Number(b.dataset.posto) === scelta.prima;
      b.classList.toggle("scelta", sceltaTessera);
      b.setAttribute("aria-pressed", String(sceltaTessera));
    });
    document.querySelectorAll(".operatore").forEach((b) => {
      const scelto = b.dataset.op === scelta.operatore;
      b.classList.toggle("scelto", scelto);
      b.setAttribute("aria-pressed", String(scelto));
    });
  }

  AvviaOrologio() {
    if (this.ticchetto === null) this.ticchetto = setInterval(() => this.Orologio(), 200);
    this.Orologio();
  }

  FermaOrologio() {
    if (this.ticchetto !== null) { clearInterval(this.ticchetto); this.ticchetto = null; }
    this.scadenza = null;
    el("orologio").classList.remove("scadendo");
  }

  Orologio() {
    if (this.scadenza === null) return;
    const ms = Math.max(0, this.scadenza - performance.now());
    const secondi = Math.ceil(ms / 1000);
    const m = Math.floor(secondi / 60);
    const s = secondi % 60;
    el("orologio").textContent = m + ":" + String(s).padStart(2, "0");
    el("orologio").classList.toggle("scadendo", secondi <= 10);
  }
}
