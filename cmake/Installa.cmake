# Install-time steps that depend on the prefix being installed to (cpack installs
# under /usr, cmake --install under its own). Set by Pacchetto.cmake beforehand:
# NUMERELLO_CARTELLA_GIOCHI, NUMERELLO_CARTELLA_MODULI, NUMERELLO_STRIP, NUMERELLO_VOCI_MODELLO (the
# desktop entries as written), NUMERELLO_CARTELLA_VOCI (where they are written with the path).
# In a function of its own: the install script that includes this file runs with
# old policies, where a variable left behind changes how its later if()s read.
cmake_policy(VERSION 3.25)

function(numerello_installa)
  set(giochi "${NUMERELLO_CARTELLA_GIOCHI}")
  if(NOT IS_ABSOLUTE "${giochi}")
    set(giochi "${CMAKE_INSTALL_PREFIX}/${giochi}")
  endif()

  # Stripped as Debian strips its own packages: also without the compilers' names.
  if(CMAKE_INSTALL_DO_STRIP AND NUMERELLO_STRIP)
    set(moduli "${NUMERELLO_CARTELLA_MODULI}")
    if(NOT IS_ABSOLUTE "${moduli}")
      set(moduli "${CMAKE_INSTALL_PREFIX}/${moduli}")
    endif()
    foreach(file "${giochi}/numerello" "${giochi}/numerello-risolvi" "${moduli}/numerello-grafico.so")
      execute_process(COMMAND "${NUMERELLO_STRIP}" --remove-section=.comment "$ENV{DESTDIR}${file}"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()

  # The desktop entries and their actions start the game by its installed path: a
  # desktop session's PATH need not hold the games directory.
  foreach(sorgente IN LISTS NUMERELLO_VOCI_MODELLO)
    file(READ "${sorgente}" modello)
    string(REGEX REPLACE "(^|\n)Exec=numerello( |\n|$)" "\\1Exec=${giochi}/numerello\\2" voce "${modello}")
    if(voce STREQUAL modello)
      message(FATAL_ERROR "${sorgente}: manca la riga Exec=numerello")
    endif()
    get_filename_component(nome "${sorgente}" NAME)
    file(WRITE "${NUMERELLO_CARTELLA_VOCI}/${nome}" "${voce}")
  endforeach()
endfunction()

numerello_installa()
