// The players' page of a match for a room. It knows no rules of the game: every step
// goes to the host, which answers with the whole state or with why it refused the step.
// Whatever comes from the host (names above all) is set with textContent, never as HTML.
"use strict";

(function () {
  const chiaveGettone = "numerello.sfida.gettone";
  const chiaveCodice = "numerello.sfida.codice";
  // Waits before reconnecting, doubled after each failure up to the last.
  const attesaMinima = 500;
  const attesaMassima = 8000;

  const el = (id) => document.getElementById(id);
  const pannelli = ["ingresso", "attesa", "turno", "risultati", "punteggi"];

  let presa = null;          // the WebSocket
  let inCoda = [];           // messages waiting for the connection to open
  let attesa = attesaMinima;
  let riprova = null;        // the timer of the next reconnection
  let chiusoDalOspite = false;
  let mioNome = "";
  let attendoRientro = false; // a "rientra" sent and not answered yet
  let stato = null;          // the last state from the host
  let scelta = { prima: null, operatore: null };
  let scadenza = null;       // performance.now() at which the round's clock reads 0
  let ticchetto = null;

  function Gettone() {
    try { return localStorage.getItem(chiaveGettone); } catch (e) { return null; }
  }
  function SalvaGettone(gettone) {
    try {
      if (gettone) localStorage.setItem(chiaveGettone, gettone);
      else localStorage.removeItem(chiaveGettone);
    } catch (e) { /* private browsing: the player just cannot come back after a reload */ }
  }
  function SalvaCodice(codice) {
    try { localStorage.setItem(chiaveCodice, codice); } catch (e) { /* as above */ }
  }

  // ---- messages on screen ----------------------------------------------------------

  function Messaggio(testo) {
    const m = el("messaggio");
    m.textContent = testo || "";
    m.hidden = !testo;
  }
  function Collegamento(testo) {
    const c = el("collegamento");
    c.textContent = testo || "";
    c.hidden = !testo;
  }

  function Mostra(...visibili) {
    for (const p of pannelli) el(p).hidden = !visibili.includes(p);
  }

  // ---- the connection ----------------------------------------------------------------

  function Indirizzo() {
    const protocollo = location.protocol === "https:" ? "wss:" : "ws:";
    return protocollo + "//" + location.host + "/gioco";
  }

  function Invia(messaggio) {
    const testo = JSON.stringify(messaggio);
    if (presa && presa.readyState === WebSocket.OPEN) presa.send(testo);
    else {
      inCoda.push(testo);
      if (!presa || presa.readyState === WebSocket.CLOSED) Collega();
    }
  }

  function Collega() {
    if (riprova !== null) { clearTimeout(riprova); riprova = null; }
    chiusoDalOspite = false;
    let ws;
    try { ws = new WebSocket(Indirizzo()); } catch (e) { Riprova(); return; }
    presa = ws;
    ws.addEventListener("open", () => {
      if (presa !== ws) return;
      attesa = attesaMinima;
      Collegamento("");
      const gettone = Gettone();
      // Coming back first: a queued "entra" after it would be refused as a second join.
      const coda = inCoda;
      inCoda = [];
      if (gettone && !coda.some((t) => t.includes('"tipo":"entra"'))) {
        attendoRientro = true;
        ws.send(JSON.stringify({ tipo: "rientra", gettone: gettone }));
      }
      for (const t of coda) ws.send(t);
    });
    ws.addEventListener("message", (evento) => {
      if (presa !== ws) return;
      let m;
      try { m = JSON.parse(evento.data); } catch (e) { return; }
      if (m && typeof m.tipo === "string") Ricevi(m);
    });
    ws.addEventListener("close", () => {
      if (presa !== ws) return;
      presa = null;
      if (chiusoDalOspite) return;
      Riprova();
    });
  }

  // A lost connection: try again later, longer each time, and come back with the token.
  function Riprova() {
    if (riprova !== null) return;
    Collegamento("Connessione persa: riprovo…");
    riprova = setTimeout(() => { riprova = null; Collega(); }, attesa);
    attesa = Math.min(attesa * 2, attesaMassima);
  }

  // ---- from the host ------------------------------------------------------------------

  function Ricevi(m) {
    switch (m.tipo) {
      case "benvenuto":
        attendoRientro = false;
        mioNome = String(m.nome || "");
        SalvaGettone(String(m.gettone || ""));
        if (m.codice) SalvaCodice(String(m.codice));
        el("chi").textContent = "Giochi come " + mioNome;
        el("chi").hidden = false;
        el("rientra").hidden = true;
        Messaggio("");
        break;
      case "rifiuto":
        Messaggio(String(m.motivo || "Richiesta rifiutata."));
        scelta = { prima: null, operatore: null };
        if (attendoRientro) {
          // A stored token the host no longer knows (another match, or removed): join again.
          attendoRientro = false;
          SalvaGettone(null);
          mioNome = "";
          el("chi").hidden = true;
          FermaOrologio();
        }
        if (!mioNome) {
          Mostra("ingresso");
          document.body.dataset.fase = "ingresso";
        }
        DisegnaScelta();
        break;
      case "stato":
        Stato(m);
        break;
      case "chiuso":
        // Closed on purpose (removed, the match window closed, the player opened another
        // page): coming back by ourselves would only be closed again.
        chiusoDalOspite = true;
        mioNome = "";
        Messaggio(String(m.motivo || "La connessione è stata chiusa."));
        Collegamento("");
        FermaOrologio();
        el("rientra").hidden = !Gettone();
        el("chi").hidden = true;
        Mostra("ingresso");
        document.body.dataset.fase = "chiuso";
        break;
    }
  }

  function Stato(s) {
    const prima = stato;
    stato = s;
    const fase = String(s.fase);
    const nuovoTurno = !prima || prima.turno !== s.turno || prima.fase !== s.fase;
    if (nuovoTurno) { scelta = { prima: null, operatore: null }; Messaggio(""); }
    document.body.dataset.fase = fase;
    document.body.dataset.turno = String(s.turno || 0);
    if (fase === "attesa") {
      Mostra("attesa");
      Giocatori(s.giocatori || []);
      FermaOrologio();
    } else if (fase === "turno") {
      Mostra("turno");
      Turno(s);
    } else if (fase === "risultati" || fase === "finita") {
      FermaOrologio();
      Mostra("risultati", "punteggi");
      Risultati(s);
    }
  }

  function Giocatori(nomi) {
    const lista = el("giocatori");
    lista.replaceChildren();
    for (const nome of nomi) {
      const li = document.createElement("li");
      li.textContent = String(nome);
      if (String(nome) === mioNome) li.classList.add("io");
      lista.appendChild(li);
    }
  }

  function Turno(s) {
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
      scadenza = performance.now() + s.rimasti;
      AvviaOrologio();
    } else {
      FermaOrologio();
      el("orologio").textContent = "Senza tempo";
    }
    DisegnaScelta();
  }

  function AvviaOrologio() {
    if (ticchetto === null) ticchetto = setInterval(Orologio, 200);
    Orologio();
  }
  function FermaOrologio() {
    if (ticchetto !== null) { clearInterval(ticchetto); ticchetto = null; }
    scadenza = null;
    el("orologio").classList.remove("scadendo");
  }
  function Orologio() {
    if (scadenza === null) return;
    const ms = Math.max(0, scadenza - performance.now());
    const secondi = Math.ceil(ms / 1000);
    const m = Math.floor(secondi / 60);
    const s = secondi % 60;
    el("orologio").textContent = m + ":" + String(s).padStart(2, "0");
    el("orologio").classList.toggle("scadendo", secondi <= 10);
  }

  function Tempo(ms) {
    if (typeof ms !== "number") return "";
    return (ms / 1000).toFixed(1).replace(".", ",") + " s";
  }

  function Cella(riga, testo) {
    const td = document.createElement("td");
    td.textContent = testo === null || testo === undefined ? "" : String(testo);
    riga.appendChild(td);
    return td;
  }

  function Risultati(s) {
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
      Cella(tr, Tempo(r.millisecondi));
      if (String(r.nome) === mioNome) tr.classList.add("io");
      corpo.appendChild(tr);
    }
    el("titolo-classifica").textContent = finita ? "Classifica finale" : "Classifica";
    const classifica = el("classifica").tBodies[0];
    classifica.replaceChildren();
    for (const r of Array.isArray(s.classifica) ? s.classifica : []) {
      const tr = document.createElement("tr");
      Cella(tr, r.posizione);
      Cella(tr, r.nome);
      Cella(tr, r.punti);
      Cella(tr, Tempo(r.millisecondi));
      if (String(r.nome) === mioNome) tr.classList.add("io");
      classifica.appendChild(tr);
    }
    el("fine").hidden = !finita;
  }

  // ---- what the player taps -----------------------------------------------------------

  // Only which tile and operator are picked lives here; whether the step is allowed is
  // the host's to say.
  function DisegnaScelta() {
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

  function TappaTessera(posto) {
    if (scelta.prima === null) scelta.prima = posto;
    else if (scelta.operatore === null) scelta.prima = scelta.prima === posto ? null : posto;
    else {
      Messaggio("");
      Invia({ tipo: "passo", prima: scelta.prima, operatore: scelta.operatore, seconda: posto });
      scelta = { prima: null, operatore: null };
    }
    DisegnaScelta();
  }

  function TappaOperatore(op) {
    // After a step the tile just made is the natural first operand.
    if (scelta.prima === null && stato && typeof stato.corrente === "number") scelta.prima = stato.corrente;
    if (scelta.prima === null) return;
    scelta.operatore = scelta.operatore === op ? null : op;
    DisegnaScelta();
  }

  function Comando(tipo) {
    Messaggio("");
    scelta = { prima: null, operatore: null };
    DisegnaScelta();
    Invia({ tipo: tipo });
  }

  document.querySelectorAll(".tessera").forEach((b) => {
    b.addEventListener("click", () => TappaTessera(Number(b.dataset.posto)));
  });
  document.querySelectorAll(".operatore").forEach((b) => {
    b.addEventListener("click", () => TappaOperatore(b.dataset.op));
  });
  el("annulla").addEventListener("click", () => Comando("annulla"));
  el("azzera").addEventListener("click", () => Comando("azzera"));
  el("consegna").addEventListener("click", () => Comando("consegna"));

  el("codice").addEventListener("input", () => {
    const c = el("codice");
    const maiuscolo = c.value.toUpperCase();
    if (maiuscolo !== c.value) c.value = maiuscolo;
  });

  el("modulo-ingresso").addEventListener("submit", (evento) => {
    evento.preventDefault();
    const codice = el("codice").value.trim().toUpperCase();
    const nome = el("nome").value.trim();
    // Whether the name will do is the host's to say; an empty form is not worth a message.
    if (!codice || !nome) return;
    Messaggio("");
    Invia({ tipo: "entra", codice: codice, nome: nome });
  });

  el("rientra").addEventListener("click", () => {
    const gettone = Gettone();
    el("rientra").hidden = true;
    Messaggio("");
    if (!gettone) return;
    if (presa && presa.readyState === WebSocket.OPEN) {
      attendoRientro = true;
      Invia({ tipo: "rientra", gettone: gettone });
    }
    else Collega();
  });

  // The code from the address (…/?codice=ABC234, as a QR code may carry it) or the last one used.
  const dallIndirizzo = new URLSearchParams(location.search).get("codice");
  let codiceNoto = dallIndirizzo;
  if (!codiceNoto) { try { codiceNoto = localStorage.getItem(chiaveCodice); } catch (e) { codiceNoto = null; } }
  if (codiceNoto) el("codice").value = String(codiceNoto).toUpperCase().slice(0, 6);

  Mostra("ingresso");
  Collega();
})();
