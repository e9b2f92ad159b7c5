/*
 * Defines the editor's log category, quiet below warnings by default.
 */
#include "compose/editor/EditorLog.h"

Q_LOGGING_CATEGORY(lcEditor, "corvalune.compose.editor", QtWarningMsg)
