# Runs the planted race under the project's suppressions and passes only
# when ThreadSanitizer reports it, in QImage::copy on our buffer.
set(ENV{TSAN_OPTIONS} "suppressions=${SUPPRESSIONEN} halt_on_error=1 exitcode=66")
execute_process(COMMAND ${PROGRAMM} RESULT_VARIABLE code OUTPUT_VARIABLE aus ERROR_VARIABLE fehler)
if(NOT code EQUAL 66)
    message(FATAL_ERROR "ThreadSanitizer meldete den eingebauten Wettlauf nicht "
        "(Rückgabewert ${code}):\n${fehler}")
endif()
if(NOT fehler MATCHES "WARNING: ThreadSanitizer: data race" OR NOT fehler MATCHES "QImage::copy")
    message(FATAL_ERROR "Die Meldung nennt den Wettlauf in QImage::copy nicht:\n${fehler}")
endif()
