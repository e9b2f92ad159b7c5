#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

class TResourceElement;

// Where the tab's icon worker thread stores the page icons it decoded: the hub's bookmark and
// speed-dial stores in the program (THubIconStore), a recording fake in tests. Called on the worker
// thread; the tab keeps the store alive until it has stopped the thread.
class TCEFIconStore {
public:
    virtual ~TCEFIconStore() = default;

    // The decoding choice the hub's settings make.
    [[nodiscard]] virtual bool UseGDIPlus() const = 0;
    // The favicon for the bookmarks: the element carries the icon's address and bytes.
    virtual void StoreFavIcon(const TResourceElement& aElement) = 0;
    // Marks the bookmarks of aURI with the favicon of that address hash.
    virtual void UpdateFavIconHash(const QString& aURI, uint64_t aHash) = 0;
    // The speed-dial tile of the page gets the icon (a BMP file).
    virtual void UpdateSpeedDialIcon(const QString& aCurrentDocURI, const QString& aInitialDocURI,
                                     const QByteArray& aBitmap) = 0;

protected:
    TCEFIconStore() = default;
    TCEFIconStore(const TCEFIconStore&) = default;
    TCEFIconStore& operator=(const TCEFIconStore&) = default;
};
