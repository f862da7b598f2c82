# A zoom sequence drawn straight, then frame by frame by GNU parallel with
# --nur: the files must be the same, byte for byte.
#   cmake -DPROGRAMM=... -DPARALLEL=... -DORDNER=... -P FolgeParallel.cmake
file(REMOVE_RECURSE ${ORDNER})
file(MAKE_DIRECTORY ${ORDNER}/gerade ${ORDNER}/verteilt)
set(folge --groesse 96x72 --itermax 80 --still --bilder 8
    --bis-links 0.74 --bis-rechts 0.78 --bis-unten 0.09 --bis-oben 0.12)

execute_process(COMMAND ${PROGRAMM} --ausgabe ${ORDNER}/gerade/bild-%04d.png ${folge}
    RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "straight run failed: ${ergebnis}")
endif()

execute_process(COMMAND ${PARALLEL} --will-cite -j 2
    ${PROGRAMM} --ausgabe ${ORDNER}/verteilt/bild-%04d.png ${folge} --nur {}
    ::: 1 2 3 4 5 6 7 8
    RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "parallel run failed: ${ergebnis}")
endif()

foreach(k RANGE 1 8)
    set(name bild-000${k}.png)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
        ${ORDNER}/gerade/${name} ${ORDNER}/verteilt/${name} RESULT_VARIABLE verschieden)
    if(NOT verschieden EQUAL 0)
        message(FATAL_ERROR "${name} differs between the straight and the parallel run")
    endif()
endforeach()
