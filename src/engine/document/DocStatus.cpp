#include "engine/document/DocStatus.h"

#include <array>

namespace DocStatus {

QString Name(int32_t aStatus) {
    static const std::array<QString, Count> names {
        QStringLiteral("IDLE"),
        QStringLiteral("INITIALIZING"),
        QStringLiteral("PREPROCESSING_READ_HTML"),
        QStringLiteral("PREPROCESSING_READ_HTML_WAIT"),
        QStringLiteral("PREPROCESSING_PARSE_HTML"),
        QStringLiteral("PREPROCESSING_PARSE_HTML_WAIT"),
        QStringLiteral("PREPROCESSING_SELECT_RULES"),
        QStringLiteral("PREPROCESSING_SELECT_RULES_RERUN"),
        QStringLiteral("PREPROCESSING_ESTIMATED_MINWIDTH"),
        QStringLiteral("PREPROCESSING_ESTIMATED_MINWIDTH_RERUN"),
        QStringLiteral("RESIZING"),
        QStringLiteral("PROCESSING"),
        QStringLiteral("CALCULATING_BKG_POS"),
        QStringLiteral("DRAWING"),
        QStringLiteral("WAIT_FOR_REFRESH"),
        QStringLiteral("ERROR"),
        QStringLiteral("DESTROYING"),
    };
    if (aStatus < 0 || aStatus >= Count)
        return QStringLiteral("UNKNOWN");
    return names[static_cast<std::size_t>(aStatus)];
}

} // namespace DocStatus
