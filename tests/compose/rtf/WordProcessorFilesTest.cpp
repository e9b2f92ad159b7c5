// RTF documents written by LibreOffice Writer (fixtures/README.md): the text of the converted HTML
// is the word processor's own text export, line by line, and the formatting comes out as HTML.
#include "compose/rtf/RTFDocument.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include "RTFCaseName.h"
#include "RTFHTMLText.h"
#include "support/TestPath.h"

namespace {

QByteArray FixtureBytes(const QString& aName) {
    QFile file(QDir(TestPath(RTF_FIXTURES)).filePath(aName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's bytes read as they stand, which the viewers do, and as Latin-1 text.
QString ConvertedFixture(const char* aName) {
    const QByteArray rtf = FixtureBytes(QString::fromLatin1(aName) + QStringLiteral(".rtf"));
    TRTFDocument fromBytes;
    (void)fromBytes.ParseBytes(rtf);
    fromBytes.ProcessDoc();
    TRTFDocument fromText;
    (void)fromText.ParseString(QString::fromLatin1(rtf));
    fromText.ProcessDoc();
    const QString html = fromBytes.AsHTMLString();
    return html == fromText.AsHTMLString() ? html : QStringLiteral("the bytes and the text read differently");
}

// Lines as a reader sees them: white space runs as one space, blank lines left out (the text
// export keeps an empty line where a paragraph holds only a picture).
QStringList ShownLines(const QString& aText) {
    QStringList lines;
    for (const QString& line : aText.split(u'\n')) {
        if (const QString shown = line.simplified(); !shown.isEmpty()) {
            lines << shown;
        }
    }
    return lines;
}

// The HTML's text with a line break where a paragraph, a list item or a table cell ends.
QString HTMLLinesText(QString aHTML) {
    static const QRegularExpression blockEnds(QStringLiteral("</td>|</tr>|</li>|</table>"));
    aHTML.replace(blockEnds, QStringLiteral("<br>"));
    return HTMLText(aHTML);
}

struct TFixtureCase {
    const char* Name;
    // Patterns the HTML must match: the formatting around the text.
    std::vector<const char*> HTML;
};

// A table cell holding the text, in the elements of its formatting.
#define CELL(text) "<td>(<[^>]*>)*" text "(<[^>]*>)*</td>"

const TFixtureCase kFixtureCases[] = {
    {"french", {}},
    {"german", {}},
    {"russian", {}},
    {"greek", {}},
    {"japanese", {}},
    {"polish", {}},
    {"styles",
     {"<b>bold</b>", "<i>italic</i>", "<u>underlined</u>", "<s>struck</s>", "<i><b>Bold italic</b></i>"}},
    {"colours",
     {"<font color='#FF0000'[^>]*>red text</font>", "<font color='#0000FF'[^>]*>blue text</font>",
      "<font color='#008000'[^>]*>green text</font>"}},
    {"highlight",
     {"<span style='background-color : #FFFF00'>highlighted words</span>",
      "<span style='background-color : #00FFFF'>second highlight</span>"}},
    {"link",
     {"<a href=\"https://www.example.org/page\\?id=7\">(<[^>]*>)*our web site(<[^>]*>)*</a>",
      "<a href=\"mailto:info@example.org\">"}},
    {"table",
     {"<table[^>]*><tr>" CELL("Item") CELL("Price") CELL("Count") "</tr><tr>" CELL("Apples") CELL("2\\.50")
          CELL("12") "</tr><tr>" CELL("Pears") CELL("3\\.10") CELL("7") "</tr></table>"}},
    {"numbered", {"1\\. *Open the box", "3\\. *Read the first page"}},
    {"bulleted", {"&#x2022; *(<[^>]*>)* *Milk"}},
    {"footnote", {"note1"}},
    {"picture", {"^((?!89504e47|0100090000).)*$"}},
    {"letter-table-list",
     {"&#x2022; *(<[^>]*>)* *Monday: kick-off", "2\\. *(<[^>]*>)* *Send it out",
      "<table[^>]*><tr>" CELL("Day") CELL("Room") "</tr>", "<font color='#C00000'[^>]*>red</font>"}},
    {"letter",
     {"<div align='center'>(<[^>]*>)*<b>Invitation", "<div align='right'>(<[^>]*>)*Yours", "Opt&shy;ional"}},
};

class WordProcessorFilesTest : public testing::TestWithParam<TFixtureCase> {};

TEST_P(WordProcessorFilesTest, TheTextIsTheWordProcessorsOwnLineByLine) {
    const QByteArray exported = FixtureBytes(QString::fromLatin1(GetParam().Name) + QStringLiteral(".txt"));
    ASSERT_FALSE(exported.isEmpty());
    QString expected = QString::fromUtf8(exported);
    expected.remove(QChar(0xFEFF));
    const QString html = ConvertedFixture(GetParam().Name);
    EXPECT_EQ(ShownLines(HTMLLinesText(html)).join(u'\n').toStdString(),
              ShownLines(expected).join(u'\n').toStdString());
}

TEST_P(WordProcessorFilesTest, TheFormattingComesOutAsHTML) {
    const QString html = ConvertedFixture(GetParam().Name);
    // The text is never drawn in the page's background colour.
    EXPECT_FALSE(html.contains(QStringLiteral("#FFFFFF"))) << html.toStdString();
    for (const char* pattern : GetParam().HTML) {
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(pattern)).match(html).hasMatch())
            << pattern << "\n"
            << html.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(LibreOffice, WordProcessorFilesTest, testing::ValuesIn(kFixtureCases),
                         [](const testing::TestParamInfo<TFixtureCase>& aInfo) {
                             return RTFCaseName(aInfo.param.Name);
                         });

} // namespace
