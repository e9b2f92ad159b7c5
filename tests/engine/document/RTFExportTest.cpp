// A document as RTF: the header and the two tables the texts fill, the colour table's reading of
// colour texts, the words of the formatting elements and divisions, and pages read back with
// unrtf, ordered lists keeping their numbers. List items are numbered
// in their fonts, so this runs in a GUI application.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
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
    [[nodiscard]] static QString ReadBack(const QString& aRTF, const QString& aFormat = u"--text"_s) {
        QTemporaryDir dir;
        QFile file(dir.filePath(u"page.rtf"_s));
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
            return {};
        file.write(aRTF.toLatin1());
        file.close();
        QProcess unrtf;
        unrtf.start(QStandardPaths::findExecutable(u"unrtf"_s), {aFormat, file.fileName()});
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
    // A document without fonts of its own knows only the bullets' font; all text is black.
    ASSERT_TRUE(rtf.startsWith(
        u"{\\rtf1\\ansi{\\fonttbl {\\f0\\fnil\\fcharset0 Symbol;}}{\\colortbl \\red0\\green0\\blue0;}\\pard "_s))
        << rtf.toStdString();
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

// The body of the RTF of a page with aBody: what follows the tables.
QString RTFBody(const QString& aBody, bool aIsSignature = false) {
    TDocParameters parameters;
    parameters.IsSignatureHTML = aIsSignature;
    TDocument document(parameters, TDocHost {}, nullptr, QString());
    if (!document.ParseAndSelectRules(u"<html><body>"_s + aBody + u"</body></html>"_s))
        return u"<not parsed>"_s;
    const QString rtf = document.AsRTFString();
    // The tables hold no paragraph word: the first one ends the header.
    const qsizetype body = rtf.indexOf(u"\\pard "_s);
    return body < 0 ? rtf : rtf.mid(body + 6);
}

TEST_F(RTFExportTest, FormattingElementsAndDivisionsWriteTheirWords) {
    struct TCase {
        const char16_t* Body;
        const char16_t* Expected;
    };
    for (const TCase& c : {
             TCase {u"<b>x</b>", u"\\b x\\b0 }"},
             TCase {u"<i>x</i>", u"\\i x\\i0 }"},
             TCase {u"<s>x</s>", u"\\strike x\\strike0 }"},
             TCase {u"<u>x</u>", u"\\ul x\\ul0 }"},
             TCase {u"<b><i>x</i></b>", u"\\b \\i x\\i0 \\b0 }"},
             TCase {u"<b></b>y", u"y}"},
             TCase {u"<b style=\"display: none\">x</b>y", u"y}"},
             // Their synonyms, as real mail writes them.
             TCase {u"<strong>x</strong>", u"\\b x\\b0 }"},
             TCase {u"<em>x</em>", u"\\i x\\i0 }"},
             TCase {u"<strike>x</strike>", u"\\strike x\\strike0 }"},
             TCase {u"<div align=\"center\">x</div>", u"\\qc x}"},
             TCase {u"<div align=\"middle\">x</div>", u"\\qc x}"},
             TCase {u"<div align=\"right\">x</div>", u"\\qr x}"},
             TCase {u"<div align=\"left\">x</div>", u"x}"},
             TCase {u"<div align=\"bogus\">x</div>", u"x}"},
             TCase {u"<div><br></div>", u"\\par \\pard }"},
             TCase {u"<br><div align=\"center\">y</div>", u"\\par \\pard\\qc y}"},
             // A division starts a line of its own, and its alignment is that line's.
             TCase {u"<b>x</b><div align=\"right\">y</div>", u"\\b x\\b0 \\par \\qr y}"},
             TCase {u"<div>x</div><div>y</div>z", u"x\\par y\\par z}"},
             TCase {u"<div id=\"MsgSig\">sig</div>y", u"y}"},
             TCase {u"<div id=\"msgsig\">sig</div>", u"sig}"},
         })
        EXPECT_EQ(RTFBody(QString::fromUtf16(c.Body)), QString::fromUtf16(c.Expected))
            << QString::fromUtf16(c.Body).toStdString();
    EXPECT_EQ(RTFBody(u"<div id=\"MsgSig\">sig</div>"_s, true), u"sig}"_s) << "a signature keeps its block";
}

// The RTF of a page with aBody, with the installed families and a default font the host has.
QString RTFWithFonts(const QString& aBody, QStringList& aFamilies) {
    TDocHost host;
    host.FontNameList = QFontDatabase::families();
    host.FontNameList.sort(Qt::CaseInsensitive);
    aFamilies = host.FontNameList;
    TDocParameters parameters;
    parameters.DefaultFont = host.FontNameList.value(0);
    TDocument document(parameters, host, nullptr, QString());
    if (!document.ParseAndSelectRules(u"<html><body>"_s + aBody + u"</body></html>"_s))
        return u"<not parsed>"_s;
    return document.AsRTFString();
}

TEST_F(RTFExportTest, ParagraphsColourAndFontChangesAndLinksKeepTheirPlaces) {
    struct TCase {
        const char16_t* Body;
        const char16_t* Expected;
    };
    // The body after the tables; black as the first colour and the default font need no word,
    // and a link's group ends what its text set.
    for (const TCase& c : {
             TCase {u"<p>One</p><p>Two</p>", u"One\\par Two}"},
             TCase {u"<p>One</p>Two<p>Three</p>", u"One\\par Two\\par Three}"},
             TCase {u"Lead<p>One</p>", u"Lead\\par One}"},
             TCase {u"<p>One<br>Two</p><p>Three</p>", u"One\\par Two\\par Three}"},
             TCase {u"<p></p><p>Only</p>", u"Only}"},
             TCase {u"<ol><li><p>item</p></li></ol><p>after</p>",
                    u"{\\pntext 1.\\tab}"
                    u"{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart1\\pndec{\\pntxta .}}\\fi-200\\li200 item\\par "
                    u"\\pard after}"},
             TCase {u"a <span style=\"color: #ff0000\">red</span> b", u"a \\cf1 red\\cf0  b}"},
             TCase {u"a <font color=\"#00ff00\">green</font> b", u"a \\cf1 \\cf1 green\\cf0  b}"},
             TCase {u"a <span style=\"font-size: 32px\">big</span> b", u"a \\fs48 big\\fs24  b}"},
             TCase {u"<a href=\"https://example.org/a?b=1&amp;c=\\&quot;\">site</a> after",
                    u"{\\field{\\*\\fldinst HYPERLINK \"https://example.org/a?b=1&c=\\\\%22\"}{\\fldrslt "
                    u"\\cf0 site}}"
                    u"\\cf1  after}"},
             TCase {u"<a href=\"x\"><span style=\"color: red\">in</span></a>out",
                    u"{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt \\cf0 in}}\\cf1 out}"},
             TCase {u"<a name=\"here\">anchor</a>", u"anchor}"},
         })
        EXPECT_EQ(RTFBody(QString::fromUtf16(c.Body)).toStdString(),
                  QString::fromUtf16(c.Expected).toStdString())
            << QString::fromUtf16(c.Body).toStdString();
}

TEST_F(RTFExportTest, AFaceOnASpanIsWrittenFromTheFontTable) {
    QStringList families;
    const QString probe = RTFWithFonts(u"x"_s, families);
    if (families.size() < 2)
        GTEST_SKIP() << "fewer than two font families are installed";
    const QString other = families.at(1);
    const QString rtf =
        RTFWithFonts(u"a <span style=\"font-family: '"_s + other + u"'\">face</span> b"_s, families);
    const QString table = u"{\\f1\\fnil\\fcharset0 "_s + other + u";}"_s;
    ASSERT_TRUE(rtf.contains(table)) << rtf.toStdString() << " " << probe.toStdString();
    EXPECT_TRUE(rtf.endsWith(u"\\pard a \\f1 face\\f0  b}"_s)) << rtf.toStdString();
}

TEST_F(RTFExportTest, TextFontsAndColoursFillTheTablesAndReadBackWithUnrtf) {
    if (QStandardPaths::findExecutable(u"unrtf"_s).isEmpty())
        GTEST_SKIP() << "unrtf is not installed (Debian package unrtf)";
    // The installed families, as a host window hands them over.
    TDocHost host;
    host.FontNameList = QFontDatabase::families();
    host.FontNameList.sort(Qt::CaseInsensitive);
    TDocParameters parameters;
    parameters.DefaultFont = u"Times New Roman"_s;
    TDocument document(parameters, host, nullptr, QString());
    ASSERT_TRUE(document.ParseAndSelectRules(
        u"<html><body><p style=\"color: #ff0000\">red <b>bold</b></p><p style=\"color: #0000ff\">blue "
        u"<i>italic</i> <u>under</u> <s>struck</s></p><p style=\"color: red\">again</p></body></html>"_s));
    const QString rtf = document.AsRTFString();
    // Each colour once, in the order the texts use them; one font for all.
    EXPECT_TRUE(rtf.contains(u"{\\colortbl \\red255\\green0\\blue0;\\red0\\green0\\blue255;}"_s))
        << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(u"{\\fonttbl {\\f0\\fnil\\fcharset0 "_s)) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains(u"\\f1"_s)) << rtf.toStdString();

    const QString html = ReadBack(rtf, u"--html"_s);
    ASSERT_FALSE(html.isEmpty()) << rtf.toStdString();
    for (const QString& marked :
         {u"<b>bold</b>"_s, u"<i>italic</i>"_s, u"<u>under</u>"_s, u"<s>struck</s>"_s})
        EXPECT_TRUE(html.contains(marked)) << marked.toStdString() << "\n" << html.toStdString();
    const QString text = ReadBack(rtf);
    for (const QString& word : {u"red"_s, u"blue"_s, u"again"_s})
        EXPECT_TRUE(text.contains(word)) << text.toStdString();
}

} // namespace
