# cmake -DNM=<nm> -DOUTPUT=<list> -DLIBRARIES=<a.so;b.so> -P BackendLibraryImports.cmake
# Writes the dynamic symbols of the backend libraries (the browser and media libraries loaded at run
# time) as a list for the linker's --export-dynamic-symbol-list: an executable exports those of them
# it defines, and nothing else. Each name is written as a pattern ("[_]Z...") that matches only
# itself, so the linker stays quiet about the names an executable does not define (Qt's own).
set(names)
foreach(library ${LIBRARIES})
  execute_process(COMMAND ${NM} -D --no-demangle ${library} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not read the dynamic symbols of ${library}")
  endif()
  string(REPLACE "\n" ";" lines "${symbols}")
  foreach(line ${lines})
    # "<value> <type> <name>[@version]" or "<type> <name>[@version]" for undefined ones.
    if(line MATCHES "([A-Za-z_.$][A-Za-z0-9_.$]*)(@.*)?$")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(text "{\n")
foreach(name ${names})
  string(SUBSTRING "${name}" 0 1 first)
  string(SUBSTRING "${name}" 1 -1 rest)
  string(APPEND text "  [${first}]${rest};\n")
endforeach()
string(APPEND text "};\n")
# Rewritten only when it changes, so that executables relink only then.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} before)
else()
  set(before "")
endif()
if(NOT before STREQUAL text)
  file(WRITE ${OUTPUT} "${text}")
endif()
