// A document as RTF: the header and the two tables, the colour table's reading of colour texts,
// and a page read back with unrtf, its ordered lists keeping their numbers. List items are numbered
// in their fonts, so this runs in a GUI application.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "core/tables/GlobalLookupLists.h"
#include "engine/document/Document.h"
#include "engine/document/RTFExport.h"
#include "engine/dom/EngineLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

class RTFExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateGlobalLookupLists(QString());
    }
    static void TearDownTestSuite() { FreeGlobalLookupLists(); }

    // The RTF of aPage read back by unrtf as plain text; empty when unrtf failed.
    [[nodiscard]] static QString ReadBack(const QString& aRTF) {
        QTemporaryDir dir;
        QFile file(dir.filePath(u"page.rtf"_s));
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
            return {};
        file.write(aRTF.toLatin1());
        file.close();
        QProcess unrtf;
        unrtf.start(QStandardPaths::findExecutable(u"unrtf"_s), {u"--text"_s, file.fileName()});
        if (!unrtf.waitForFinished(30000) || unrtf.exitCode() != 0)
            return {};
        return QString::fromUtf8(unrtf.readAllStandardOutput());
    }
};

TEST_F(RTFExportTest, ColourTextsAreReadInTColorOrder) {
    struct TCase {
        const char16_t* Color;
        const char16_t* Entry;
    };
    for (const TCase& c :
         {TCase {u"FF0000", u"\\red0\\green0\\blue255;"}, TCase {u"0000ff", u"\\red255\\green0\\blue0;"},
          TCase {u"00123456", u"\\red86\\green52\\blue18;"},
          TCase {u"FF00112233", u"\\red51\\green34\\blue17;"}, TCase {u"12G456", u"\\red0\\green0\\blue0;"},
          TCase {u"", u"\\red0\\green0\\blue0;"}})
        EXPECT_EQ(TRTFExport::ColorTableEntry(QString::fromUtf16(c.Color)), QString::fromUtf16(c.Entry))
            << QString::fromUtf16(c.Color).toStdString();
}

TEST_F(RTFExportTest, APageWithoutTextHasNoTables) {
    TDocument document(TDocParameters {}, TDocHost {}, nullptr, QString());
    EXPECT_TRUE(document.AsRTFString().isEmpty()) << "no HTML element, no RTF";
    ASSERT_TRUE(document.ParseAndSelectRules(u"<html><body><br></body></html>"_s));
    EXPECT_EQ(document.AsRTFString(), u"{\\rtf1\\ansi\\pard \\par }"_s);
}

TEST_F(RTFExportTest, APageReadsBackWithUnrtfAndItsListsKeepTheirNumbers) {
    if (QStandardPaths::findExecutable(u"unrtf"_s).isEmpty())
        GTEST_SKIP() << "unrtf is not installed (Debian package unrtf)";
    TDocument document(TDocParameters {}, TDocHost {}, nullptr, QString());
    ASSERT_TRUE(document.ParseAndSelectRules(
        u"<html><body><ol><li>first</li><li>second<br>more</li><li>third</li></ol>"
        u"<ol start=\"7\"><li>seventh</li><li>eighth</li></ol>"
        u"<ul><li>dot</li></ul></body></html>"_s));
    const QString rtf = document.AsRTFString();
    ASSERT_TRUE(rtf.startsWith(u"{\\rtf1\\ansi{\\fonttbl {\\f0\\fnil\\fcharset0 Symbol;}}\\pard "_s))
        << "the bullets' font, and no colour any node named" << rtf.toStdString();
    EXPECT_TRUE(rtf.endsWith(u'}'));

    const QString text = ReadBack(rtf);
    ASSERT_FALSE(text.isEmpty()) << rtf.toStdString();
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith(u"###"_s) && !line.startsWith(u"-----"_s))
            lines << line.simplified();
    // unrtf ends each list marker's line at its tab; the bullet comes in its own reading of the
    // Symbol font, so only its place is checked.
    EXPECT_EQ(lines.mid(0, 11), (QStringList {u"1."_s, u"first"_s, u"2."_s, u"second"_s, u"more"_s, u"3."_s,
                                              u"third"_s, u"7."_s, u"seventh"_s, u"8."_s, u"eighth"_s}))
        << text.toStdString();
    ASSERT_EQ(lines.size(), 13) << text.toStdString() << "\n" << rtf.toStdString();
    EXPECT_FALSE(lines.at(11).front().isDigit()) << "a bulleted item has no number";
    EXPECT_EQ(lines.at(12), u"dot"_s);
}

} // namespace
