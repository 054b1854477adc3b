# How a folder becomes a target, and how targets become libraries, tests and tools.

# Lets `target` and its users include the files of `folder` as "<prefix>/file.h".
#
# The source root is never on an include path. Each target gets a small tree of links to its own
# folder instead, so an include from a folder that the target does not link fails to compile.
function(tabulon_expose target scope folder prefix)
    set(root ${PROJECT_BINARY_DIR}/includes/${target})
    cmake_path(GET prefix PARENT_PATH parent)
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${folder} ${root}/${prefix} SYMBOLIC)
    target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()

function(tabulon_expose_current_folder target)
    file(RELATIVE_PATH prefix ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    tabulon_expose(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${prefix})
endfunction()

# tabulon_headers(<library> [<other library>_headers...])
# Defines <library>_headers, which stands for the exported headers in include/<library>/.
function(tabulon_headers library)
    add_library(${library}_headers INTERFACE)
    tabulon_expose(${library}_headers INTERFACE ${PROJECT_SOURCE_DIR}/include/${library} ${library})
    target_link_libraries(${library}_headers INTERFACE ${ARGN})
    if(library STREQUAL tabulon)
        target_compile_features(${library}_headers INTERFACE cxx_std_20)
    else()
        target_link_libraries(${library}_headers INTERFACE tabulon_headers)
    endif()
    install(TARGETS ${library}_headers EXPORT Tabulon
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endfunction()
tabulon_headers(tabulon)

# tabulon_component(<name> <what it uses>...)
# An object library of all sources in and below the current folder. Whoever links it gets its
# objects and headers, and those of everything it uses.
function(tabulon_component name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_library(${name} OBJECT ${sources})
    tabulon_expose_current_folder(${name})
    target_link_libraries(${name} PUBLIC tabulon_headers ${ARGN})
    target_sources(${name} INTERFACE $<TARGET_OBJECTS:${name}>)
endfunction()

# tabulon_library(<name> <component>...)
# A shared library of the components. Its users see only <name>_headers, and only what is marked
# TABULON_API is exported.
function(tabulon_library name)
    add_library(${name} SHARED)
    target_link_libraries(${name} PUBLIC ${name}_headers PRIVATE ${ARGN})
    set_target_properties(${name} PROPERTIES
        LINKER_LANGUAGE CXX VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
    set_target_properties(${name} PROPERTIES INSTALL_RPATH $ORIGIN)
    target_link_options(${name} PRIVATE
        LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map)
    if(NOT TABULON_SANITIZE)
        target_link_options(${name} PRIVATE LINKER:--no-undefined)
    endif()
    add_library(Tabulon::${name} ALIAS ${name})
    install(TARGETS ${name} EXPORT Tabulon)
endfunction()

# tabulon_tests(<what they test>...)
# The program <folder>_tests, of all sources in and below the current folder, tests/<folder>/.
# Its tests carry <folder> as their label.
function(tabulon_tests)
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${folder}_tests ${sources})
    tabulon_expose_current_folder(${folder}_tests)
    target_link_libraries(${folder}_tests PRIVATE ${ARGN} test_support GTest::gmock_main)
    # Optimising test bodies costs far more time than it saves.
    target_compile_options(${folder}_tests PRIVATE -O0)
    gtest_discover_tests(${folder}_tests
        DISCOVERY_MODE PRE_TEST TEST_PREFIX ${folder}. PROPERTIES LABELS ${folder} TIMEOUT 300)
endfunction()

# tabulon_benchmark(<name> <what it measures>...): the program <name>_bench, of <name>_bench.cpp.
function(tabulon_benchmark name)
    add_executable(${name}_bench ${name}_bench.cpp)
    tabulon_expose_current_folder(${name}_bench)
    target_link_libraries(${name}_bench PRIVATE ${ARGN} test_support benchmark::benchmark_main)
endfunction()

# tabulon_fuzzer(<name> <what it feeds>...): the program <name>_fuzzer, of <name>_fuzzer.cpp.
function(tabulon_fuzzer name)
    add_executable(${name}_fuzzer ${name}_fuzzer.cpp)
    target_link_libraries(${name}_fuzzer PRIVATE ${ARGN})
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
endfunction()
