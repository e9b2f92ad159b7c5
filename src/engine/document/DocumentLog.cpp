/*
 * Defines the document's logging category, with warnings as its default threshold.
 */
#include "engine/document/DocumentLog.h"

Q_LOGGING_CATEGORY(lcEngineDocument, "corvalune.engine.document", QtWarningMsg)
