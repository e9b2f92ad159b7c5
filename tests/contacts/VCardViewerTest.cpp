// The contact card: what it shows for a card's text, what its copy button puts on the clipboard,
// and that it keeps its own copy of the contact.

#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QToolButton>

#include <gtest/gtest.h>

#include "contacts/VCardViewer.h"
#include "storage/contacts/VCard.h"

namespace {

struct TShownCase {
    const char* Name;
    const char* Text;
    bool Loaded;
    const char* FullName;
    const char* Email;
    const char* Telephone;
};

class VCardViewerShows : public ::testing::TestWithParam<TShownCase> {};

TEST_P(VCardViewerShows, TheCardsPreferredValues) {
    const TShownCase& shown = GetParam();
    TVCardViewer viewer;
    viewer.resize(400, 200);
    // Values of an earlier card must not stay behind.
    ASSERT_TRUE(viewer.LoadFromBytes("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Earlier\r\nEMAIL:old@example.org\r\n"
                                     "TEL:1\r\nEND:VCARD\r\n"));
    EXPECT_EQ(viewer.LoadFromBytes(QByteArray(shown.Text)), shown.Loaded);
    EXPECT_EQ(viewer.UserFullName(), QString::fromUtf8(shown.FullName));
    EXPECT_EQ(viewer.UserEmail(), QString::fromUtf8(shown.Email));
    EXPECT_EQ(viewer.UserTelephone(), QString::fromUtf8(shown.Telephone));
    TVCard copy;
    EXPECT_EQ(viewer.CopyToVCard(copy), shown.Loaded);
    if (shown.Loaded)
        EXPECT_EQ(copy.PreferredFullName(), QString::fromUtf8(shown.FullName));
}

INSTANTIATE_TEST_SUITE_P(
    Cards, VCardViewerShows,
    ::testing::Values(
        TShownCase {"Version3",
                    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Smith\r\nEMAIL:ann@example.org\r\n"
                    "TEL:+44 1\r\nEND:VCARD\r\n",
                    true, "Ann Smith", "ann@example.org", "+44 1"},
        TShownCase {"PreferredOfSeveral",
                    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Smith\r\nEMAIL;PREF=50:home@example.org\r\n"
                    "EMAIL;PREF=1:work@example.org\r\nTEL;PREF=9:+1 2\r\nTEL;PREF=3:+1 3\r\nEND:VCARD\r\n",
                    true, "Ann Smith", "work@example.org", "+1 3"},
        TShownCase {"OnlyAName", "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bob\r\nEND:VCARD\r\n", true, "Bob", "",
                    ""},
        TShownCase {"FoldedAndEscaped", "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Smith\\, \r\n Ann\r\nEND:VCARD\r\n",
                    true, "Smith, Ann", "", ""},
        TShownCase {"NoCard", "Dear Bob,\r\nsee you.\r\n", false, "", "", ""},
        TShownCase {"Empty", "", false, "", "", ""}),
    [](const ::testing::TestParamInfo<TShownCase>& aInfo) { return std::string(aInfo.param.Name); });

const QByteArray AnnCard =
    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Smith\r\nEMAIL:ann@example.org\r\nEND:VCARD\r\n";

TEST(VCardViewer, CopyPutsEveryContentLineEndedByCrLfOnTheClipboard) {
    TVCardViewer viewer;
    viewer.SetVisibleButtons(true);
    ASSERT_TRUE(viewer.LoadFromBytes(AnnCard));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    viewer.CopyButton()->click();
    const QString text = QApplication::clipboard()->text();
    ASSERT_TRUE(text.endsWith(QStringLiteral("END:VCARD\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nFN")) && text.contains(QStringLiteral("Ann Smith\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("ann@example.org\r\n")));
    // No bare line feed: every line ends with CR LF.
    EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
    // The copied text reads back as the same contact.
    TVCard again;
    ASSERT_TRUE(again.LoadFromString(text));
    EXPECT_EQ(again.PreferredFullName(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(again.PreferredEmail(), QStringLiteral("ann@example.org"));
}

TEST(VCardViewer, WithButtonsHiddenNothingIsCopiedOrOffered) {
    TVCardViewer viewer;
    ASSERT_TRUE(viewer.LoadFromBytes(AnnCard));
    EXPECT_FALSE(viewer.VisibleButtons());
    EXPECT_FALSE(viewer.CopyButton()->isVisibleTo(&viewer));
    EXPECT_FALSE(viewer.AddContactButton()->isVisibleTo(&viewer));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    viewer.CopyBtnClick();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    // Without a hub the address book cannot be opened, so its button is not shown either.
    viewer.SetVisibleButtons(true);
    EXPECT_TRUE(viewer.CopyButton()->isVisibleTo(&viewer));
    EXPECT_FALSE(viewer.AddContactButton()->isVisibleTo(&viewer));
}

TEST(VCardViewer, KeepsItsOwnCopyOfTheContact) {
    TVCard source;
    ASSERT_TRUE(source.LoadFromBytes(AnnCard));
    TVCardViewer viewer;
    viewer.LoadFromVCard(source);
    ASSERT_TRUE(source.LoadFromBytes("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Changed\r\nEND:VCARD\r\n"));
    TVCard copy;
    ASSERT_TRUE(viewer.CopyToVCard(copy));
    EXPECT_EQ(copy.PreferredFullName(), QStringLiteral("Ann Smith"));
    EXPECT_EQ(viewer.UserFullName(), QStringLiteral("Ann Smith"));
}

TEST(VCardViewer, AnAttachedCardPageIsMadeOnlyForCardText) {
    QWidget parent;
    std::unique_ptr<QWidget> page(TVCardViewer::NewCardPage(&parent, nullptr, AnnCard));
    ASSERT_NE(page, nullptr);
    auto* viewer = dynamic_cast<TVCardViewer*>(page.get());
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->VisibleButtons());
    EXPECT_EQ(viewer->UserEmail(), QStringLiteral("ann@example.org"));
    EXPECT_EQ(TVCardViewer::NewCardPage(&parent, nullptr, "not a card"), nullptr);
}

} // namespace
