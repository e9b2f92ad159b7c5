# Test programs and benchmarks get the paths of their peers' scripts, fixtures and helper programs
# as compile definitions. Written as absolute paths, they would differ in every clone, and every
# unit of such a program would miss the compiler cache in a fresh clone (as CI's is). This turns
# each one into a path relative to the folder of the program itself, the same text in every clone;
# the program makes it absolute at run time (tests/support/TestPath.h). ctest runs each test in
# that folder, so a path used as it stands still works there.

function(corvalune_relative_test_paths)
    corvalune_collect_targets("${PROJECT_SOURCE_DIR}" targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(definitions ${target} COMPILE_DEFINITIONS)
        if(NOT type STREQUAL "EXECUTABLE" OR NOT definitions)
            continue()
        endif()
        set(rewritten "")
        foreach(definition IN LISTS definitions)
            if(definition MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=\"(.*)\"$")
                set(name "${CMAKE_MATCH_1}")
                set(path "${CMAKE_MATCH_2}")
                string(FIND "${path}" "${PROJECT_SOURCE_DIR}/" in_source)
                string(FIND "${path}" "${CMAKE_BINARY_DIR}" in_build)
                string(FIND "${path}" "$<TARGET_FILE:" built)
                if(in_source EQUAL 0 OR in_build EQUAL 0 OR built EQUAL 0)
                    set(definition
                        "${name}=\"./$<PATH:RELATIVE_PATH,${path},$<TARGET_FILE_DIR:${target}>>\"")
                endif()
            endif()
            list(APPEND rewritten "${definition}")
        endforeach()
        set_property(TARGET ${target} PROPERTY COMPILE_DEFINITIONS "${rewritten}")
    endforeach()
endfunction()
