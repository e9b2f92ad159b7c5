/*
 * Checks writing bookmark trees as XBEL and reading them back. A tree is built by hand in an
 * owning list, written to bytes and read into a second, empty list, whose entries are then
 * compared by index: the root comes first and each folder stands before its content. Further tests
 * feed hand-written XML to the reader to pin down its defaults, its handling of numbers and the
 * input it refuses. The reader puts everything below a new root that is named by the caller.
 */
#include <gtest/gtest.h>

#include "irc/IRCBookmarkXBEL.h"
#include "storage/BookmarkList.h"
#include "storage/IRCBookmark.h"

namespace {

// A list that frees its bookmarks.
class TOwnedList : public TBookmarkList {
public:
    ~TOwnedList() { ClearAndFree(); }
    // Gives null when the entry is not an IRC bookmark. The index is not checked, so the tests
    // assert the count before they use it.
    [[nodiscard]] const TIRCBookmark* At(int32_t aIndex) const {
        return dynamic_cast<const TIRCBookmark*>(Items[static_cast<size_t>(aIndex)]);
    }
    TIRCBookmark* AddIRC(int32_t aID, int32_t aParentID, int32_t aType, const QString& aName,
                         int32_t aPosition) {
        auto bookmark = std::make_unique<TIRCBookmark>();
        bookmark->FID = aID;
        bookmark->FParentID = aParentID;
        bookmark->FBookmarkType = aType;
        bookmark->FName = aName;
        bookmark->FPosition = aPosition;
        // The plain pointer is taken before the move, which leaves the unique_ptr empty. It is
        // valid as long as the list keeps the bookmark.
        TIRCBookmark* made = bookmark.get();
        AddOwned(std::move(bookmark));
        return made;
    }
};

// The body is inserted as it is, without escaping, so it has to be proper XML already.
QByteArray Wrap(const char* aBody) {
    return QByteArray("<?xml version=\"1.0\"?><xbel version=\"1.0\">") + aBody + "</xbel>";
}

TEST(IRCBookmarkXBELTest, AnExportedTreeReadsBackWithEverySettingButTheEncoding) {
    TOwnedList tree;
    tree.AddIRC(1, -1, TCommonBookmark::BOOKMARK_ROOT, QStringLiteral("root"), -1);
    // The name contains '&', '<' and '>', which have to be escaped in the file and come back
    // unchanged.
    tree.AddIRC(2, 1, TCommonBookmark::BOOKMARK_FOLDER, QStringLiteral("Libera & co <net>"), 0);
    TIRCBookmark* server = tree.AddIRC(3, 2, TCommonBookmark::BOOKMARK_ITEM, QStringLiteral("Libera"), 0);
    server->FHost = QStringLiteral("irc.libera.chat");
    server->FUsername = QStringLiteral("user");
    server->FPassword = QStringLiteral("s3cr\"et<");
    server->FNickname = QStringLiteral("nick");
    server->FAltNickname = QStringLiteral("nick_");
    server->FRealname = QStringLiteral("Réal Name");
    // Differs from 6667, the port a bookmark gets when the file names none, so a lost port would
    // show.
    server->FPort = 6697;
    server->FUseTLS = true;
    // A value other than 0, so that the 0 expected after reading shows that the encoding is not
    // carried over.
    server->FTextEncoding = 4;
    TIRCBookmark* top = tree.AddIRC(4, 1, TCommonBookmark::BOOKMARK_ITEM, QStringLiteral("Top"), 1);
    top->FHost = QStringLiteral("irc.example.test");

    for (const bool withPasswords : {true, false}) {
        SCOPED_TRACE(withPasswords);
        const QByteArray file = WriteIRCBookmarksXBEL(tree, 1, withPasswords);
        TOwnedList read;
        ASSERT_TRUE(ReadIRCBookmarksXBEL(file, QStringLiteral("Imported"), read));
        // Root, folder, the server in it and the one beside the folder. The old root's name "root"
        // does not come back; the new root has the name passed to the reader.
        ASSERT_EQ(read.Count(), 4);
        EXPECT_EQ(read.At(0)->FName, QStringLiteral("Imported"));
        EXPECT_EQ(read.At(0)->FParentID, -1);
        EXPECT_EQ(read.At(0)->FID, 1);
        EXPECT_EQ(read.At(1)->FBookmarkType, TCommonBookmark::BOOKMARK_FOLDER);
        EXPECT_EQ(read.At(1)->FName, QStringLiteral("Libera & co <net>"));
        EXPECT_EQ(read.At(1)->FParentID, 1);
        const TIRCBookmark* back = read.At(2);
        EXPECT_EQ(back->FBookmarkType, TCommonBookmark::BOOKMARK_ITEM);
        // Compared with the ID the folder got on reading, since the link between the two matters
        // and not a particular number.
        EXPECT_EQ(back->FParentID, read.At(1)->FID);
        EXPECT_EQ(back->FPosition, 0);
        EXPECT_EQ(back->FName, QStringLiteral("Libera"));
        EXPECT_EQ(back->FHost, QStringLiteral("irc.libera.chat"));
        EXPECT_EQ(back->FUsername, QStringLiteral("user"));
        EXPECT_EQ(back->FPassword, withPasswords ? QStringLiteral("s3cr\"et<") : QString());
        EXPECT_EQ(back->FNickname, QStringLiteral("nick"));
        EXPECT_EQ(back->FAltNickname, QStringLiteral("nick_"));
        EXPECT_EQ(back->FRealname, QStringLiteral("Réal Name"));
        EXPECT_EQ(back->FPort, 6697);
        EXPECT_TRUE(back->FUseTLS);
        EXPECT_EQ(back->FTextEncoding, 0);
        EXPECT_EQ(read.At(3)->FName, QStringLiteral("Top"));
        EXPECT_EQ(read.At(3)->FParentID, 1);
        EXPECT_EQ(read.At(3)->FPosition, 1);
        // Searches the file itself, so a password that was written but ignored on reading would
        // still be noticed. Only its beginning is searched, because the characters after it may be
        // escaped.
        EXPECT_EQ(file.contains("s3cr"), withPasswords);
    }
}

TEST(IRCBookmarkXBELTest, ReadsTheMetadataOnlyWithItsOwnMark) {
    const QByteArray owner(IRCXBELOwner);
    // A missing port gives 6667, but a port that is present and not a number gives 0: both the
    // empty one and " 7000 " with its blanks, while "+7000" is read as 7000. For TLS any number
    // other than 0 counts as on, so -1 is true and "yes" is false. Metadata with another owner is
    // ignored as a whole, so its port 1 and its nickname do not appear.
    const struct {
        const char* Name;
        QByteArray Body;
        int32_t Port;
        bool UseTLS;
        const char* Nickname;
    } cases[] = {
        {"no metadata", "<bookmark href=\"irc://h.test\"><title>T</title></bookmark>", 6667, false, ""},
        {"no port",
         "<bookmark href=\"irc://h.test\"><info><metadata owner=\"" + owner +
             "\"><nickname>n</nickname><usetls>1</usetls></metadata></info></bookmark>",
         6667, true, "n"},
        {"empty port",
         "<bookmark href=\"irc://h.test\"><info><metadata owner=\"" + owner +
             "\"><port></port></metadata></info></bookmark>",
         0, false, ""},
        {"word for TLS",
         "<bookmark href=\"irc://h.test\"><info><metadata owner=\"" + owner +
             "\"><usetls>yes</usetls><port>+7000</port></metadata></info></bookmark>",
         7000, false, ""},
        {"blanks around a number",
         "<bookmark href=\"irc://h.test\"><info><metadata owner=\"" + owner +
             "\"><port> 7000 </port><usetls>-1</usetls></metadata></info></bookmark>",
         0, true, ""},
        {"another owner",
         "<bookmark href=\"irc://h.test\"><info><metadata owner=\"https://other.example/x\">"
         "<nickname>n</nickname><port>1</port></metadata></info></bookmark>",
         6667, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TOwnedList read;
        ASSERT_TRUE(ReadIRCBookmarksXBEL(Wrap(c.Body.constData()), QStringLiteral("Imported"), read));
        // The root made by the reader and the one bookmark below it.
        ASSERT_EQ(read.Count(), 2);
        const TIRCBookmark* item = read.At(1);
        EXPECT_EQ(item->FHost, QStringLiteral("h.test"));
        EXPECT_EQ(item->FPort, c.Port);
        EXPECT_EQ(item->FUseTLS, c.UseTLS);
        EXPECT_EQ(item->FNickname, QString::fromLatin1(c.Nickname));
        // Without a title the host names the bookmark.
        EXPECT_EQ(item->FName, QString::fromLatin1(c.Body.contains("<title>") ? "T" : "h.test"));
    }
}

TEST(IRCBookmarkXBELTest, RefusesFilesThatAreNotXBELAndSkipsServersWithoutAHost) {
    // Covers text that is no XML, another root element, a file cut off inside a folder, empty
    // input and a document that declares its own entity.
    for (const QByteArray& file : {QByteArray("not xml"), QByteArray("<html><body/></html>"),
                                   QByteArray("<xbel><folder><title>x</title>"), QByteArray(),
                                   QByteArray("<!DOCTYPE xbel [<!ENTITY a \"aaaaaaaaaa\">]>"
                                              "<xbel><folder><title>&a;&a;&a;</title></folder></xbel>")}) {
        SCOPED_TRACE(file.constData());
        TOwnedList read;
        EXPECT_FALSE(ReadIRCBookmarksXBEL(file, QStringLiteral("Imported"), read));
        // The list stays empty even where a folder had already begun before the error, so a failed
        // import leaves nothing half done.
        EXPECT_EQ(read.Count(), 0);
    }
    TOwnedList read;
    // The element names are in mixed case and still recognised.
    ASSERT_TRUE(ReadIRCBookmarksXBEL(
        Wrap(
            "<FOLDER><title>F</title><bookmark href=\"irc://\"/><Bookmark href=\"irc://ok.test\"/></FOLDER>"),
        QStringLiteral("Imported"), read));
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read.At(1)->FName, QStringLiteral("F"));
    EXPECT_EQ(read.At(2)->FHost, QStringLiteral("ok.test"));
    // The skipped server takes up no position, so the one after it is the first in its folder.
    EXPECT_EQ(read.At(2)->FPosition, 0);
}

} // namespace
