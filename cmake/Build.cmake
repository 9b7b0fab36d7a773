# Shared build settings: compiler cache, unity batches, linker, warnings, and one helper that turns a
# folder into a library.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # Clones and worktrees of one repository share cache hits when paths are taken relative to the
  # source tree.
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      # Nor is the build folder's path hashed: it only reaches the line tables.
      CCACHE_NOHASHDIR=true
      ${CCACHE_PROGRAM})
endif()
# Paths in the objects (__FILE__, the unity batches' includes) are taken relative to the source tree,
# so a clone in another folder compiles to the same objects and the cache serves it.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)

include(${CMAKE_CURRENT_LIST_DIR}/UnityBatches.cmake)

# mold links the large test executables in a fraction of ld's time. Unlike ld, it mixes the code the
# compiler marks as run once at start (.text.startup) or seldom (.text.unlikely: the cold halves of
# functions, error paths) into the rest unless told to keep them apart; kept apart, the code a start
# runs lies on fewer pages: 0.3 MB less of the client resident at its first frame.
find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
  # By default mold hands its caller a finished file and finishes in a forked child that nobody waits
  # for, so the build's own accounting misses its CPU time; --no-fork keeps it in the build's process.
  # One thread per link: the build already runs links side by side, and a test executable linked on
  # four threads took twice the CPU time of one (6.5 s against 3.2 s) to save 1.8 s of wall time.
  set(MOLD_OPTIONS LINKER:-z,keep-text-section-prefix LINKER:--no-fork LINKER:--threads=1)
  add_link_options(-fuse-ld=mold ${MOLD_OPTIONS})
endif()

# The client's executable (and what is linked exactly as it is) is linked by lld instead, for its
# packed table of relative relocations (-z pack-relative-relocs): 19,000 of them took 0.46 MB that
# the loader reads at every start, and take 4 KB packed. mold 1.10 writes the packed table without
# the glibc version the loader then demands, and refuses to start the program. lld keeps the start's
# code apart as mold does.
find_program(LLD_PROGRAM ld.lld PATHS /usr/lib/llvm-16/bin NO_DEFAULT_PATH)
function(link_as_client target)
  if(LLD_PROGRAM)
    get_filename_component(lld_folder ${LLD_PROGRAM} DIRECTORY)
    # The last -fuse-ld wins over the one every target gets; mold's own options go.
    get_target_property(options ${target} LINK_OPTIONS)
    if(options AND MOLD_OPTIONS)
      list(REMOVE_ITEM options ${MOLD_OPTIONS})
      set_target_properties(${target} PROPERTIES LINK_OPTIONS "${options}")
    endif()
    target_link_options(${target} PRIVATE -B${lld_folder}/ -fuse-ld=lld LINKER:-z,pack-relative-relocs
                        LINKER:-z,keep-text-section-prefix LINKER:--threads=1)
  endif()
endfunction()

# Test programs (the test executables and the fuzz corpora's replays) are linked at a fixed address:
# nothing ships them, and as position-independent programs each carried two million relocations
# (the sanitizers' data for every check) that the link wrote and every start applied. A third less
# to write per link, half the page faults per start. The code stays position-independent, as Qt
# wants, so a signal's address is still the library's own.
macro(link_test_programs_at_fixed_addresses)
  add_link_options(-no-pie)
endmacro()

# add_test_on_own_core(NAME <command...>): a test that scripts/ctest-on-cores.sh runs on a core of its
# own (cmake/run-on-allotted-core.sh); a plain `ctest` runs it as any other. In a sanitized build it
# runs with the sanitizers' options (below) in its environment. Later properties of the test append
# to ENVIRONMENT_MODIFICATION, never set it.
function(add_test_on_own_core name)
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/cmake/run-on-allotted-core.sh ${ARGN})
  set_tests_properties(${name} PROPERTIES RESOURCE_GROUPS cores:1)
  if(SANITIZE)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT_MODIFICATION ${SANITIZER_TEST_OPTIONS})
  endif()
endfunction()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
if(UNITY_BUILD)
  # A batch includes the .cpp files, so GCC takes a class defined in one for a header's class and
  # warns when it holds a file-local type; each .cpp is still compiled exactly once.
  add_compile_options(-Wno-subobject-linkage)
endif()

# -DSANITIZE=address,undefined builds everything with those sanitizers (scripts/test-sanitizers.sh).
# Nothing recovers: the first finding ends the process, so the test that met it fails.
set(SANITIZE "" CACHE STRING "Sanitizers to build everything with, e.g. address,undefined")
if(SANITIZE)
  add_compile_options(-fsanitize=${SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${SANITIZE})
endif()
# The sanitizers' options, the one place they are set: every test of a sanitized build carries them as
# ctest's environment (add_test_on_own_core), so ctest, scripts/ctest-on-cores.sh and
# scripts/test-isolation.sh run a test alike. Options already in the environment come after them and
# win. What is proven to be a system library's own is suppressed in scripts/sanitizers/. The allocator
# keeps what it freed instead of handing it back to the system every few seconds: each hand-back
# flushed every core's address cache and the next allocation faulted the pages in again (7 % of a UI
# test executable's CPU time, 53 against 49 s). Nothing it checks depends on it. It overwrites the
# first bytes of what it frees (0x55), so that a system library the sanitizer does not instrument
# fails at once when it reads memory freed under it, rather than only when the memory was reused
# (Qt 6.4's gstreamer player, docs/voice-player.md).
set(sanitizer_suppressions ${CMAKE_SOURCE_DIR}/scripts/sanitizers)
set(SANITIZER_TEST_OPTIONS
    "ASAN_OPTIONS=string_prepend:detect_leaks=1:halt_on_error=1:abort_on_error=0:allocator_release_to_os_interval_ms=-1:max_free_fill_size=256:"
    "LSAN_OPTIONS=string_prepend:suppressions=${sanitizer_suppressions}/lsan.supp:print_suppressions=0:"
    "UBSAN_OPTIONS=string_prepend:halt_on_error=1:print_stacktrace=1:suppressions=${sanitizer_suppressions}/ubsan.supp:")
# Release, the default, is optimised as RelWithDebInfo is and carries no debug info: the tests, CI and
# the client build that way. RelWithDebInfo adds line tables (full debug info made every build folder
# several gigabytes). A sanitized build is optimised at -O1, the level the sanitizers' documentation
# recommends: its reports stay exact, and it compiles in about two thirds of -O2's time.
if(SANITIZE)
  set(optimise -O1)
else()
  set(optimise -O2)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "${optimise} -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "${optimise} -g1 -DNDEBUG" CACHE STRING "" FORCE)

# Ninja reruns a target's moc step only when a file it already scanned changes, so a header added
# later (picked up by the glob) would never be moc'ed. When the file list differs from the last
# configure, forget the moc step's stamp so it runs again.
function(refresh_autogen_when_sources_change NAME sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${NAME}_sources.txt)
  string(JOIN "\n" now ${sources})
  set(before "")
  if(EXISTS ${list_file})
    file(READ ${list_file} before)
  endif()
  if(NOT before STREQUAL now)
    file(WRITE ${list_file} "${now}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${NAME}_autogen/timestamp)
  endif()
endfunction()

# add_folder_library(NAME [SHARED] DIR <dir> [EXCLUDE <regex>] LIBS <libs...>)
# Every .cpp/.h below DIR belongs to the library; new files are picked up without editing CMake.
# Static unless SHARED.
function(add_folder_library NAME)
  cmake_parse_arguments(ARG "SHARED" "DIR;EXCLUDE" "LIBS;DIRS" ${ARGN})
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
  if(ARG_SHARED)
    add_library(${NAME} SHARED ${sources})
  else()
    add_library(${NAME} STATIC ${sources})
  endif()
  refresh_autogen_when_sources_change(${NAME} "${sources}")
  target_include_directories(${NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${NAME} PUBLIC ${ARG_LIBS})
endfunction()

# every_target(<out> [<dir>]): the targets defined in <dir> (the source tree's root by default) and
# every folder below it. For the passes that run once every target is defined.
function(every_target out)
  set(dir ${CMAKE_SOURCE_DIR})
  if(ARGC GREATER 1)
    set(dir ${ARGV1})
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    every_target(below ${subdir})
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Every executable exports the symbols the backend libraries use (BACKEND_LIBRARY_IMPORTS, made in
# Platform/CMakeLists.txt) and relinks when that list changes. Called once, after every target is
# defined.
function(export_backend_library_imports)
  every_target(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      add_dependencies(${target} BackendLibraryImports)
      target_link_options(${target} PRIVATE "LINKER:--export-dynamic-symbol-list=${BACKEND_LIBRARY_IMPORTS}")
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${BACKEND_LIBRARY_IMPORTS})
    endif()
  endforeach()
endfunction()
