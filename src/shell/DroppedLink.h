#pragma once

#include <QString>

class QMimeData;

// The address of a link dropped from another program: the first address of a "text/uri-list"
// (comment lines skipped), else the first line of plain text, trimmed. A data: address is refused
// whatever its form, as another program could otherwise open a page of its own making as a
// top-level page.
class TDroppedLink {
public:
    // Whether aData offers a format a link is read from.
    [[nodiscard]] static bool Acceptable(const QMimeData* aData);
    // False, with aURI empty, when no acceptable address was found.
    [[nodiscard]] static bool Extract(const QMimeData* aData, QString& aURI);
};
