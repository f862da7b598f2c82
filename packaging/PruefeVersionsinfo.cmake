# Reads the version record from the built executable without running it and
# checks every entry.
#   cmake -DOBJCOPY=<objcopy> -DPROGRAMM=<executable> -DARBEIT=<scratch dir>
#         -DPRODUKTVERSION=<x.y> -DDATEIVERSION=<a.b.c.d> -P PruefeVersionsinfo.cmake

cmake_minimum_required(VERSION 3.25)

set(abschnitt .velmorand.version)
set(erwartet
    "FileVersion=${DATEIVERSION}"
    "ProductVersion=${PRODUKTVERSION}"
    "Language=0x0407"
    "CodePage=1252"
    "FileDescription=Velmorand"
    "ProductName=Ruridoduzadezuri"
    "InternalName=Ruridoduzadezuri"
    "OriginalFilename=ruridoduzadezuri")
set(pflichtschluessel CompanyName LegalCopyright)

file(REMOVE_RECURSE "${ARBEIT}")
file(MAKE_DIRECTORY "${ARBEIT}")
execute_process(
    COMMAND "${OBJCOPY}" --dump-section "${abschnitt}=${ARBEIT}/abschnitt.bin"
            "${PROGRAMM}" "${ARBEIT}/kopie"
    RESULT_VARIABLE ergebnis ERROR_VARIABLE fehlertext)
if(NOT ergebnis EQUAL 0 OR NOT EXISTS "${ARBEIT}/abschnitt.bin")
    message(FATAL_ERROR "section ${abschnitt} not readable: ${fehlertext}")
endif()

file(READ "${ARBEIT}/abschnitt.bin" hex HEX)
string(LENGTH "${hex}" hexlaenge)
if(hexlaenge EQUAL 0)
    message(FATAL_ERROR "section ${abschnitt} is empty")
endif()
math(EXPR letztes "${hexlaenge} - 2")
string(SUBSTRING "${hex}" ${letztes} 2 schluss)
if(NOT schluss STREQUAL "00")
    message(FATAL_ERROR "the last entry is not ended by a NUL byte")
endif()

# Split at NUL bytes, byte by byte, so that a 0 nibble pair across two bytes
# is never taken for a separator.
set(eintraege)
set(eintrag "")
set(position 0)
while(position LESS hexlaenge)
    string(SUBSTRING "${hex}" ${position} 2 byte)
    if(byte STREQUAL "00")
        if(eintrag STREQUAL "")
            message(FATAL_ERROR "empty entry at byte ${position}/2")
        endif()
        list(APPEND eintraege "${eintrag}")
        set(eintrag "")
    else()
        math(EXPR code "0x${byte}")
        if(code LESS 32 OR code GREATER 126)
            message(FATAL_ERROR "byte 0x${byte} is not printable ASCII")
        endif()
        string(ASCII ${code} zeichen)
        string(APPEND eintrag "${zeichen}")
    endif()
    math(EXPR position "${position} + 2")
endwhile()

set(schluessel)
foreach(e IN LISTS eintraege)
    if(NOT e MATCHES "^([A-Za-z]+)=(.+)$")
        message(FATAL_ERROR "entry '${e}' is not Key=Value")
    endif()
    if(CMAKE_MATCH_1 IN_LIST schluessel)
        message(FATAL_ERROR "key ${CMAKE_MATCH_1} appears twice")
    endif()
    list(APPEND schluessel "${CMAKE_MATCH_1}")
endforeach()

foreach(e IN LISTS erwartet)
    if(NOT e IN_LIST eintraege)
        message(FATAL_ERROR "entry '${e}' missing; found: ${eintraege}")
    endif()
endforeach()
foreach(s IN LISTS pflichtschluessel)
    if(NOT s IN_LIST schluessel)
        message(FATAL_ERROR "key ${s} missing")
    endif()
endforeach()
list(LENGTH eintraege anzahl)
message(STATUS "${anzahl} entries in ${abschnitt}: ${eintraege}")
