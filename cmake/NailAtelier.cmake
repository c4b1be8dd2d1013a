# na_library(NAME DIRS dir... [DEPS target...])
# One static library from every .cpp in the given folders under src/; header-only folders
# become interface libraries. Files are globbed so a new class needs no CMake edit.
function(na_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB dir_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
        list(APPEND sources ${dir_sources})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
        na_unity(${name})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# na_tests(NAME DIR dir [DEPS target...] [ENV VAR=value...])
# One GoogleTest executable from every .cpp in tests/<dir>, each test registered with CTest.
function(na_tests name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS;ENV" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${ARG_DIR}/*.cpp")
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} na_testsupport GTest::gtest GTest::gmock
                                          GTest::gtest_main)
    na_use_build_paths(${name})
    na_unity(${name})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ENVIRONMENT "${ARG_ENV}")
endfunction()

# na_benchmark(NAME SOURCE [DEPS target...])
function(na_benchmark name source)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    na_use_build_paths(${name})
endfunction()

# na_build_paths_library()
# na_build_paths: NA_ASSET_DIR and NA_GENERATED_DIR for what links it, defined in one generated
# file (cmake/BuildPaths.h says why); na_use_build_paths gives a target the declarations.
function(na_build_paths_library)
    configure_file("${CMAKE_SOURCE_DIR}/cmake/BuildPaths.cpp.in"
                   "${CMAKE_BINARY_DIR}/BuildPaths.cpp" @ONLY)
    add_library(na_build_paths STATIC "${CMAKE_BINARY_DIR}/BuildPaths.cpp")
    target_include_directories(na_build_paths PRIVATE "${CMAKE_SOURCE_DIR}/cmake")
    target_compile_definitions(na_build_paths INTERFACE NA_ASSET_DIR=kNaBuildAssetDir
                                                        NA_GENERATED_DIR=kNaBuildGeneratedDir)
endfunction()

# na_use_build_paths(TARGET)
function(na_use_build_paths target)
    target_link_libraries(${target} PRIVATE na_build_paths)
    target_compile_options(${target} PRIVATE -include "${CMAKE_SOURCE_DIR}/cmake/BuildPaths.h")
endfunction()
