# moc through a cache (cmake/moc_cache.py): a second build folder, a second clone or the release build
# after the sanitized one takes moc's results instead of running it again on the same inputs. moc
# costs as much CPU as a warm build's compiling. AUTOMOC takes one executable with no arguments, so
# a launcher written here hands moc's path and the source root to the script.
find_program(MOC_CACHE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
option(MOC_CACHE "Run moc through a cache" ON)

# Call once, after every target is defined.
function(use_moc_cache)
  if(NOT MOC_CACHE OR NOT MOC_CACHE_PYTHON)
    return()
  endif()
  set(launcher ${CMAKE_BINARY_DIR}/moc-with-cache)
  file(GENERATE OUTPUT ${launcher}
       CONTENT "#!/bin/sh\nexec ${MOC_CACHE_PYTHON} ${CMAKE_SOURCE_DIR}/cmake/moc_cache.py $<TARGET_FILE:Qt6::moc> ${CMAKE_SOURCE_DIR} \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  every_target(targets)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${launcher})
    endif()
  endforeach()
endfunction()
