/*
 * Checks how a file name proposed by a message is turned into a plain name without folders. A
 * table pairs proposed names with the wanted results, and one parameterized test compares them. A
 * second test covers length, where the cut must fall between characters and spare the extension.
 */
#include <gtest/gtest.h>

#include <QString>

#include "mail/viewer/AttachmentFileName.h"

namespace {

// An empty Expected means that nothing usable was left, as for ".." or "/".
struct TNameCase {
    const char16_t* Proposed;
    const char16_t* Expected;
};

class SafeAttachmentFileNameTest : public ::testing::TestWithParam<TNameCase> {};

TEST_P(SafeAttachmentFileNameTest, KeepsOnlyAPlainNameInsideTheChosenFolder) {
    const TNameCase& c = GetParam();
    EXPECT_EQ(SafeAttachmentFileName(QString::fromUtf16(c.Proposed)), QString::fromUtf16(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Names, SafeAttachmentFileNameTest,
    ::testing::Values(
        TNameCase {u"report.pdf", u"report.pdf"}, TNameCase {u"../../.bashrc", u"bashrc"},
        TNameCase {u"/etc/passwd", u"passwd"}, TNameCase {u"C:\\Windows\\evil.dll", u"evil.dll"},
        TNameCase {u"..", u""}, TNameCase {u"/", u""}, TNameCase {u"...  ", u""},
        TNameCase {u"a\u0007b\u001Fc.txt", u"abc.txt"},
        TNameCase {u"invoice\u202Egpj.exe", u"invoicegpj.exe"}, TNameCase {u"new\nline.txt", u"newline.txt"},
        TNameCase {u"CON.txt", u"_CON.txt"}, TNameCase {u"console.txt", u"console.txt"},
        TNameCase {u" trailing dot. ", u"trailing dot"}, TNameCase {u"Résumé 2026.odt", u"Résumé 2026.odt"}));

TEST(SafeAttachmentFileNameLengthTest, ALongNameIsCutToTheFileSystemsLimitKeepingItsExtension) {
    // Each é takes two bytes in UTF-8, so this name has 604 bytes. With four kept for ".pdf", 251
    // of the 255 remain, an odd number, so a cut that counts bytes alone would split an é.
    const QString proposed = QString(300, u'é') + QStringLiteral(".pdf");
    const QString safe = SafeAttachmentFileName(proposed);
    EXPECT_LE(safe.toUtf8().size(), 255);
    EXPECT_TRUE(safe.endsWith(QStringLiteral(".pdf")));
    EXPECT_TRUE(safe.startsWith(QStringLiteral("éé")));
    // Whole characters only: the UTF-8 form decodes back to the same text.
    EXPECT_EQ(QString::fromUtf8(safe.toUtf8()), safe);
}

} // namespace
