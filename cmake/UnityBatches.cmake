# Every target compiles its sources in batches: the Qt headers are parsed, and their inline code
# optimised, once a batch instead of once a file, which is most of what a build costs. So file-local
# names (anonymous namespaces, statics) must be unique within a target, not only within a file.
#
# The batches are written here rather than by CMake's UNITY_BUILD: CMake 3.25 names each source in a
# batch by its absolute path, so a clone in another folder wrote batches of other bytes, and the
# compiler cache's direct mode missed every one (it then preprocessed the batch, Qt's headers and all,
# to find its hit). These name each source from the source tree's root, found through an include
# directory, so every clone writes the same batches and __FILE__ stays as it was (cmake/Build.cmake
# maps the root away).
option(UNITY_BUILD "Compile each target's sources in batches" ON)
set(UNITY_BUILD_BATCH_SIZE 32 CACHE STRING "Sources a unity batch holds")

# A source compiles on its own when it has flags of its own, is generated, or asks to
# (SKIP_UNITY_BUILD_INCLUSION), as with CMake's own batches.
set(SOURCE_PROPERTIES_THAT_KEEP_A_FILE_ALONE
    SKIP_UNITY_BUILD_INCLUSION GENERATED HEADER_FILE_ONLY
    COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)

# Writes <target>'s batches and adds them to it; <batched> is set to the sources they hold, which the
# caller takes out of the target's own compiles once every target is batched (until then, a file
# another target of the folder shares must still read as a source of its own).
function(compile_target_in_batches target batched_out)
  set(${batched_out} "" PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  get_target_property(sources ${target} SOURCES)
  set(batched)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<" OR NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${path} NORMALIZE in_tree)
    if(NOT in_tree)
      continue()
    endif()
    set(alone FALSE)
    foreach(property IN LISTS SOURCE_PROPERTIES_THAT_KEEP_A_FILE_ALONE)
      get_source_file_property(value ${path} TARGET_DIRECTORY ${target} ${property})
      if(value)
        set(alone TRUE)
      endif()
    endforeach()
    if(NOT alone)
      list(APPEND batched ${path})
    endif()
  endforeach()
  if(NOT batched)
    return()
  endif()

  # A target of one source is batched too: its folder's other targets may batch that file, and the
  # property that takes it out of their compiles is the folder's, not a target's.
  set(batch_files)
  set(content "")
  set(in_batch 0)
  list(LENGTH batched count)
  foreach(path IN LISTS batched)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE from_root)
    string(APPEND content "#include \"${from_root}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    math(EXPR count "${count} - 1")
    if(in_batch EQUAL UNITY_BUILD_BATCH_SIZE OR count EQUAL 0)
      list(LENGTH batch_files index)
      set(batch ${binary_dir}/${target}_batches/batch_${index}.cpp)
      # Written only when the list changed, so a configure leaves the batches' objects up to date.
      file(CONFIGURE OUTPUT ${batch} CONTENT "${content}" @ONLY)
      list(APPEND batch_files ${batch})
      set(content "")
      set(in_batch 0)
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${batch_files})
  set_source_files_properties(${batch_files} TARGET_DIRECTORY ${target} PROPERTIES
                              INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR} SKIP_AUTOGEN ON)
  set(${batched_out} ${batched} PARENT_SCOPE)
endfunction()

# Call once, after every target is defined.
function(compile_in_batches)
  if(NOT UNITY_BUILD)
    return()
  endif()
  every_target(targets)
  foreach(target IN LISTS targets)
    compile_target_in_batches(${target} batched_${target})
  endforeach()
  foreach(target IN LISTS targets)
    if(batched_${target})
      set_source_files_properties(${batched_${target}} TARGET_DIRECTORY ${target} PROPERTIES
                                  HEADER_FILE_ONLY ON)
    endif()
  endforeach()
endfunction()
