#!/bin/sh
# The real numerello-risolvi --statistiche: the table with the user's separators, the
# CSV with "." whatever the region, the chart as a 1200 × 600 PNG, and no display needed;
# the table and the CSV exactly as published in DOCS (scripts/statistiche.sh makes them);
# then the same for the standard rules' table, and CONFRONTO's chart of both.
#   statistiche.sh PROGRAMMA CARTELLA DOCS CONFRONTO
set -eu
programma=$1
cartella=$2
docs=$3
confronto=$4
rm -rf "$cartella"
mkdir -p "$cartella"

errore() {
    echo "ERRORE: $*" >&2
    exit 1
}

env -u DISPLAY -u WAYLAND_DISPLAY LANG=it_IT.UTF-8 LC_ALL= "$programma" --statistiche \
    --csv "$cartella/tabella.csv" --grafico "$cartella/grafico.png" >"$cartella/tabella.txt" 2>"$cartella/errori.txt" ||
    errore "uscita $? ($(cat "$cartella/errori.txt"))"
[ ! -s "$cartella/errori.txt" ] || errore "messaggi su stderr: $(cat "$cartella/errori.txt")"
grep -q '^Estrazioni distinte: 13\.243; mani di sei carte' "$cartella/tabella.txt" || errore "tabella senza separatori italiani"
grep -q '^  tutte  .* %$' "$cartella/tabella.txt" || errore "manca la riga del totale"
[ "$(head -n 1 "$cartella/tabella.csv")" = "obiettivo,estrazioni_esatte,quota,quota_pesata" ] || errore "intestazione del CSV"
[ "$(wc -l <"$cartella/tabella.csv")" -eq 901 ] || errore "righe del CSV"
grep -q '^100,[0-9]*,0\.[0-9]\{6\},0\.[0-9]\{6\}$' "$cartella/tabella.csv" || errore "CSV non in forma con il punto decimale"
cmp -s "$cartella/tabella.txt" "$docs/statistiche.txt" || errore "la tabella non è più quella in $docs/statistiche.txt"
cmp -s "$cartella/tabella.csv" "$docs/statistiche.csv" || errore "il CSV non è più quello in $docs/statistiche.csv"
file "$cartella/grafico.png" | grep -q 'PNG image data, 1200 x 600' || errore "grafico: $(file "$cartella/grafico.png")"

LANG=en_US.UTF-8 LC_ALL= "$programma" --statistiche >"$cartella/tabella-en.txt" 2>/dev/null
grep -q '^Estrazioni distinte: 13,243;' "$cartella/tabella-en.txt" || errore "tabella senza separatori inglesi"

env -u DISPLAY -u WAYLAND_DISPLAY LANG=it_IT.UTF-8 LC_ALL= "$programma" --regole libere --statistiche \
    --csv "$cartella/libere.csv" --grafico "$cartella/libere.png" >"$cartella/libere.txt" 2>"$cartella/errori.txt" ||
    errore "regole libere: uscita $? ($(cat "$cartella/errori.txt"))"
[ ! -s "$cartella/errori.txt" ] || errore "regole libere: messaggi su stderr: $(cat "$cartella/errori.txt")"
grep -q '^Le regole libere: ' "$cartella/libere.txt" || errore "regole libere: manca l'intestazione"
grep -q '^  tutte                 11\.918\.700    10\.871\.986 ' "$cartella/libere.txt" ||
    errore "regole libere: le partite esatte non sono 10.871.986"
grep -q '^Estrazioni che raggiungono tutti i 900 obiettivi: 1\.226 ' "$cartella/libere.txt" ||
    errore "regole libere: le estrazioni complete non sono 1.226"
cmp -s "$cartella/libere.txt" "$docs/statistiche-libere.txt" ||
    errore "la tabella delle regole libere non è più quella in $docs/statistiche-libere.txt"
cmp -s "$cartella/libere.csv" "$docs/statistiche-libere.csv" ||
    errore "il CSV delle regole libere non è più quello in $docs/statistiche-libere.csv"

env -u DISPLAY -u WAYLAND_DISPLAY "$confronto" "$cartella/confronto.png" || errore "confronto: uscita $?"
for png in libere.png confronto.png; do
    file "$cartella/$png" | grep -q 'PNG image data, 1200 x 600' || errore "$png: $(file "$cartella/$png")"
done
echo "tabelle, CSV e grafici in $cartella"
