# Compiler cache, warnings and sanitizers shared by every target.
find_program(CORVALUNE_CCACHE ccache)
if(CORVALUNE_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER "${CORVALUNE_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CORVALUNE_CCACHE}")
endif()

# mold links the large test programs many times faster than the system linker; the deps script
# installs it, and a machine without it links as before.
find_program(CORVALUNE_MOLD mold)
if(CORVALUNE_MOLD)
    add_link_options(-fuse-ld=mold)
endif()

set(SANITIZE "" CACHE STRING "Build with a sanitizer: address, undefined or thread")

add_library(corvalune_compile_options INTERFACE)
target_compile_options(corvalune_compile_options INTERFACE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual
    -Wno-missing-field-initializers)
# clang has no local-only form of -Wshadow.
target_compile_options(corvalune_compile_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
target_compile_definitions(corvalune_compile_options INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_KEYWORDS)
# The C library's feature macros are the same in every unit (GMime's flags, which most libraries
# get, set these two), so one precompiled header fits every target.
target_compile_options(corvalune_compile_options INTERFACE -pthread)
target_compile_definitions(corvalune_compile_options INTERFACE _LARGEFILE64_SOURCE)

# Line tables only in Debug builds: backtraces and gdb's bt still show files and lines, and the
# test build compiles and links faster. -DCORVALUNE_DEBUG_INFO=-g gives full debug information.
set(CORVALUNE_DEBUG_INFO "-g1" CACHE STRING "Debug information of a Debug build (-g1 line tables, -g full)")
target_compile_options(corvalune_compile_options INTERFACE $<$<CONFIG:Debug>:${CORVALUNE_DEBUG_INFO}>)

if(SANITIZE)
    target_compile_options(corvalune_compile_options INTERFACE -fsanitize=${SANITIZE} -fno-omit-frame-pointer)
    target_link_options(corvalune_compile_options INTERFACE -fsanitize=${SANITIZE})
endif()

# The thread checker of clang stops wherever QProcess starts a child sharing the parent's memory:
# every program of such a build starts its children in a copy of it (ThreadCheckerClone.cpp).
if(SANITIZE STREQUAL "thread" AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_sources(corvalune_compile_options INTERFACE
        "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${PROJECT_SOURCE_DIR}/src/platform/base/ThreadCheckerClone.cpp>")
endif()
