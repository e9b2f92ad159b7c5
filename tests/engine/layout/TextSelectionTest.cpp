// Text selection of a run from two mouse positions, text extraction as the data was written, and
// the RTF of a run read back with unrtf. Widths are 8 device pixels a character.
#include <array>
#include <memory>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "CascadeFixture.h"
#include "engine/dom/RTFConversion.h"
#include "engine/dom/SelectionParams.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/TextSelection.h"
#include "engine/parser/TextNode.h"

using namespace Qt::StringLiterals;

namespace {

// A run "abcdefghij" at device (10, 100), 80 wide and 18 high; its glyphs start one row down.
class TextSelectionTest : public ::testing::Test {
protected:
    TextSelectionTest() {
        Info.AvgCharWidth = 8;
        Info.UpperExternalLeading = 1;
        TNodeLayout& box = Run.Layout();
        box.TextInfo = &Info;
        box.FinalCoords.left = 10;
        box.FinalCoords.top = 100;
        box.width = 80;
        box.height = 18;
        Run.FTextString = u"abcdefghij"_s;
        Run.FShownValue = Run.FTextString;
    }
    [[nodiscard]] std::pair<int32_t, int32_t> Select(TIntPoint aStart, TIntPoint aEnd, int32_t aRoot = -1) {
        const TTextSelection selection(
            1.0f, [](const QString& aText) { return static_cast<int32_t>(aText.size() * 8); });
        selection.SetSelection(Run, {aStart, aEnd, aRoot});
        return {Run.FSelStart, Run.FSelEnd};
    }

    TTextInfo Info;
    TTextNode Run {nullptr, QString()};
};

TEST_F(TextSelectionTest, RangesFromTwoPoints) {
    struct TCase {
        const char* Name;
        TIntPoint Start;
        TIntPoint End;
        int32_t SelStart;
        int32_t SelEnd;
    };
    const TCase cases[] = {
        {"from above to below", {0, 50}, {200, 300}, 1, 10},
        {"from inside to below", {30, 105}, {200, 300}, 3, 10}, // x 20: left half of c
        {"from the right half", {33, 105}, {200, 300}, 4, 10},  // x 23: right half of c
        {"from above to inside", {0, 50}, {45, 110}, 1, 4},     // x 35: left half of e
        {"inside one line", {30, 105}, {45, 110}, 3, 4},
        {"right to left on one line", {45, 105}, {30, 110}, 3, 4},
        {"from left of the run on its line", {0, 105}, {200, 300}, 1, 10},
        {"across the whole line", {0, 105}, {120, 110}, 1, 10},
        {"beyond the text's end", {85, 105}, {200, 300}, 10, 10},
        {"a click selects nothing", {30, 105}, {30, 105}, -1, -1},
        {"both above", {0, 10}, {50, 20}, -1, -1},
        {"both right of the run", {100, 105}, {120, 110}, -1, -1},
        {"above the glyphs counts as above", {30, 100}, {200, 300}, 1, 10},
    };
    for (const TCase& c : cases) {
        const auto [start, end] = Select(c.Start, c.End);
        EXPECT_EQ(start, c.SelStart) << c.Name;
        EXPECT_EQ(end, c.SelEnd) << c.Name;
    }
}

TEST_F(TextSelectionTest, HiddenRunsAndOtherRootsAreNotSelected) {
    Run.Style()->Co_IsVisible = false;
    EXPECT_EQ(Select({0, 50}, {200, 300}).first, -1);
    Run.Style()->Co_IsVisible = true;
    EXPECT_EQ(Select({0, 50}, {200, 300}, 7).first, -1); // not inside element 7
    EXPECT_EQ(Select({0, 50}, {200, 300}).first, 1);
}

class TextExtractionTest : public CascadeFixture {};

TEST_F(TextExtractionTest, CopiedTextIsTheDataWithLineEnds) {
    Style(u"<p id=p>x</p>"_s);
    TElement& p = ById(u"p"_s);
    auto* first = dynamic_cast<TTextNode*>(p.firstChild());
    ASSERT_NE(first, nullptr);
    // Two lines, as line breaking leaves them: the first ends in a trimmed space and a line end,
    // shown in capitals and with a tab widened to the next stop, six spaces after "AB".
    first->SetNodeValue(u"ab\tcd "_s);
    first->FShownValue = u"AB      CD "_s;
    first->FTextString = u"AB      CD"_s;
    first->FTrimmedRight = true;
    first->SetStatusFlags(NodeStatus::ADDNEWLINE, true);
    TTextNode* second = first->splitText(6);
    ASSERT_NE(second, nullptr);
    first->Layout().FNextInLinePosSibling = second;
    second->Layout().FPrevInLinePosSibling = first;
    second->SetNodeValue(u"ef"_s);
    second->FShownValue = u"EF"_s;
    second->FTextString = u"EF"_s;

    QString all;
    p.GetAllText(all);
    EXPECT_EQ(all, u"ab\tcd \r\nef\r\n"_s);

    // Characters 2 to 8 of the first line (B and the widened tab) and all of the second.
    first->FSelStart = 2;
    first->FSelEnd = 8;
    second->FSelStart = 1;
    second->FSelEnd = 2;
    QString selected;
    p.GetSelection(selected);
    EXPECT_EQ(selected, u"b\tef\r\n"_s);
    // To the first line's end: its trimmed space and line end come with it.
    first->FSelEnd = 10;
    second->InitializeSelection();
    selected.clear();
    p.GetSelection(selected);
    EXPECT_EQ(selected, u"b\tcd \r\n"_s);
}

TEST(TextRtf, EscapesAndSignedUnicode) {
    struct TCase {
        const char16_t* Text;
        const char* Rtf;
    };
    const TCase cases[] = {
        {u"a{b}c\\d", "a\\{b\\}c\\\\d"}, {u"caf\u00E9", "caf\\u233\\'3f"},
        {u"\u4E2D", "\\u20013\\'3f"},    {u"\uAC00", "\\u-21504\\'3f"}, // above 32767: negative
        {u"\uFFFF", "\\u-1\\'3f"},       {u"~\u007F", "~\\u127\\'3f"},
    };
    for (const TCase& c : cases) {
        const TTextNode run(nullptr, QString::fromUtf16(c.Text));
        EXPECT_EQ(run.RTFString(), QString::fromLatin1(c.Rtf)) << c.Rtf;
    }
}

TEST(TextRtf, ReadsBackWithUnrtf) {
    const QString unrtf = QStandardPaths::findExecutable(u"unrtf"_s);
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed (Debian package unrtf)";
    const QString sample =
        u"Gr\u00FC\u00DFe {aus} C:\\Temp, na\u00EFve \u4E2D\u6587 \uD55C\uAD6D\uC5B4 \u20AC5"_s;
    const TTextNode run(nullptr, sample);
    TRTFConversionInfo info;
    info.Text = run.RTFString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(u"sample.rtf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1\\ansi\\deff0 " + info.Text.toLatin1() + "}");
    file.close();
    QProcess process;
    process.start(unrtf, {u"--html"_s, file.fileName()});
    ASSERT_TRUE(process.waitForFinished(30000));
    QString html = QString::fromUtf8(process.readAllStandardOutput());
    // The body as text: entities decoded.
    const qsizetype begin = html.indexOf(u"<body>"_s);
    const qsizetype end = html.indexOf(u"</body>"_s);
    ASSERT_GE(begin, 0);
    ASSERT_GT(end, begin);
    QString body = html.mid(begin + 6, end - begin - 6);
    body.remove(QRegularExpression(u"<[^>]*>"_s)); // unrtf's font tags
    QString text;
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body.at(i) != u'&') {
            text += body.at(i);
            continue;
        }
        const qsizetype semicolon = body.indexOf(u';', i);
        const QString entity = body.mid(i + 1, semicolon - i - 1);
        if (entity.startsWith(u'#'))
            text += QString::fromUcs4(
                std::array<char32_t, 1> {static_cast<char32_t>(entity.mid(1).toUInt())}.data(), 1);
        else if (entity == u"uuml"_s)
            text += QChar(0x00FC);
        else if (entity == u"szlig"_s)
            text += QChar(0x00DF);
        else if (entity == u"iuml"_s)
            text += QChar(0x00EF);
        else if (entity == u"euro"_s)
            text += QChar(0x20AC);
        else if (entity == u"amp"_s)
            text += u'&';
        else
            text += u'?';
        i = semicolon;
    }
    EXPECT_EQ(text.trimmed(), sample);
}

} // namespace
