# Installation layout and the Debian package (cpack -G DEB, or the `package` target).
include(GNUInstallDirs)

set(NUMERELLO_ID io.github.numerello.Numerello)
set(_numerello_pacchetto ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS numerello numerello-risolvi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_numerello_pacchetto}/${NUMERELLO_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_numerello_pacchetto}/${NUMERELLO_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_numerello_pacchetto}/${NUMERELLO_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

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
o di andarci il più vicino possibile. Il programma cerca tra tutte le
espressioni quella che più si avvicina e ne evidenzia i numeri usati.

Il comando numerello-risolvi fa la stessa ricerca in un terminale.]])
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window is laid out for Tahoma's metrics; fonts-wine has a metric-compatible face.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-wine)

include(CPack)
