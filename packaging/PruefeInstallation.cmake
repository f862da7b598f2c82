# Installs the build into a fresh prefix and checks that the program, the
# desktop entry, the icon and the metainfo land in their standard places and
# name each other consistently.
#   cmake -DBAUORDNER=<build dir> -DKONFIGURATION=<config> -DPRAEFIX=<prefix>
#         -DAPP_ID=<id> -DBINDIR=<bin> -DDATADIR=<share>
#         -P PruefeInstallation.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${PRAEFIX}")
execute_process(
    COMMAND "${CMAKE_COMMAND}" --install "${BAUORDNER}" --prefix "${PRAEFIX}"
            --config "${KONFIGURATION}"
    RESULT_VARIABLE ergebnis OUTPUT_QUIET ERROR_VARIABLE fehlertext)
if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${fehlertext}")
endif()

set(programm "${PRAEFIX}/${BINDIR}/ruridoduzadezuri")
set(desktop "${PRAEFIX}/${DATADIR}/applications/${APP_ID}.desktop")
set(icon "${PRAEFIX}/${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg")
set(metainfo "${PRAEFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml")

foreach(datei IN ITEMS "${programm}" "${desktop}" "${icon}" "${metainfo}")
    if(NOT EXISTS "${datei}" OR IS_DIRECTORY "${datei}")
        message(FATAL_ERROR "not installed: ${datei}")
    endif()
endforeach()
file(READ "${programm}" kopf LIMIT 4 HEX)
if(NOT kopf STREQUAL "7f454c46")
    message(FATAL_ERROR "${programm} is not an ELF file")
endif()
execute_process(COMMAND test -x "${programm}" RESULT_VARIABLE ausfuehrbar)
if(NOT ausfuehrbar EQUAL 0)
    message(FATAL_ERROR "${programm} is not executable")
endif()

# The desktop entry starts the installed program by name and shows the
# installed icon; the metainfo describes that desktop entry.
file(STRINGS "${desktop}" zeilen)
foreach(paar IN ITEMS "Exec=ruridoduzadezuri" "Icon=${APP_ID}")
    if(NOT paar IN_LIST zeilen)
        message(FATAL_ERROR "${desktop} lacks the line ${paar}")
    endif()
endforeach()

file(READ "${metainfo}" xml)
foreach(element IN ITEMS
        "<id>${APP_ID}</id>"
        "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>"
        "<binary>ruridoduzadezuri</binary>")
    string(FIND "${xml}" "${element}" stelle)
    if(stelle EQUAL -1)
        message(FATAL_ERROR "${metainfo} lacks ${element}")
    endif()
endforeach()
message(STATUS "installed into ${PRAEFIX}")
