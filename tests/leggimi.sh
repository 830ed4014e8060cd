#!/bin/sh
# The figures README.md quotes are those of the published tables: the left-to-right
# table as printed there, line for line, and the headline of both rule sets wherever
# the text repeats it.
#   leggimi.sh README DOCS
set -eu
leggimi=$1
docs=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

errore() {
    echo "ERRORE: $*" >&2
    exit 1
}

# The indented table, from its title to the line before the chart.
awk '/^    Il gioco da sinistra a destra:/ { dentro = 1 }
     dentro && /^!\[/ { exit }
     dentro { print }' "$leggimi" | sed -e 's/^    //' -e '${/^$/d;}' >"$tmp/tabella.txt"
[ -s "$tmp/tabella.txt" ] || errore "nessuna tabella in $leggimi"
cmp -s "$tmp/tabella.txt" "$docs/statistiche.txt" ||
    errore "la tabella in $leggimi non è quella di $docs/statistiche.txt: $(diff "$tmp/tabella.txt" "$docs/statistiche.txt" | head -n 5)"

# A published table's "tutte" row without its label; its complete draws; its mean distance.
cifre() { sed -n 's/^  tutte  *//p' "$1"; }
complete() { sed -n 's/^Estrazioni che raggiungono tutti i 900 obiettivi: \([0-9.]*\) .*/\1/p' "$1"; }
distanza() { sed -n "s/^Distanza media dall'obiettivo quando non è raggiunto: \([0-9,]*\) .*/\1/p" "$1"; }
sinistra=$docs/statistiche.txt
libere=$docs/statistiche-libere.txt
for file in "$sinistra" "$libere"; do
    [ -n "$(cifre "$file")" ] && [ -n "$(complete "$file")" ] && [ -n "$(distanza "$file")" ] ||
        errore "$file non ha la forma attesa"
done

cerca() {  # line what: the line must be in README.md
    grep -qxF "$1" "$leggimi" || errore "$2: in $leggimi manca la riga \"$1\""
}
cerca "    da sinistra a destra      $(cifre "$sinistra")" "il confronto, da sinistra a destra"
cerca "    regole libere             $(cifre "$libere")" "il confronto, regole libere"

set -- $(cifre "$libere")
cerca "riproduce i conteggi esaustivi pubblicati: $2 partite esatte su $1 e $(complete "$libere")" \
    "i conteggi delle regole libere"
cerca "Estrazioni complete: $(complete "$sinistra") da sinistra a destra, $(complete "$libere") con le regole libere; distanza media" \
    "le estrazioni complete"
cerca "quando l'obiettivo manca: $(distanza "$sinistra") e $(distanza "$libere"). Le due curve sugli stessi assi (\`docs/confronto.png\`," \
    "la distanza media"
echo "le cifre di $leggimi sono quelle di $docs"
