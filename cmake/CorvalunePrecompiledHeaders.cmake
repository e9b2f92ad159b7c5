# Precompiled headers of system headers only (the standard library, Qt, GoogleTest), shared by
# every target of one kind. The headers are named with angle brackets so the generated header
# names no folder of the clone: the compiler cache then serves the same precompiled header, and
# every unit built with it, to the next clone (the Makefile sets the cache's sloppiness for it).
# Each file still includes what it uses; CORVALUNE_PCH=OFF builds without them.

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(corvalune_pch_default ON)
else()
    set(corvalune_pch_default OFF)
endif()
option(CORVALUNE_PCH "Precompile the standard, Qt and GoogleTest headers once per kind of target"
    ${corvalune_pch_default})

set(CORVALUNE_PCH_CORE_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint> <functional>
    <limits> <map> <memory> <mutex> <optional> <set> <string> <thread> <utility> <vector>
    <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
    <QLocale> <QObject> <QPointer> <QProcess> <QRegularExpression> <QString> <QStringList>
    <QStringView> <QTimer> <QUrl> <QVariant>)
set(CORVALUNE_PCH_WIDGETS_HEADERS
    ${CORVALUNE_PCH_CORE_HEADERS}
    <QApplication> <QCheckBox> <QComboBox> <QHBoxLayout> <QImage> <QKeyEvent> <QLabel>
    <QLineEdit> <QListWidget> <QMenu> <QMessageBox> <QMouseEvent> <QPainter> <QPushButton>
    <QToolButton> <QTreeWidget> <QVBoxLayout> <QWidget>)
set(CORVALUNE_PCH_TEST_HEADERS <gtest/gtest.h> <QTemporaryDir>)

# One tiny object library per kind holds the precompiled header; its compile flags are those of
# every target of that kind (GCC ignores a precompiled header built with other flags, and says so
# with -Winvalid-pch, which CMake adds).
function(corvalune_add_pch_holder kind)
    set(holder corvalune_pch_${kind})
    set(source "${CMAKE_BINARY_DIR}/corvalune_pch/${kind}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "// Holds the precompiled header of ${kind} targets.\n")
    add_library(${holder} OBJECT "${source}")
    target_link_libraries(${holder} PRIVATE ${ARGN} corvalune_compile_options)
    set_target_properties(${holder} PROPERTIES AUTOMOC OFF)
endfunction()

function(corvalune_link_closure target out)
    set(seen "")
    set(todo "${target}")
    while(todo)
        list(POP_FRONT todo current)
        if(current IN_LIST seen OR NOT TARGET "${current}")
            continue()
        endif()
        list(APPEND seen "${current}")
        get_target_property(aliased "${current}" ALIASED_TARGET)
        if(aliased)
            list(APPEND todo "${aliased}")
        endif()
        get_target_property(imported "${current}" IMPORTED)
        if(imported)
            set(properties INTERFACE_LINK_LIBRARIES)
        else()
            set(properties LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        endif()
        foreach(property IN LISTS properties)
            get_target_property(links "${current}" ${property})
            if(links)
                string(REGEX REPLACE "\\$<LINK_ONLY:([^>]+)>" "\\1" links "${links}")
                list(APPEND todo ${links})
            endif()
        endforeach()
    endwhile()
    set(${out} "${seen}" PARENT_SCOPE)
endfunction()

function(corvalune_collect_targets dir out)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        corvalune_collect_targets("${subdir}" sub)
        list(APPEND targets ${sub})
    endforeach()
    set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# Gives every C++ library and program of the tree that uses Qt the precompiled header of its kind:
# core (Qt Core), widgets (Qt Widgets) or a test kind of either (adding GoogleTest).
function(corvalune_use_precompiled_headers)
    if(NOT CORVALUNE_PCH)
        return()
    endif()
    corvalune_collect_targets("${PROJECT_SOURCE_DIR}" targets)
    corvalune_add_pch_holder(core Qt6::Core)
    corvalune_add_pch_holder(widgets Qt6::Widgets)
    corvalune_add_pch_holder(core_tests Qt6::Core GTest::gtest)
    corvalune_add_pch_holder(widgets_tests Qt6::Widgets GTest::gtest)
    target_precompile_headers(corvalune_pch_core PRIVATE ${CORVALUNE_PCH_CORE_HEADERS})
    target_precompile_headers(corvalune_pch_widgets PRIVATE ${CORVALUNE_PCH_WIDGETS_HEADERS})
    target_precompile_headers(corvalune_pch_core_tests PRIVATE
        ${CORVALUNE_PCH_CORE_HEADERS} ${CORVALUNE_PCH_TEST_HEADERS})
    target_precompile_headers(corvalune_pch_widgets_tests PRIVATE
        ${CORVALUNE_PCH_WIDGETS_HEADERS} ${CORVALUNE_PCH_TEST_HEADERS})
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        corvalune_link_closure(${target} closure)
        if(NOT "Qt6::Core" IN_LIST closure OR NOT "corvalune_compile_options" IN_LIST closure)
            continue()
        endif()
        if("Qt6::Widgets" IN_LIST closure)
            set(kind widgets)
        else()
            set(kind core)
        endif()
        if("GTest::gtest" IN_LIST closure)
            string(APPEND kind _tests)
        endif()
        target_precompile_headers(${target} REUSE_FROM corvalune_pch_${kind})
    endforeach()
endfunction()
