# Shared build settings: compiler cache, warnings, and one helper that turns a folder into a library.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Worktrees of one repository share cache hits when paths are taken relative to the source tree.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)

# add_folder_library(NAME DIR <dir> [EXCLUDE <regex>] LIBS <libs...>)
# Every .cpp/.h below DIR belongs to the library; new files are picked up without editing CMake.
function(add_folder_library NAME)
  cmake_parse_arguments(ARG "" "DIR;EXCLUDE" "LIBS;DIRS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIR} ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${NAME}_empty.cpp "// placeholder for an empty library\n")
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${NAME}_empty.cpp)
  endif()
  add_library(${NAME} STATIC ${sources})
  target_include_directories(${NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${NAME} PUBLIC ${ARG_LIBS})
endfunction()
