#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

#include "storage/CommonBookmark.h"

// A web bookmark: an address and the favicon linked to it by the hash of the favicon's address.
class TBookmark : public TCommonBookmark {
public:
    TBookmark() = default;

    void Initialize() override;
    void SetRoot() override;
    // Also copies the address, the icon hash and the favicon when the source is a web bookmark.
    void CopyBookmark(const TCommonBookmark* aSrcBookmark) override;

    [[nodiscard]] const QString& URI() const { return FURI; }
    void SetURI(const QString& aValue) { FURI = aValue; }

    // The favicon as the image bytes the cache keeps; decoding is left to the windows that draw it,
    // since the stores link Qt Core only. Empty bytes remove the favicon.
    void SetFavIcon(const QByteArray& aStream) { FFavIcon = aStream; }
    [[nodiscard]] const QByteArray& FavIcon() const { return FFavIcon; }

    uint64_t FIconHash = 0;

private:
    QString FURI;
    QByteArray FFavIcon;
};
