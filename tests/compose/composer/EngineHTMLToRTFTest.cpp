// Mail HTML into the message editor through the own engine: what each kind of formatting becomes in
// the editor, and that it is the same after the editor's HTML is read in again.
#include "compose/composer/EngineHTMLToRTF.h"

#include <functional>

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include "compose/editor/MsgEditorPanel.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/dom/EngineLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

// Registers the engine's converter for the whole suite, so that panels made in the tests load HTML
// through it. The registration is shared state: a test that takes the converter away has to put
// one back before it ends, or the tests after it run without it.
class EngineHTMLToRTFTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateGlobalLookupLists(QString());
        THTMLToRTF::Register(std::make_unique<TEngineHTMLToRTF>());
    }
    static void TearDownTestSuite() {
        // Teardown runs against the order of the set-up: the converter goes first, so none is
        // registered once the lookup lists are freed.
        THTMLToRTF::Register(nullptr);
        FreeGlobalLookupLists();
    }
};

// The block holding aWord; invalid when no block has it.
QTextBlock BlockOf(const QTextDocument& aDocument, const QString& aWord) {
    // Matches part of the text, and the first block in document order wins. A marker word in a
    // test row must therefore not occur in an earlier block.
    for (QTextBlock block = aDocument.begin(); block.isValid(); block = block.next())
        if (block.text().contains(aWord))
            return block;
    return {};
}

// The format of the run that holds aWord; the default format when none has it.
QTextCharFormat FormatOf(const QTextDocument& aDocument, const QString& aWord) {
    // A fragment is a run of text with one format. A marker that is split over two formats is not
    // found, so "the site" has to lie wholly inside its link.
    for (QTextBlock block = aDocument.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(aWord))
                return it.fragment().charFormat();
    // The default format has no bold, italic or link, so a word that got lost fails the checks
    // that ask for a style.
    return {};
}

QString Family(const QTextCharFormat& aFormat) {
    // The first family of the list, or an empty string when the format names none.
    return aFormat.fontFamilies().toStringList().value(0);
}

// A family the desktop has beside the editor's own, for the font rows.
QString OtherFamily() {
    QStringList families = QFontDatabase::families();
    // Sorted so that the pick does not depend on the order in which the database lists the
    // families.
    families.sort(Qt::CaseInsensitive);
    for (const QString& family : families)
        if (family != QGuiApplication::font().family())
            return family;
    // With no second family the result is empty, and the test below skips its font row.
    return {};
}

// Each row is checked twice with the same function: once after loading its HTML, and once after a
// second panel has loaded what the first one saved. A format that the editor shows but does not
// write out fails only the second check.
TEST_F(EngineHTMLToRTFTest, FormattingReachesTheEditorAndSurvivesItsOwnHTML) {
    struct TCase {
        const char* Name;
        QString Body;
        // An empty answer: the editor shows the row; else what is wrong.
        std::function<std::string(const QTextDocument&)> Check;
    };
    const QString other = OtherFamily();
    const TCase cases[] = {
        {"paragraphs", u"<p>One</p><p>Two</p>"_s,
         [](const QTextDocument& d) {
             // Each on a line of its own, as a paragraph or after a line break.
             return d.toPlainText().trimmed() == u"One\nTwo"_s
                        ? std::string()
                        : "the paragraphs are joined: " + d.toPlainText().toStdString();
         }},
        // Mail writers put each line in a DIV, an empty one holding a BR.
        {"lines in divs", u"<div>One</div><div><br></div><div>Three</div>After"_s,
         [](const QTextDocument& d) {
             // The DIV with the BR must give exactly one blank line. Counting both the break and
             // the end of the DIV would give two, and "After" has no DIV of its own but must still
             // start a new line.
             return d.toPlainText().trimmed() == u"One\n\nThree\nAfter"_s
                        ? std::string()
                        : "the lines are not kept: " + d.toPlainText().toStdString();
         }},
        {"a heading", u"Before<h2>Title</h2>After"_s,
         [](const QTextDocument& d) {
             // "After" has to be lighter than bold, which shows that the heading's weight ends
             // with the heading.
             const bool ok = d.toPlainText().trimmed() == u"Before\nTitle\nAfter"_s &&
                             FormatOf(d, u"Title"_s).fontWeight() >= QFont::Bold &&
                             FormatOf(d, u"After"_s).fontWeight() < QFont::Bold;
             return ok ? std::string() : "the heading is lost: " + d.toPlainText().toStdString();
         }},
        {"strong, em, strike", u"<strong>Strong</strong> <em>Em</em> <strike>Gone</strike> plain"_s,
         [](const QTextDocument& d) {
             // Any weight from bold upwards counts. The word "plain" is the control: the three
             // styles must have ended before it.
             const bool ok = FormatOf(d, u"Strong"_s).fontWeight() >= QFont::Bold &&
                             FormatOf(d, u"Em"_s).fontItalic() && FormatOf(d, u"Gone"_s).fontStrikeOut() &&
                             FormatOf(d, u"plain"_s).fontWeight() < QFont::Bold &&
                             !FormatOf(d, u"plain"_s).fontItalic() &&
                             !FormatOf(d, u"plain"_s).fontStrikeOut();
             return ok ? std::string() : std::string("a style is lost or spills over");
         }},
        {"bold, italic, underline", u"<b>Bold</b> <i>Italic</i> <u>Under</u> plain"_s,
         [](const QTextDocument& d) {
             const bool ok =
                 FormatOf(d, u"Bold"_s).fontWeight() >= QFont::Bold &&
                 FormatOf(d, u"Italic"_s).fontItalic() && FormatOf(d, u"Under"_s).fontUnderline() &&
                 FormatOf(d, u"plain"_s).fontWeight() < QFont::Bold &&
                 !FormatOf(d, u"plain"_s).fontItalic() && !FormatOf(d, u"plain"_s).fontUnderline();
             return ok ? std::string() : std::string("a style is lost or spills over");
         }},
        {"a colour inside a paragraph", u"before <span style=\"color: #ff0000\">red</span> after"_s,
         [](const QTextDocument& d) {
             const QColor red = FormatOf(d, u"red"_s).foreground().color();
             // The colour after the span is not fixed, it only has to differ from red. Text
             // without a foreground of its own gives black here, which is enough.
             const QColor after = FormatOf(d, u"after"_s).foreground().color();
             return red == QColor(255, 0, 0) && after != red
                        ? std::string()
                        : "red " + red.name().toStdString() + ", after " + after.name().toStdString();
         }},
        {"sizes", u"<span style=\"font-size: 32px\">big</span> small"_s,
         [](const QTextDocument& d) {
             // Only the order of the sizes is compared, as the point size of 32px depends on the
             // resolution: at 96 dpi it is 32 * 72 / 96 = 24. A font sized in pixels gives -1 here
             // and fails the row.
             const qreal big = FormatOf(d, u"big"_s).font().pointSizeF();
             const qreal small = FormatOf(d, u"small"_s).font().pointSizeF();
             return big > small ? std::string()
                                : "big " + std::to_string(big) + ", small " + std::to_string(small);
         }},
        {"a font face on a span", u"<span style=\"font-family: '"_s + other + u"'\">face</span> rest"_s,
         [other](const QTextDocument& d) {
             // The other family was chosen to differ from the application font, so the text after
             // the span can be told from the text inside it.
             return Family(FormatOf(d, u"face"_s)) == other && Family(FormatOf(d, u"rest"_s)) != other
                        ? std::string()
                        : "face in " + Family(FormatOf(d, u"face"_s)).toStdString() + ", rest in " +
                              Family(FormatOf(d, u"rest"_s)).toStdString();
         }},
        {"a numbered list", u"<ol><li>first</li><li>second</li></ol>"_s,
         [](const QTextDocument& d) {
             // Both items must belong to the same list object. Two lists of one item each would
             // have the right style too, but would number both items 1.
             const QTextList* list = BlockOf(d, u"first"_s).textList();
             return list != nullptr && list->format().style() == QTextListFormat::ListDecimal &&
                            BlockOf(d, u"second"_s).textList() == list
                        ? std::string()
                        : std::string("not one numbered list");
         }},
        {"a bulleted list", u"<ul><li>dot</li></ul>"_s,
         [](const QTextDocument& d) {
             const QTextList* list = BlockOf(d, u"dot"_s).textList();
             return list != nullptr && list->format().style() == QTextListFormat::ListDisc
                        ? std::string()
                        : std::string("not a bulleted list");
         }},
        {"a link", u"see <a href=\"https://example.org/page?a=1&amp;b=2\">the site</a> now"_s,
         [](const QTextDocument& d) {
             // The &amp; of the attribute must arrive as a plain & in the address, and the word
             // after the link must not belong to it.
             const QTextCharFormat link = FormatOf(d, u"the site"_s);
             return link.isAnchor() && link.anchorHref() == u"https://example.org/page?a=1&b=2"_s &&
                            !FormatOf(d, u"now"_s).isAnchor()
                        ? std::string()
                        : "the link is " + link.anchorHref().toStdString();
         }},
    };
    for (const TCase& c : cases) {
        // OtherFamily returned nothing, so the body was put together with an empty pair of quotes.
        if (c.Body.contains(u"font-family: ''"_s))
            continue; // a desktop with one family has no other face to show
        TMsgEditorPanel first;
        first.LoadFromHTML(c.Body, false);
        // Comparing with an empty string makes a failure print the row's own reason. The converter
        // runs again for the message only when the check fails, to show its RTF.
        EXPECT_EQ(c.Check(*first.Editor()->document()), std::string())
            << c.Name << ", loaded from\n"
            << TEngineHTMLToRTF()
                   .AsRTF(u"<html><body>"_s + c.Body + u"</body></html>"_s, false)
                   .toStdString();
        const QString html = first.SaveToHTML(false);
        // A new panel, so that nothing left in the first one can stand in for formatting missing
        // from the saved HTML.
        TMsgEditorPanel second;
        second.LoadFromHTML(html, false);
        EXPECT_EQ(c.Check(*second.Editor()->document()), std::string())
            << c.Name << ", after the round trip through\n"
            << first.SaveToRTF().toStdString() << "\n"
            << html.toStdString();
    }
}

TEST_F(EngineHTMLToRTFTest, ScriptsAreNotRunAndPicturesKeepTheirWay) {
    TMsgEditorPanel panel;
    // The word "injected" occurs only inside the script. It would reach the text if the script
    // were run, and also if its source were kept as text, so one check covers both.
    panel.LoadFromHTML(u"<p>text</p><script>document.write('injected')</script>"
                       u"<img src=\"https://tracker.invalid/pixel.png\">"_s,
                       false);
    // A body with a picture goes through the toolkit, which keeps the picture's place.
    EXPECT_TRUE(panel.Editor()->toHtml().contains(u"tracker.invalid"_s));
    EXPECT_FALSE(panel.Editor()->toPlainText().contains(u"injected"_s));

    // The converter is called directly here, on a body without a picture, to see the script
    // dropped from its own output.
    const QString rtf = TEngineHTMLToRTF().AsRTF(
        u"<html><body>text<script>document.write('injected')</script></body></html>"_s, false);
    // An empty result would pass the check for the missing word, so it is ruled out first.
    ASSERT_FALSE(rtf.isEmpty());
    EXPECT_FALSE(rtf.contains(u"injected"_s)) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(u"text"_s)) << rtf.toStdString();
}

TEST_F(EngineHTMLToRTFTest, WithoutAConverterTheEditorReadsHTMLItself) {
    THTMLToRTF::Register(nullptr);
    TMsgEditorPanel panel;
    panel.LoadFromHTML(u"<b>bold</b>"_s, false);
    // Put back before the checks, with no fatal assertion in between, so the later tests find a
    // converter whether or not this one passes.
    THTMLToRTF::Register(std::make_unique<TEngineHTMLToRTF>());
    EXPECT_EQ(panel.Editor()->toPlainText(), u"bold"_s);
    // Plain text alone would not show that the tag was understood; the weight does.
    EXPECT_GE(FormatOf(*panel.Editor()->document(), u"bold"_s).fontWeight(), QFont::Bold);
}

} // namespace
