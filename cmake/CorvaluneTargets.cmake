# One static library per folder of src/, one test executable per library.
include(GoogleTest)

# corvalune_add_library(core_text SOURCES a.cpp ... LINKS corvalune_platform_base Qt6::Core)
# makes the static target corvalune_core_text with src/ as its include root.
function(corvalune_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    set(target corvalune_${name})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
    target_link_libraries(${target} PRIVATE corvalune_compile_options)
    set_property(GLOBAL APPEND PROPERTY CORVALUNE_CHECKED_TARGETS ${target})
    set_property(GLOBAL PROPERTY CORVALUNE_LINKS_${target} "${ARG_LINKS}")
endfunction()

# corvalune_add_executable(corvalune SOURCES main.cpp LINKS ...)
function(corvalune_add_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} corvalune_compile_options)
    set_property(GLOBAL APPEND PROPERTY CORVALUNE_CHECKED_TARGETS ${name})
    set_property(GLOBAL PROPERTY CORVALUNE_LINKS_${name} "${ARG_LINKS}")
endfunction()

# corvalune_add_tests(core_text SOURCES FooTest.cpp ... [LINKS extra])
# builds corvalune_core_text_tests against corvalune_core_text and registers every test with CTest,
# labelled with the library's name (ctest -L core_text).
function(corvalune_add_tests name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    set(target corvalune_${name}_tests)
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE corvalune_${name} corvalune_test_support ${ARG_LINKS}
        GTest::gtest GTest::gmock corvalune_compile_options corvalune_test_main)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 LABELS ${name})
endfunction()

# Reads the table of allowed links from the architecture document: rows of the form
# | `corvalune_core` | `corvalune_platform_base`, `Qt6::Core` |
function(corvalune_check_links doc)
    file(STRINGS "${doc}" rows REGEX "^\\| `[A-Za-z0-9_:]+` \\|")
    get_property(targets GLOBAL PROPERTY CORVALUNE_CHECKED_TARGETS)
    foreach(row IN LISTS rows)
        string(REGEX MATCH "^\\| `([A-Za-z0-9_:]+)` \\|(.*)\\|" _ "${row}")
        set(lib "${CMAKE_MATCH_1}")
        string(REGEX MATCHALL "`[^`]+`" allowed "${CMAKE_MATCH_2}")
        string(REPLACE "`" "" allowed "${allowed}")
        set(ALLOWED_${lib} "${allowed}")
        set(KNOWN_${lib} TRUE)
    endforeach()
    foreach(target IN LISTS targets)
        if(NOT KNOWN_${target})
            message(FATAL_ERROR "${target} is not listed in ${doc}")
        endif()
        get_property(links GLOBAL PROPERTY CORVALUNE_LINKS_${target})
        foreach(link IN LISTS links)
            if(NOT link IN_LIST ALLOWED_${target})
                message(FATAL_ERROR "${target} links ${link}, which ${doc} does not allow")
            endif()
        endforeach()
    endforeach()
endfunction()
