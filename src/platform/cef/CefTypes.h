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

} // namespace plat
