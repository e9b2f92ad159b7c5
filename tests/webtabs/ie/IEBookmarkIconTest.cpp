// A bookmark made in a third-engine tab names the page's icon, which the engine fetched itself: the
// picture is handed to the bookmark store under the icon's address, keyed as the bookmark names it.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include "broker/stores/BookmarkAccess.h"
#include "core/URI.h"
#include "resources/ResourceElement.h"
#include "storage/ResourceInfoItem.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "webtabs/ie/IEBookmarkIcon.h"

namespace {

// The store as the tab reaches it: only the icons handed over are kept, as the store keeps them.
class TIconStore final : public TBookmarkAccess {
public:
    // Apart from Bookmark_StoreFavIcon, the overrides leave their arguments and Kept alone and
    // answer false, -1 or nothing, so an entry in Kept can only come from an icon being handed
    // over.
    bool Bookmark_CopyToACData(TBookmarkACData&) override { return false; }
    bool Bookmark_SearchAutoComplete(plat::HWND, const TBookmarkACData&) override { return false; }
    bool Bookmark_CheckURI(const QString&) override { return false; }
    bool Bookmark_InsertBookmark(TBookmark&) override { return false; }
    int32_t Bookmark_RootBookmarkID() override { return -1; }
    bool Bookmark_SelectParentBookmark(int32_t, std::unique_ptr<TCommonBookmark>&, bool&) override {
        return false;
    }
    bool Bookmark_UpdateBookmark(const TCommonBookmark*, plat::HWND) override { return false; }
    bool Bookmark_DeleteBookmark(int32_t, plat::HWND) override { return false; }
    bool Bookmark_SelectAll(plat::HWND) override { return false; }
    bool Bookmark_CopyAllResults(TBookmarkList&) override { return false; }
    bool Bookmark_SaveAll(plat::HWND, const TBookmarkList&) override { return false; }
    bool Bookmark_Cache_Delete(plat::HWND) override { return false; }
    void Bookmark_UpdateFavIconHash(const QString&, uint64_t) override {}
    // The hash is worked out from the element itself through TResourceInfoItem, so a test can
    // compare it with the one Store returns. The bytes are copied out, so Kept does not depend on
    // the element after the call. A null element, or one whose copy fails, adds no entry.
    void Bookmark_StoreFavIcon(const TResourceElement* aResourceElement) override {
        QByteArray bytes;
        if (aResourceElement != nullptr && aResourceElement->CopyToBuffer(bytes))
            Kept.push_back({TResourceInfoItem(*aResourceElement).Hash(), bytes});
    }

    struct TKept {
        uint64_t Hash;
        QByteArray Bytes;
    };
    std::vector<TKept> Kept;
};

// A new QImage holds uninitialised pixels, so the fill is what makes two calls give equal
// pictures.
QImage Icon() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    return image;
}

TEST(IEBookmarkIcon, TheIconIsKeptUnderTheHashTheBookmarkNames) {
    const TScopedLookupLists lists;
    TIconStore store;
    const QString address = QStringLiteral("http://example.org/favicon.ico");
    const uint64_t hash = TIEBookmarkIcon::Store(store, address, Icon());
    TURI uri;
    uri.SetURI(address);
    EXPECT_EQ(hash, uri.Hash());
    // This has to stop the test on failure, since front() on an empty vector is undefined.
    ASSERT_EQ(store.Kept.size(), 1U);
    EXPECT_EQ(store.Kept.front().Hash, hash) << "the store keys the picture as the bookmark names it";
    // The kept bytes are an encoded picture, and decoding may choose another pixel format. QImage
    // equality also compares formats, hence the conversion to the one Icon() uses. The match is
    // exact, so an encoding that altered the blue would fail here.
    EXPECT_EQ(QImage::fromData(store.Kept.front().Bytes).convertToFormat(QImage::Format_ARGB32), Icon());
}

// Each case spoils one input and keeps the other good: a null picture with a web address, or a
// valid picture with an empty or qrc address. A failure therefore points to one condition.
TEST(IEBookmarkIcon, NoPictureOrNoWebAddressGivesNoIcon) {
    const TScopedLookupLists lists;
    const struct {
        const char* Name;
        QString Address;
        QImage Image;
    } cases[] = {
        {"no picture yet", QStringLiteral("http://example.org/favicon.ico"), QImage()},
        {"no address", QString(), Icon()},
        {"an address of the engine's own", QStringLiteral("qrc:///icon.png"), Icon()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh store for each case keeps an icon stored by one from failing the next.
        TIconStore store;
        // A hash of 0 stands for no icon, and the store must not have been given a picture either.
        EXPECT_EQ(TIEBookmarkIcon::Store(store, c.Address, c.Image), 0U);
        EXPECT_TRUE(store.Kept.empty());
    }
}

} // namespace
