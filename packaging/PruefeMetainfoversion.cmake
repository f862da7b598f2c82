# Checks that the newest release of the AppStream metainfo is the project's
# version.
#   cmake -DMETAINFO=<file> -DPRODUKTVERSION=<x.y> -P PruefeMetainfoversion.cmake

cmake_minimum_required(VERSION 3.25)

file(READ "${METAINFO}" text)
if(NOT text MATCHES "<release version=\"([^\"]+)\"")
    message(FATAL_ERROR "no <release version=...> in ${METAINFO}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PRODUKTVERSION)
    message(FATAL_ERROR "newest release ${CMAKE_MATCH_1} in ${METAINFO}, project version ${PRODUKTVERSION}")
endif()
message(STATUS "metainfo release ${CMAKE_MATCH_1}")
