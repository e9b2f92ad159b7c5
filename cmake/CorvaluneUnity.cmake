# Unity builds: each large library and test program compiles its units a few at a time, so that
# the project's own headers those units share are parsed and instantiated once per batch instead of
# once per unit. CMake's own UNITY_BUILD names every unit by its absolute path, so the compiler
# cache would never serve a batch to another clone; these batches name their units relative to the
# batch file, the same text in every clone.
#
# Units of one batch share a translation unit: two names of an anonymous namespace alike in two of
# them clash ("redefinition of '{anonymous}::...'", "reference to '...' is ambiguous"). Rename one,
# or list the file below; -DCORVALUNE_UNITY=OFF compiles every unit alone.

option(CORVALUNE_UNITY "Compile the units of the large libraries in batches" ON)
set(CORVALUNE_UNITY_BATCH 8 CACHE STRING "Units in one batch of a unity build")
# Libraries with fewer units gain too little to batch.
set(CORVALUNE_UNITY_MIN_UNITS 8)
# Units compiled alone, each under the source folder (src/...). A unit with a class of its own for
# moc (Q_OBJECT, an included .moc) is always compiled alone.
set(CORVALUNE_UNITY_ALONE
    src/compose/composer/EmailMsgEditorPanel.cpp
    src/compose/composer/NNTPMsgEditorPanel.cpp
    src/core/URI.cpp
    src/engine/css/NodeStyleCalculator.cpp
    src/engine/css/RuleSearchManager.cpp
    src/engine/dom/ColorList.cpp
    src/engine/dom/LinkTypeList.cpp
    src/engine/elements/FieldsetElements.cpp
    src/engine/elements/ImageElements.cpp
    src/engine/elements/InputDrawing.cpp
    src/engine/elements/InputElement.cpp
    src/engine/elements/LinkElement.cpp
    src/engine/elements/ReplacedElementRules.cpp
    src/engine/elements/SelectElements.cpp
    src/engine/layout/InlinePlacement.cpp
    src/engine/layout/MinWidthEstimate.cpp
    src/engine/layout/NodeCoords.cpp
    src/engine/layout/OriginLines.cpp
    src/engine/layout/OverflowScrollBars.cpp
    src/engine/layout/PositionedLayout.cpp
    src/engine/layout/TableArray.cpp
    src/engine/layout/TableLayout.cpp
    src/engine/layout/TextLayout.cpp
    src/engine/parser/HtmlTokenizer.cpp
    src/engine/parser/TreeBuilder.cpp
    src/ftp/TransferQueueView.cpp
    src/ftp/explorer/LocalDirectoryExplorer.cpp
    src/mail/dialogs/FilterEditorFrm.cpp
    src/mail/viewer/MessageViewer.cpp
    src/mail/viewer/ViewerTabStrip.cpp
    src/news/NNTPPanel.cpp
    src/news/NewsgroupEditorDialog.cpp
    src/platform/base/Registry.cpp
    src/platform/net/Whois.cpp
    src/shell/ButtonBar.cpp
    src/shell/DownloadForm.cpp
    src/shell/ExitConfirmationFrm.cpp
    src/shell/TabContextMenu.cpp
    src/shell/settings/CertificatesPage.cpp
    src/shell/settings/HTTPConfigDlg.cpp
    src/shell/settings/HTTPConfigDlgHandlers.cpp
    src/storage/NewsStoreGroups.cpp
    src/storage/contacts/ContactsDBThreadLookups.cpp
    src/storage/contacts/ContactsDBThreadTree.cpp
    src/storage/contacts/SignatureDBThread.cpp
    src/storage/messages/EmailDBThreadAccounts.cpp
    src/storage/messages/EmailDBThreadMessages.cpp
    src/storage/messages/FeedsDBThread.cpp
    src/storage/messages/FeedsDBThreadItems.cpp
    src/storage/messages/NNTPDBThread.cpp
    src/storage/messages/NNTPDBThreadArticles.cpp
    src/storage/messages/NNTPDBThreadLocal.cpp
    src/ui/PanelManager.cpp
    src/viewers/ViewerFileSave.cpp
    src/webtabs/CEFFindBar.cpp
    src/webtabs/CEFStatusBar.cpp
    src/webtabs/CookieViewer.cpp
    src/webtabs/HTTPCEFPanel.cpp
    tests/app/BrowsingProgramTest.cpp
    tests/app/ChromiumDragProgramTest.cpp
    tests/app/FirstStartProgramTest.cpp
    tests/app/FormLoginProgramTest.cpp
    tests/app/FullScreenProgramTest.cpp
    tests/app/IRCTabsProgramTest.cpp
    tests/app/ImageViewerProgramTest.cpp
    tests/app/LocalFileProgramTest.cpp
    tests/app/LoginProgramTest.cpp
    tests/app/LookupTabsProgramTest.cpp
    tests/app/MailComposerProgramTest.cpp
    tests/app/MailViewerProgramTest.cpp
    tests/app/MainWindowFullScreenTest.cpp
    tests/app/MainWindowProgramTest.cpp
    tests/app/MediaPlayerProgramTest.cpp
    tests/app/OwnEngineFormsProgramTest.cpp
    tests/app/OwnEnginePagesProgramTest.cpp
    tests/app/OwnEngineSelectProgramTest.cpp
    tests/app/OwnEngineSourceProgramTest.cpp
    tests/app/OwnEngineTallFrameProgramTest.cpp
    tests/app/OwnEngineVisitsProgramTest.cpp
    tests/app/ParameterServerTest.cpp
    tests/app/PrivacyProgramTest.cpp
    tests/app/ProgramTest.cpp
    tests/app/ProtocolProgramTest.cpp
    tests/app/SafeBrowsingProgramTest.cpp
    tests/app/SpeedDialProgramTest.cpp
    tests/app/StartupDrawingProgramTest.cpp
    tests/app/TabIconsProgramTest.cpp
    tests/shell/SpeedDialSnapshotTest.cpp
    tests/app/TelnetProgramTest.cpp
    tests/app/ThirdEngineProgramTest.cpp
    tests/app/ThirdEngineSettingsProgramTest.cpp
    tests/app/TorProgramTest.cpp
    tests/broker/TaskManagerWorkingThreadTest.cpp
    tests/compose/composer/RecipientRowsTest.cpp
    tests/core/BrowserConfigRecordsTest.cpp
    tests/core/DocumentRecordsTest.cpp
    tests/core/MessageConfigRecordsTest.cpp
    tests/core/tables/HtmlTagListTest.cpp
    tests/core/tables/SchemeListTest.cpp
    tests/core/text/FeedDateTest.cpp
    tests/core/text/IdnHelpersTest.cpp
    tests/core/text/MessageStreamPackingTest.cpp
    tests/engine/elements/ImageElementsTest.cpp
    tests/engine/elements/TableElementsTest.cpp
    tests/engine/layout/MediaQueryOracleTest.cpp
    tests/engine/layout/TableOracleTest.cpp
    tests/engine/paint/ControlPaintTest.cpp
    tests/engine/paint/DevToolsTextTest.cpp
    tests/engine/paint/PluginPaintTest.cpp
    tests/engine/view/DocPanelInputTest.cpp
    tests/engine/view/DocPanelSubmitTest.cpp
    tests/engine/view/DocPanelTest.cpp
    tests/engine/view/DocSourceTest.cpp
    tests/ftp/tab/FTPPanelTest.cpp
    tests/irc/IRCThreadTest.cpp
    tests/platform/cef/ChromiumTest.cpp
    tests/resources/HTTPDateTest.cpp
    tests/resources/ResourceElementOwnersTest.cpp
    tests/resources/ResourceElementTest.cpp
    tests/resources/TextResourceElementTest.cpp
    tests/shell/PageTypeRulesTest.cpp
    tests/shell/SelectedPageCommandsTest.cpp
    tests/shell/StoreHub.cpp
    tests/shell/WebPanelHubTest.cpp
    tests/shell/settings/HTTPConfigDlgTest.cpp
    tests/shell/settings/SettingsEditorsTest.cpp
    tests/storage/contacts/SignatureDBThreadTest.cpp
    tests/storage/messages/NNTPDBThreadTest.cpp
    tests/storage/messages/StoreIndexRecoveryTest.cpp
    tests/ui/QtStyleServicesTest.cpp
    tests/ui/URIEditExTest.cpp
    tests/webtabs/PendingURLRequestManagerTest.cpp
)

# corvalune_unity_batches(target): replaces the target's units by batch files of
# CORVALUNE_UNITY_BATCH units each. A unit's batch follows from its name, so a new unit changes one
# batch (and all of them only when the count of batches grows), and the other batches stay in the
# compiler cache.
function(corvalune_unity_batches target)
    get_target_property(folder ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    set(units "")
    set(all "")
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
            continue()
        endif()
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${folder}")
        if(path IN_LIST all OR NOT EXISTS "${path}")
            continue()
        endif()
        list(APPEND all "${path}")
        file(RELATIVE_PATH named "${PROJECT_SOURCE_DIR}" "${path}")
        # A unit that another target of the same folder compiles too stays a unit of its own: the
        # folder's targets share its properties.
        string(MD5 key "${folder}|${path}")
        get_property(users GLOBAL PROPERTY CORVALUNE_UNITY_USERS_${key})
        file(STRINGS "${path}" own_moc REGEX "Q_OBJECT|Q_GADGET|\\.moc\"|moc_")
        if(NOT own_moc AND users EQUAL 1 AND NOT named IN_LIST CORVALUNE_UNITY_ALONE)
            list(APPEND units "${path}")
        endif()
    endforeach()
    # The count of batches follows from all units, so that a unit taken out of the batches moves
    # no other unit to another batch.
    list(LENGTH all count)
    list(LENGTH units batched)
    if(batched LESS CORVALUNE_UNITY_MIN_UNITS)
        return()
    endif()
    math(EXPR batches "(${count} + ${CORVALUNE_UNITY_BATCH} - 1) / ${CORVALUNE_UNITY_BATCH}")
    set(out "${CMAKE_BINARY_DIR}/corvalune_unity/${target}")
    foreach(batch RANGE 1 ${batches})
        set(content_${batch} "")
    endforeach()
    list(SORT units)
    foreach(path IN LISTS units)
        get_filename_component(name "${path}" NAME)
        string(MD5 hash "${name}")
        string(SUBSTRING "${hash}" 0 6 hash)
        math(EXPR batch "0x${hash} % ${batches} + 1")
        file(RELATIVE_PATH included "${out}" "${path}")
        string(APPEND content_${batch} "#include \"${included}\"\n")
    endforeach()
    set(files "")
    foreach(batch RANGE 1 ${batches})
        if(content_${batch} STREQUAL "")
            continue()
        endif()
        # Written only when it changes, so that a new configure rebuilds nothing.
        file(CONFIGURE OUTPUT "${out}/batch_${batch}.cpp" CONTENT "${content_${batch}}")
        list(APPEND files "${out}/batch_${batch}.cpp")
    endforeach()
    set_source_files_properties(${units} DIRECTORY "${folder}" PROPERTIES HEADER_FILE_ONLY ON)
    set_source_files_properties(${files} DIRECTORY "${folder}" PROPERTIES SKIP_AUTOGEN ON)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC takes an included unit for a header and warns on every class of it that holds a type
        # of the unit's anonymous namespace.
        set_source_files_properties(${files} DIRECTORY "${folder}" PROPERTIES
            COMPILE_OPTIONS -Wno-subobject-linkage)
    endif()
    target_sources(${target} PRIVATE ${files})
endfunction()

# Counts, for each folder, the targets that compile each unit.
function(corvalune_count_unit_users targets)
    foreach(target IN LISTS targets)
        get_target_property(folder ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        if(NOT sources)
            continue()
        endif()
        list(REMOVE_DUPLICATES sources)
        foreach(source IN LISTS sources)
            if(source MATCHES "\\.cpp$" AND NOT source MATCHES "^\\$<")
                get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${folder}")
                string(MD5 key "${folder}|${path}")
                get_property(users GLOBAL PROPERTY CORVALUNE_UNITY_USERS_${key})
                if(NOT users)
                    set(users 0)
                endif()
                math(EXPR users "${users} + 1")
                set_property(GLOBAL PROPERTY CORVALUNE_UNITY_USERS_${key} ${users})
            endif()
        endforeach()
    endforeach()
endfunction()

# Batches the units of every library of src/ (corvalune_add_library) and of every test program that
# has enough of them.
function(corvalune_use_unity_builds)
    if(NOT CORVALUNE_UNITY)
        return()
    endif()
    corvalune_collect_targets("${PROJECT_SOURCE_DIR}" targets)
    set(compiled "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
            list(APPEND compiled ${target})
        endif()
    endforeach()
    corvalune_count_unit_users("${compiled}")
    get_property(libraries GLOBAL PROPERTY CORVALUNE_CHECKED_TARGETS)
    foreach(target IN LISTS compiled)
        get_target_property(type ${target} TYPE)
        get_target_property(folder ${target} SOURCE_DIR)
        if((type STREQUAL "STATIC_LIBRARY" AND target IN_LIST libraries)
           OR (type STREQUAL "EXECUTABLE" AND folder MATCHES "^${PROJECT_SOURCE_DIR}/tests/"))
            corvalune_unity_batches(${target})
        endif()
    endforeach()
endfunction()
