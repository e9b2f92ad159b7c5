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

// The runtime's log severities, also the console messages' levels.
constexpr uint32_t LOGSEVERITY_DEFAULT = 0;
constexpr uint32_t LOGSEVERITY_VERBOSE = 1;
constexpr uint32_t LOGSEVERITY_INFO = 2;
constexpr uint32_t LOGSEVERITY_WARNING = 3;
constexpr uint32_t LOGSEVERITY_ERROR = 4;
constexpr uint32_t LOGSEVERITY_FATAL = 5;
constexpr uint32_t LOGSEVERITY_DISABLE = 99;

// The runtime's network error numbers the layer produces itself.
constexpr int32_t ERR_NONE = 0;
constexpr int32_t ERR_ABORTED = -3;
constexpr int32_t ERR_FAILED = -2;
constexpr int32_t ERR_NAME_NOT_RESOLVED = -105;
constexpr int32_t ERR_INVALID_URL = -300;

// Where a browser's focus comes from.
enum class TCefFocusSource { FOCUS_SOURCE_NAVIGATION, FOCUS_SOURCE_SYSTEM };

// The kinds of key event, with the runtime's numbers.
enum class TCefKeyEventType { KEYEVENT_RAWKEYDOWN, KEYEVENT_KEYDOWN, KEYEVENT_KEYUP, KEYEVENT_CHAR };

// Event flags of key and mouse events and of menu commands.
constexpr uint32_t EVENTFLAG_NONE = 0;
constexpr uint32_t EVENTFLAG_CAPS_LOCK_ON = 1U << 0;
constexpr uint32_t EVENTFLAG_SHIFT_DOWN = 1U << 1;
constexpr uint32_t EVENTFLAG_CONTROL_DOWN = 1U << 2;
constexpr uint32_t EVENTFLAG_ALT_DOWN = 1U << 3;
constexpr uint32_t EVENTFLAG_LEFT_MOUSE_BUTTON = 1U << 4;
constexpr uint32_t EVENTFLAG_MIDDLE_MOUSE_BUTTON = 1U << 5;
constexpr uint32_t EVENTFLAG_RIGHT_MOUSE_BUTTON = 1U << 6;
constexpr uint32_t EVENTFLAG_COMMAND_DOWN = 1U << 7;
constexpr uint32_t EVENTFLAG_IS_KEY_PAD = 1U << 9;
constexpr uint32_t EVENTFLAG_IS_REPEAT = 1U << 13;

// File dialog modes: the kind in the low byte, option bits above.
constexpr uint32_t FILE_DIALOG_OPEN = 0;
constexpr uint32_t FILE_DIALOG_OPEN_MULTIPLE = 1;
constexpr uint32_t FILE_DIALOG_OPEN_FOLDER = 2;
constexpr uint32_t FILE_DIALOG_SAVE = 3;
constexpr uint32_t FILE_DIALOG_TYPE_MASK = 0xFF;
constexpr uint32_t FILE_DIALOG_OVERWRITEPROMPT_FLAG = 0x01000000;
constexpr uint32_t FILE_DIALOG_HIDEREADONLY_FLAG = 0x02000000;

// Certificate status flags. The error bits are those of CERT_STATUS_ALL_ERRORS: the low 16 and the
// high 8; the bits between are facts about a good certificate (such as IS_EV), never errors.
constexpr uint32_t CERT_STATUS_NONE = 0;
constexpr uint32_t CERT_STATUS_COMMON_NAME_INVALID = 1U << 0;
constexpr uint32_t CERT_STATUS_DATE_INVALID = 1U << 1;
constexpr uint32_t CERT_STATUS_AUTHORITY_INVALID = 1U << 2;
constexpr uint32_t CERT_STATUS_NO_REVOCATION_MECHANISM = 1U << 4;
constexpr uint32_t CERT_STATUS_UNABLE_TO_CHECK_REVOCATION = 1U << 5;
constexpr uint32_t CERT_STATUS_REVOKED = 1U << 6;
constexpr uint32_t CERT_STATUS_INVALID = 1U << 7;
constexpr uint32_t CERT_STATUS_WEAK_SIGNATURE_ALGORITHM = 1U << 8;
constexpr uint32_t CERT_STATUS_NON_UNIQUE_NAME = 1U << 10;
constexpr uint32_t CERT_STATUS_WEAK_KEY = 1U << 11;
constexpr uint32_t CERT_STATUS_PINNED_KEY_MISSING = 1U << 13;
constexpr uint32_t CERT_STATUS_NAME_CONSTRAINT_VIOLATION = 1U << 14;
constexpr uint32_t CERT_STATUS_VALIDITY_TOO_LONG = 1U << 15;
constexpr uint32_t CERT_STATUS_IS_EV = 1U << 16;
constexpr uint32_t CERT_STATUS_REV_CHECKING_ENABLED = 1U << 17;
constexpr uint32_t CERT_STATUS_SHA1_SIGNATURE_PRESENT = 1U << 19;
constexpr uint32_t CERT_STATUS_CT_COMPLIANCE_FAILED = 1U << 20;
constexpr uint32_t CERT_STATUS_CERTIFICATE_TRANSPARENCY_REQUIRED = 1U << 24;
constexpr uint32_t CERT_STATUS_SYMANTEC_LEGACY = 1U << 25;
constexpr uint32_t CERT_STATUS_KNOWN_INTERCEPTION_BLOCKED = 1U << 26;
constexpr uint32_t CERT_STATUS_LEGACY_TLS = 1U << 27;
constexpr uint32_t CERT_STATUS_ALL_ERRORS = 0xFF00FFFFU;

// Whether a certificate status carries an error; a status is a set of bits, never a range.
[[nodiscard]] constexpr bool IsCertStatusError(uint32_t aStatus) {
    return (aStatus & CERT_STATUS_ALL_ERRORS) != 0;
}

// The connection's protocol, and what the page mixed into a secure one.
enum class TCefSSLVersion {
    SSL_CONNECTION_VERSION_UNKNOWN,
    SSL_CONNECTION_VERSION_SSL2,
    SSL_CONNECTION_VERSION_SSL3,
    SSL_CONNECTION_VERSION_TLS1,
    SSL_CONNECTION_VERSION_TLS1_1,
    SSL_CONNECTION_VERSION_TLS1_2,
    SSL_CONNECTION_VERSION_TLS1_3,
    SSL_CONNECTION_VERSION_QUIC
};
constexpr uint32_t SSL_CONTENT_NORMAL_CONTENT = 0;
constexpr uint32_t SSL_CONTENT_DISPLAYED_INSECURE_CONTENT = 1U << 0;
constexpr uint32_t SSL_CONTENT_RAN_INSECURE_CONTENT = 1U << 1;

// Menu item kinds and the command ids of the standard context-menu items; the owner's own items
// take ids from MENU_ID_USER_FIRST to MENU_ID_USER_LAST.
enum class TCefMenuItemType {
    MENUITEMTYPE_NONE,
    MENUITEMTYPE_COMMAND,
    MENUITEMTYPE_CHECK,
    MENUITEMTYPE_RADIO,
    MENUITEMTYPE_SEPARATOR,
    MENUITEMTYPE_SUBMENU
};
constexpr int32_t MENU_ID_BACK = 100;
constexpr int32_t MENU_ID_FORWARD = 101;
constexpr int32_t MENU_ID_RELOAD = 102;
constexpr int32_t MENU_ID_RELOAD_NOCACHE = 103;
constexpr int32_t MENU_ID_STOPLOAD = 104;
constexpr int32_t MENU_ID_UNDO = 110;
constexpr int32_t MENU_ID_REDO = 111;
constexpr int32_t MENU_ID_CUT = 112;
constexpr int32_t MENU_ID_COPY = 113;
constexpr int32_t MENU_ID_PASTE = 114;
constexpr int32_t MENU_ID_DELETE = 115;
constexpr int32_t MENU_ID_SELECT_ALL = 116;
constexpr int32_t MENU_ID_FIND = 130;
constexpr int32_t MENU_ID_PRINT = 131;
constexpr int32_t MENU_ID_VIEW_SOURCE = 132;
constexpr int32_t MENU_ID_USER_FIRST = 26500;
constexpr int32_t MENU_ID_USER_LAST = 28500;

// What a context menu was opened on: a set of bits.
constexpr uint32_t CM_TYPEFLAG_NONE = 0;
constexpr uint32_t CM_TYPEFLAG_PAGE = 1U << 0;
constexpr uint32_t CM_TYPEFLAG_FRAME = 1U << 1;
constexpr uint32_t CM_TYPEFLAG_LINK = 1U << 2;
constexpr uint32_t CM_TYPEFLAG_MEDIA = 1U << 3;
constexpr uint32_t CM_TYPEFLAG_SELECTION = 1U << 4;
constexpr uint32_t CM_TYPEFLAG_EDITABLE = 1U << 5;

} // namespace plat
