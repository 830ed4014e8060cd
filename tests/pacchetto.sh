#!/bin/sh
# Checks of what the Debian package ships.
#   pacchetto.sh voci    SORGENTI VERSIONE          desktop entry, metainfo, icon, changelog
#                                                   and copyright as written
#   pacchetto.sh manuali COMPILAZIONE SORGENTI      the manual pages as built
#   pacchetto.sh deb     COMPILAZIONE VERSIONE CONF builds the .deb with cpack, runs lintian on
#                                                   it, unpacks it, runs it
set -eu

id=io.github.numerello.Numerello
# The game's own entry in the applications menu, beside the solver's.
gioco=io.github.numerello.Gioco

errore() {
    echo "ERRORE: $*" >&2
    exit 1
}

voci() {
    dir=$1/packaging
    versione=$2

    desktop-file-validate "$dir/$id.desktop"
    desktop-file-validate "$dir/$gioco.desktop"
    appstreamcli validate --no-net "$dir/$id.metainfo.xml"
    xmllint --noout "$dir/$id.svg"

    # The three files find each other by name only: a typo leaves the menu without
    # an icon or the software centre without a launcher, and no validator notices.
    for voce in $id $gioco; do
        grep -qx "Icon=$id" "$dir/$voce.desktop" || errore "$voce.desktop: Icon= non è $id"
        grep -q "<launchable type=\"desktop-id\">$voce.desktop</launchable>" "$dir/$id.metainfo.xml" ||
            errore "nessun launchable $voce.desktop nei metainfo"
    done
    # The game's entry opens the trainer; its actions, the day's game and the match.
    grep -qx 'Exec=numerello --allenamento' "$dir/$gioco.desktop" || errore "$gioco.desktop non apre l'allenamento"
    grep -qx 'Actions=giorno;sfida;' "$dir/$gioco.desktop" || errore "$gioco.desktop: azioni inattese"

    # Software centres show the first release as the current one.
    prima=$(grep -o '<release version="[^"]*"' "$dir/$id.metainfo.xml" | head -n 1)
    [ "$prima" = "<release version=\"$versione\"" ] ||
        errore "l'ultima release nei metainfo ($prima) non è la versione del progetto $versione"

    # The package takes its version from the changelog.
    debian=$(dpkg-parsechangelog -l "$dir/changelog.Debian" -S Version)
    case $debian in
    "$versione"-*) ;;
    *) errore "l'ultima voce di changelog.Debian ($debian) non è della versione del progetto $versione" ;;
    esac

    # The licence is written twice, as LICENSE and in Debian's copyright format.
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    sed -n 's/^Copyright (c) /Copyright: /p' "$1/LICENSE" >"$tmp/titolari"
    grep '^Copyright: ' "$dir/copyright" | diff -u "$tmp/titolari" - ||
        errore "i titolari in packaging/copyright non sono quelli di LICENSE"
    sed '1,/^Copyright (c) /d' "$1/LICENSE" | sed '1{/^$/d}' >"$tmp/licenza"
    awk -v RS= '/^License: Expat\n/' "$dir/copyright" | sed '1d; s/^ //; s/^\.$//' |
        diff -u "$tmp/licenza" - || errore "il testo della licenza in packaging/copyright non è quello di LICENSE"
}

# Messages from man and groff about a page: read as lintian reads it, then shown in
# a plain terminal with every groff warning on.
avvisi_man() {
    (cd "$(dirname "$1")" && LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=120 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null) || echo "man: stato $?"
    LC_ALL=C MANWIDTH=80 man --warnings=w -l "$1" 2>&1 >/dev/null || echo "man: stato $?"
}

manuali() {
    pagine=$(cd "$1/man" && pwd)
    sorgenti=$2

    for pagina in numerello numerello-risolvi; do
        file=$pagine/$pagina.6.gz
        [ -s "$file" ] || errore "manca $file"
        avvisi=$(avvisi_man "$file")
        [ -z "$avvisi" ] || errore "$pagina.6: $avvisi"
        # The line that whatis and apropos show.
        LC_ALL=C.UTF-8 lexgrog "$file" | grep -q "^$file: \"$pagina - ." ||
            errore "$pagina.6: nessuna riga NOME per whatis"
    done

    # help2man recognised the usage line.
    risolvi=$pagine/numerello-risolvi.6
    sed -n '/^\.SH SINTASSI$/,/^\.SH /p' "$risolvi" | grep -qx '\.B numerello-risolvi' ||
        errore "numerello-risolvi.6 senza SINTASSI: --help deve cominciare con \"Uso: numerello-risolvi ...\""

    # Every option that the sources of numerello-risolvi name is an entry of OPZIONI,
    # once: help2man makes one of each line of --help indented like
    # "  --opzione VALORE   descrizione".
    opzioni=$(grep -rhoE --include='*.cpp' --include='*.h' '"--[a-z0-9][a-z0-9-]*=?"' "$sorgenti/cli" |
        tr -d '"=' | sort -u)
    [ -n "$opzioni" ] || errore "nessuna opzione \"--...\" nei sorgenti di cli/: questo controllo va rivisto"
    documentate=$(sed -n '/^\.SH OPZIONI$/,/^\.SH /p' "$risolvi" |
        awk 'precedente == ".TP" { print } { precedente = $0 }' |
        grep -oE '\\fB\\-\\-[a-z0-9][a-z0-9-]*' | sed 's/^\\fB\\-\\-/--/' || true)
    for opzione in $opzioni; do
        volte=$(printf '%s\n' "$documentate" | grep -cx -- "$opzione" || true)
        [ "$volte" -eq 1 ] ||
            errore "$opzione compare $volte volte tra le OPZIONI di numerello-risolvi.6 (serve una riga di" \
                "--help come \"  $opzione ...   descrizione\"; se --help la elenca, va tolta da man/numerello-risolvi.h2m)"
    done
}

deb() {
    compilazione=$1
    versione=$2
    conf=$3

    tmp=$(mktemp -d "$compilazione/pacchetto.XXXXXX")
    trap 'rm -rf "$tmp"' EXIT

    # A package directory of its own, so that nothing lands beside a package built by hand.
    cpack --config "$compilazione/CPackConfig.cmake" -G DEB -C "$conf" -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
        { cat "$tmp/cpack.log" >&2; errore "cpack non ha costruito il pacchetto"; }
    deb=$(find "$tmp" -maxdepth 1 -name "numerello_${versione}-*_*.deb")
    [ -n "$deb" ] && [ "$(echo "$deb" | wc -l)" -eq 1 ] || errore "atteso un solo numerello_${versione}-*_*.deb, trovato: $deb"

    # No error and no warning; the notes are shown too, for whoever reads the log.
    lintian --allow-root --display-info "$deb" >"$tmp/lintian" 2>&1 || true
    cat "$tmp/lintian"
    ! grep -Eq '^[EW]: |^internal error|^Traceback' "$tmp/lintian" || errore "lintian ha trovato errori o avvisi"

    dpkg-deb -x "$deb" "$tmp/radice"

    # The exact list, so that a library or test program installed by some
    # subdirectory does not slip into the package unnoticed.
    (cd "$tmp/radice" && find . -type f | sort) >"$tmp/contenuto"
    cat >"$tmp/atteso" <<EOF
./usr/games/numerello
./usr/games/numerello-risolvi
./usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/numerello/numerello-grafico.so
./usr/share/applications/$gioco.desktop
./usr/share/applications/$id.desktop
./usr/share/doc/numerello/changelog.Debian.gz
./usr/share/doc/numerello/copyright
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/lintian/overrides/numerello
./usr/share/man/man6/numerello-risolvi.6.gz
./usr/share/man/man6/numerello.6.gz
./usr/share/metainfo/$id.metainfo.xml
EOF
    diff -u "$tmp/atteso" "$tmp/contenuto" || errore "il contenuto del pacchetto non è quello atteso"
    [ -x "$tmp/radice/usr/games/numerello" ] && [ -x "$tmp/radice/usr/games/numerello-risolvi" ] ||
        errore "i programmi nel pacchetto non sono eseguibili"

    # The menu starts the game by its path, whatever the session's PATH.
    voce=$tmp/radice/usr/share/applications/$id.desktop
    desktop-file-validate "$voce"
    grep -qx 'Exec=/usr/games/numerello' "$voce" ||
        errore "la voce di menu non avvia /usr/games/numerello: $(grep '^Exec=' "$voce")"
    voce=$tmp/radice/usr/share/applications/$gioco.desktop
    desktop-file-validate "$voce"
    [ "$(grep -c '^Exec=/usr/games/numerello --' "$voce")" -eq 3 ] && ! grep -q '^Exec=numerello' "$voce" ||
        errore "la voce del gioco non avvia /usr/games/numerello: $(grep '^Exec=' "$voce")"

    campo() { dpkg-deb -f "$deb" "$1"; }
    [ "$(campo Package)" = numerello ] || errore "Package: $(campo Package)"
    gunzip -c "$tmp/radice/usr/share/doc/numerello/changelog.Debian.gz" >"$tmp/changelog"
    [ "$(campo Version)" = "$(dpkg-parsechangelog -l "$tmp/changelog" -S Version)" ] ||
        errore "Version: $(campo Version), non quella del changelog"
    [ "$(campo Section)" = games ] || errore "Section: $(campo Section)"
    [ -z "$(campo Recommends)" ] || errore "Recommends: $(campo Recommends)"
    dipende=$(campo Depends)
    for libreria in fonts-wine libqt6sql6-sqlite libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6multimedia6; do
        echo "$dipende" | grep -Eq "(^|[ ,])$libreria(t64)?( |,|\$)" || errore "Depends senza $libreria: $dipende"
    done

    # The program as installed: stripped, without the build tree's run path.
    uscita=$("$tmp/radice/usr/games/numerello-risolvi" 813 75 2 6 3 8 100) ||
        errore "numerello-risolvi dal pacchetto è uscito con errore"
    printf '%s\n' "$uscita" >"$tmp/uscita"
    [ "$(wc -l <"$tmp/uscita")" -eq 4 ] || { cat "$tmp/uscita" >&2; errore "attese 4 righe"; }
    [ "$(sed -n 1p "$tmp/uscita")" = "TROVATO!" ] &&
        [ "$(sed -n 2p "$tmp/uscita")" = "operazione: /2/3/8/100/ > (100 + 2) x 8 - 3 = 813" ] &&
        [ "$(sed -n 3p "$tmp/uscita")" = "usando 4 numeri" ] &&
        sed -n 4p "$tmp/uscita" | grep -Eqx 'tempo impiegato: [0-9]+[.,][0-9]+ secondi' ||
        { cat "$tmp/uscita" >&2; errore "rapporto di numerello-risolvi inatteso"; }

    # The chart's module is found where the package puts it, beside no build tree.
    "$tmp/radice/usr/games/numerello-risolvi" --statistiche --grafico "$tmp/grafico.png" >/dev/null ||
        errore "numerello-risolvi dal pacchetto non disegna il grafico"
    file "$tmp/grafico.png" | grep -q 'PNG image data, 1200 x 600' || errore "grafico: $(file "$tmp/grafico.png")"
}

modo=$1
shift
case $modo in
voci) voci "$@" ;;
manuali) manuali "$@" ;;
deb) deb "$@" ;;
*) errore "modo sconosciuto: $modo" ;;
esac
