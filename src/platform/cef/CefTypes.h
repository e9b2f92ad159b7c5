#pragma once

// The small value types that the Chromium layer and its callers pass around.

namespace plat {

// The start of the runtime in this process, in the order the states are reached.
enum class TCefAplicationStatus {
    asLoading,
    asLoaded,
    asInitialized,
    asShuttingDown,
    asUnloaded,
    asErrorMissingFiles,
    asErrorDLLVersion,
    asErrorLoadingLibrary,
    asErrorInitializingLibrary,
    asErrorExecutingProcess
};

enum class TCefProcessType { ptBrowser, ptRenderer, ptZygote, ptGPU, ptUtility, ptOther };
enum class TCefState { STATE_DEFAULT, STATE_ENABLED, STATE_DISABLED };
enum class TCefAutoplayPolicy {
    appDefault,
    appDocumentUserActivationRequired,
    appNoUserGestureRequired,
    appUserGestureRequired
};

// The runtime's threads, with its numbers. On Qt WebEngine the program reaches only the UI thread,
// which is the application's own.
enum class TCefThreadId {
    TID_UI = 0,
    TID_FILE_BACKGROUND = 1,
    TID_FILE_USER_VISIBLE = 2,
    TID_FILE_USER_BLOCKING = 3,
    TID_PROCESS_LAUNCHER = 4,
    TID_IO = 5,
    TID_RENDERER = 6
};

} // namespace plat
