# Installation layout and the Debian package (cpack -G DEB, or the `package` target).
include(GNUInstallDirs)

set(NUMERELLO_ID io.github.numerello.Numerello)
# What cmake --install installs; the package adds the component debian.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME programma)
set(_numerello_pacchetto ${PROJECT_SOURCE_DIR}/packaging)

# The package's version and date come from its Debian changelog, as dpkg-buildpackage
# takes them: the upstream part should be the project's (pacchetto.PackagingFilesAsWritten
# checks it).
set(_numerello_changelog ${_numerello_pacchetto}/changelog.Debian)
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)
foreach(campo Version Timestamp)
  execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${_numerello_changelog} -S ${campo}
                  OUTPUT_VARIABLE _numerello_${campo} OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_numerello_changelog})
if(NOT _numerello_Version MATCHES "^(.+)-([^-]+)$")
  message(FATAL_ERROR "${_numerello_changelog}: la versione ${_numerello_Version} non ha revisione Debian")
endif()
set(NUMERELLO_VERSIONE_MONTE ${CMAKE_MATCH_1})
set(NUMERELLO_REVISIONE_DEBIAN ${CMAKE_MATCH_2})
set(NUMERELLO_DATA_RILASCIO ${_numerello_Timestamp})
# For the hand-written page's header, as help2man writes the other's.
execute_process(COMMAND date -u -d @${NUMERELLO_DATA_RILASCIO} "+%-m;%Y"
                OUTPUT_VARIABLE _numerello_mese OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
list(GET _numerello_mese 0 _numero_mese)
list(GET _numerello_mese 1 _anno)
math(EXPR _numero_mese "${_numero_mese} - 1")
set(_mesi gennaio febbraio marzo aprile maggio giugno luglio agosto settembre ottobre novembre dicembre)
list(GET _mesi ${_numero_mese} _nome_mese)
set(NUMERELLO_MESE_RILASCIO "${_nome_mese} ${_anno}")

find_program(GZIP gzip REQUIRED)
# The manual pages, built in man/ and dated by the changelog.
add_subdirectory(man)

# Debian puts games, and their commands, in /usr/games.
set(NUMERELLO_CARTELLA_GIOCHI games CACHE PATH "Programs' directory, relative to the prefix")
install(TARGETS numerello numerello-risolvi RUNTIME DESTINATION ${NUMERELLO_CARTELLA_GIOCHI})
# numerello-risolvi's chart module, private to it, where Debian puts a package's own
# architecture-dependent libraries; the command finds it by the path from its own
# directory.
set(NUMERELLO_CARTELLA_MODULI lib/${CMAKE_LIBRARY_ARCHITECTURE}/numerello
    CACHE PATH "Private modules' directory, relative to the prefix")
install(TARGETS numerello-grafico LIBRARY DESTINATION ${NUMERELLO_CARTELLA_MODULI})
file(RELATIVE_PATH _numerello_moduli /prefisso/${NUMERELLO_CARTELLA_GIOCHI} /prefisso/${NUMERELLO_CARTELLA_MODULI})
target_compile_definitions(numerello-risolvi PRIVATE NUMERELLO_MODULI_RELATIVI="${_numerello_moduli}")
# The applications menu's two entries: the solver's window, and the game (the trainer,
# with the day's game and the match as its actions), both under the one icon.
set(_numerello_voci ${NUMERELLO_ID}.desktop io.github.numerello.Gioco.desktop)
# Writes the desktop entries, with the game's installed path, into the build tree.
set(_numerello_cartella_voci ${CMAKE_CURRENT_BINARY_DIR}/packaging)
list(TRANSFORM _numerello_voci PREPEND ${_numerello_pacchetto}/ OUTPUT_VARIABLE _numerello_modelli)
list(TRANSFORM _numerello_voci PREPEND ${_numerello_cartella_voci}/ OUTPUT_VARIABLE _numerello_scritte)
install(CODE "set(NUMERELLO_CARTELLA_GIOCHI [[${NUMERELLO_CARTELLA_GIOCHI}]])
set(NUMERELLO_STRIP [[${CMAKE_STRIP}]])
set(NUMERELLO_CARTELLA_MODULI [[${NUMERELLO_CARTELLA_MODULI}]])
set(NUMERELLO_VOCI_MODELLO [[${_numerello_modelli}]])
set(NUMERELLO_CARTELLA_VOCI [[${_numerello_cartella_voci}]])")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/Installa.cmake)
install(FILES ${_numerello_scritte} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

install(FILES ${_numerello_pacchetto}/${NUMERELLO_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_numerello_pacchetto}/${NUMERELLO_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The licence in Debian's machine-readable form, and the changelog, compressed
# without name or time stamp.
set(_numerello_changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${_numerello_changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E copy ${_numerello_changelog} ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian
  COMMAND ${GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.Debian
  DEPENDS ${_numerello_changelog}
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${_numerello_changelog_gz})
# Only in the package, not with cmake --install: it is all about the Debian package.
install(FILES ${_numerello_pacchetto}/copyright ${_numerello_changelog_gz}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/numerello
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${_numerello_pacchetto}/numerello.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME numerello
        COMPONENT debian EXCLUDE_FROM_ALL)

set(NUMERELLO_MANUTENTORE "Manutentori di Numerello <numerello@example.org>"
    CACHE STRING "Maintainer written into the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME numerello)
set(CPACK_PACKAGE_VENDOR "Numerello")
set(CPACK_PACKAGE_CONTACT "${NUMERELLO_MANUTENTORE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Line breaks kept: dpkg shows the long description as written.
set(CPACK_PACKAGE_DESCRIPTION [[
Numerello sorteggia sei numeri e un obiettivo di tre cifre. Con le quattro
operazioni, calcolate da sinistra a destra, si cerca di arrivare all'obiettivo
o di andarci quanto più vicino si può. Il programma cerca tra tutte le
espressioni quella che più si avvicina e ne evidenzia i numeri usati.

Nell'allenamento a tempo si gioca da soli contro l'orologio, scegliendo quanti
numeri grandi prendere, con le regole del gioco (da sinistra a destra) o con
quelle consuete (precedenza e parentesi); ogni giorno c'è la partita del
giorno, la stessa per tutti. Ogni partita resta nel registro dei risultati,
con i punti, il tempo e i giorni giocati di fila.

Il comando numerello-risolvi fa la stessa ricerca in un terminale, con
entrambe le regole, e sa mostrare i passaggi, tutte le soluzioni, la mappa
degli obiettivi di un'estrazione e le statistiche su tutte le partite.]])
set(CPACK_STRIP_FILES ON)
# One package of everything installed, plus the Debian files.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL programma debian)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${NUMERELLO_VERSIONE_MONTE})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${NUMERELLO_REVISIONE_DEBIAN})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window is laid out for Tahoma's metrics: fonts-wine has a metric-compatible face,
# without which the texts grow past their boxes. The player's record is kept through
# Qt's SQLite driver, a plugin that no library links; Qt's own texts (context menus,
# standard buttons) come in Italian from its translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, libqt6sql6-sqlite, qt6-translations-l10n")

include(CPack)
