# na_unity(TARGET)
# Compiles TARGET's .cpp files in batches of NA_UNITY_BATCH, one translation unit per batch: the
# headers (the standard library, GoogleTest, the runtime) are parsed once per batch instead of
# once per file, while a one-file edit recompiles only its batch. A batch includes its files by
# their path in the checkout, so two checkouts of the same sources share ccache entries (CMake's
# own unity build writes absolute paths). Files marked SKIP_UNITY_BUILD_INCLUSION, and files
# outside the checkout, compile on their own. NA_UNITY=OFF compiles file by file.
set(NA_UNITY_BATCH 8 CACHE STRING "Source files per unity batch")

function(na_unity target)
    if(NOT NA_UNITY)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(kept "")
    set(batches "")
    set(content "")
    set(in_batch 0)
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" OUTPUT_VARIABLE path)
        cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${path}" NORMALIZE inside)
        get_source_file_property(skip "${path}" SKIP_UNITY_BUILD_INCLUSION)
        if(skip OR NOT inside OR NOT path MATCHES "\\.cpp$")
            list(APPEND kept "${source}")
            continue()
        endif()
        file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${path}")
        string(APPEND content "#include \"${relative}\"\n")
        math(EXPR in_batch "${in_batch} + 1")
        if(in_batch EQUAL NA_UNITY_BATCH)
            _na_unity_write(${target} batches "${content}")
            set(content "")
            set(in_batch 0)
        endif()
    endforeach()
    if(in_batch GREATER 0)
        _na_unity_write(${target} batches "${content}")
    endif()
    set_property(TARGET ${target} PROPERTY SOURCES ${kept} ${batches})
    target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
endfunction()

# Writes the next batch file of TARGET and appends it to the list LIST_VAR. An unchanged batch
# keeps its time stamp, so reconfiguring rebuilds nothing.
function(_na_unity_write target list_var content)
    list(LENGTH ${list_var} index)
    set(file "${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp")
    set(old "")
    if(EXISTS "${file}")
        file(READ "${file}" old)
    endif()
    if(NOT old STREQUAL content)
        file(WRITE "${file}" "${content}")
    endif()
    list(APPEND ${list_var} "${file}")
    set(${list_var} "${${list_var}}" PARENT_SCOPE)
endfunction()

# GCC takes a source file included into a batch for a header, and warns when a class there uses
# a type from that file's anonymous namespace; each file still lands in exactly one translation
# unit, so nothing can differ between two of them. File-by-file builds keep the warning.
if(NA_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
endif()
