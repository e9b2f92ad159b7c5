#pragma once

#include <QString>

class QMimeData;

// The address of a link dragged from another program onto the tab strip. The drag's own order of
// formats decides which of "text/x-moz-url" (UTF-16 address, a line break and the title),
// "text/uri-list" and plain text is read; the last two as TDroppedLink reads them. A data: address
// is refused in every form.
class TStripDropLink {
public:
    [[nodiscard]] static bool Acceptable(const QMimeData* aData);
    // False, with aURI empty, when no acceptable address was found.
    [[nodiscard]] static bool Extract(const QMimeData* aData, QString& aURI);
    // The address part of a "text/x-moz-url" text: before the last CR, else before the last LF,
    // else all of it; trimmed.
    [[nodiscard]] static QString MozURLAddress(const QString& aText);
};
