#pragma once

// The small value types that the Chromium layer and its callers pass around.

#include <cstdint>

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

// The kinds of JavaScript dialog a page opens.
enum class TCefJsDialogType { JSDIALOGTYPE_ALERT, JSDIALOGTYPE_CONFIRM, JSDIALOGTYPE_PROMPT };

// Where a page asks a new page to open, with the runtime's numbers.
enum class TCefWindowOpenDisposition {
    WOD_UNKNOWN,
    WOD_CURRENT_TAB,
    WOD_SINGLETON_TAB,
    WOD_NEW_FOREGROUND_TAB,
    WOD_NEW_BACKGROUND_TAB,
    WOD_NEW_POPUP,
    WOD_NEW_WINDOW,
    WOD_SAVE_TO_DISK,
    WOD_OFF_THE_RECORD,
    WOD_IGNORE_ACTION
};

enum class TCefTerminationStatus {
    TS_ABNORMAL_TERMINATION,
    TS_PROCESS_WAS_KILLED,
    TS_PROCESS_CRASHED,
    TS_PROCESS_OOM
};

// What a resource-request event answers for a request.
enum class TCefReturnValue { RV_CANCEL, RV_CONTINUE, RV_CONTINUE_ASYNC };

// What the owner of a browser answers when the browser is about to close.
enum class TCefCloseBrowserAction { cbaClose, cbaDelay, cbaCancel };

// The resource types of requests, with the runtime's numbers (Qt WebEngine uses the same ones).
enum class TCefResourceType {
    RT_MAIN_FRAME,
    RT_SUB_FRAME,
    RT_STYLESHEET,
    RT_SCRIPT,
    RT_IMAGE,
    RT_FONT_RESOURCE,
    RT_SUB_RESOURCE,
    RT_OBJECT,
    RT_MEDIA,
    RT_WORKER,
    RT_SHARED_WORKER,
    RT_PREFETCH,
    RT_FAVICON,
    RT_XHR,
    RT_PING,
    RT_SERVICE_WORKER,
    RT_CSP_REPORT,
    RT_PLUGIN_RESOURCE,
    RT_NAVIGATION_PRELOAD_MAIN_FRAME = 19,
    RT_NAVIGATION_PRELOAD_SUB_FRAME
};

// Transition types: a source in the low byte, qualifier bits above.
constexpr uint32_t TT_LINK = 0;
constexpr uint32_t TT_EXPLICIT = 1;
constexpr uint32_t TT_FORM_SUBMIT = 7;
constexpr uint32_t TT_RELOAD = 8;
constexpr uint32_t TT_FORWARD_BACK_FLAG = 0x01000000;
constexpr uint32_t TT_SERVER_REDIRECT_FLAG = 0x80000000;

// Console message levels.
constexpr uint32_t LOGSEVERITY_INFO = 2;
constexpr uint32_t LOGSEVERITY_WARNING = 3;
constexpr uint32_t LOGSEVERITY_ERROR = 4;

// The runtime's network error numbers the layer produces itself.
constexpr int32_t ERR_NONE = 0;
constexpr int32_t ERR_ABORTED = -3;
constexpr int32_t ERR_FAILED = -2;

} // namespace plat
