# Writes a linker response file that names, one "-l:" flag a line, every shared
# library the program GAME asks the dynamic loader for (its DT_NEEDED entries).
# Usage: cmake -DGAME=<binary> -DOUTPUT=<file> -P NeededLibraries.cmake
execute_process(COMMAND readelf --dynamic ${GAME} OUTPUT_VARIABLE dynamic COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" entries "${dynamic}")
set(flags "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" library "${entry}")
  string(APPEND flags "-l:${library}\n")
endforeach()
if(flags STREQUAL "")
  message(FATAL_ERROR "${GAME} needs no shared library: not a dynamically linked program?")
endif()
# Unchanged contents keep the file's time, so the bare program is not relinked for nothing.
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${flags}" @ONLY)
