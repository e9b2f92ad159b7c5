// A text parsed in the pieces it arrives in gives the nodes the whole text gives, whatever the
// pieces cut through; where a piece cannot be read as the whole text will read, the parse says so.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ParserFixture.h"
#include "core/tables/CharSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/parser/ParseResource.h"

using namespace Qt::StringLiterals;

namespace {

using TPieceResult = TDocumentProcessor::TPieceResult;

// Where the pieces end, in a page written with this mark at each cut.
constexpr char16_t Cut = u'\u00A6';

struct PieceCase {
    const char* name;
    const char16_t* page;
    // What the pieces before the last come to; the last completes the page when they parsed.
    TPieceResult pieces;
};

class PieceTable : public ParserFixture, public ::testing::WithParamInterface<PieceCase> {};

// Text before each cut, so that a piece's end lies clear of the tags before it (the whole page
// holds it too).
QString Padded(const char16_t* aPage) {
    QString page = QString::fromUtf16(aPage);
    page.replace(QString(Cut), QString(40, u'x') + Cut);
    return page;
}

TEST_P(PieceTable, PiecesGiveTheNodesOfTheWholeText) {
    const QString marked = Padded(GetParam().page);
    QString whole = marked;
    whole.remove(Cut);
    const QString expected = Dump(whole.trimmed());

    TDocumentProcessor document(ElementClasses());
    TPieceResult result = TPieceResult::Parsed;
    for (qsizetype at = marked.indexOf(Cut); at >= 0 && result == TPieceResult::Parsed;
         at = marked.indexOf(Cut, at + 1)) {
        QString piece = marked.first(at);
        piece.remove(Cut);
        result = document.ParsePiece(piece, false);
    }
    ASSERT_EQ(result, GetParam().pieces);
    if (result != TPieceResult::Parsed)
        return;
    EXPECT_TRUE(document.ParsingPieces());
    ASSERT_EQ(document.ParsePiece(whole, true), TPieceResult::Parsed);
    EXPECT_FALSE(document.ParsingPieces());
    EXPECT_EQ(DumpDocument(document), expected);
    EXPECT_NE(document.HTMLNode(), nullptr);
    EXPECT_NE(document.BODYNode(), nullptr);
}

const PieceCase PieceCases[] = {
    {"InsideATagName",
     u"<html><head><title>t</title></head><body><p>a</p>¦<p>b</p><tab¦le><tr><td>c"
     u"</table></body></html>",
     TPieceResult::Parsed},
    {"InsideAnAttribute", u"<p class=\"o¦ne\" id=x>a<p title='b ¦ c'>d", TPieceResult::Parsed},
    {"InsideACharacterReference", u"<p>a &am¦p; b &#18¦7; c &lt¦ d&nbsp¦;e</p>", TPieceResult::Parsed},
    {"OpenElementsCarriedOver", u"<ul><li>a<ul><li>b¦<li>c</ul><li>d¦</ul><dl><dt>e<dd>f¦</dl>",
     TPieceResult::Parsed},
    {"WhiteSpaceAroundThePage", u"  \r\n\t <p>a¦<p>b ¦ \n\n ", TPieceResult::Parsed},
    {"RawTextClosedInTheSamePiece",
     u"<style>p{}</style><script>if (a < b) c();</script>¦<textarea>"
     u"<b></textarea>¦x",
     TPieceResult::Parsed},
    // A token that goes on past a piece's end would have read that end as its own.
    {"ScriptGoingOnPastThePiece", u"<p>a<script>if (a < b) { c(); d(); e(); f(); ¦ g(); }</script><p>b",
     TPieceResult::Lost},
    {"CommentGoingOnPastThePiece", u"<p>a<!-- a <b> c d e f g h i j k l m ¦ n --><p>b", TPieceResult::Lost},
    {"AttributeWithATagGoingOnPastThePiece", u"<p title=\"<b> c d e f g h i j k l m ¦\">a",
     TPieceResult::Lost},
};
INSTANTIATE_TEST_SUITE_P(Pieces, PieceTable, ::testing::ValuesIn(PieceCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

using ParsePieceTest = ParserFixture;

// A piece that does not go on from the pieces before (another decoding of the same bytes) is not
// read on as if it did.
TEST_F(ParsePieceTest, ATextThatDiffersFromThePiecesBeforeIsLost) {
    const QString text = u"<p>caf\u00e9 "_s + QString(200, u'x') + u"<p>b "_s + QString(40, u'y');
    TDocumentProcessor document(ElementClasses());
    ASSERT_EQ(document.ParsePiece(text, false), TPieceResult::Parsed);
    QString other = text;
    other.replace(u'\u00e9', u"\u00c3\u00a9"_s);
    EXPECT_EQ(document.ParsePiece(other + u"<p>c"_s, false), TPieceResult::Lost);
}

// A META asking for another code page in a later piece stops the parse there, as in the whole text.
TEST_F(ParsePieceTest, AMetaInALaterPieceAsksForItsCodePage) {
    class TResource final : public TParseResource {
    public:
        [[nodiscard]] int32_t CodePage() const override { return FCodePage; }
        [[nodiscard]] int32_t CharSet() const override { return NoCharSet; }
        void SetCodePage(int32_t aCodePage) override { FCodePage = aCodePage; }
        [[nodiscard]] bool XHTMLMIMEType() const override { return false; }
        int32_t FCodePage = 1252;
    } resource;
    const QString first = u"<html><head><title>t</title>"_s + QString(100, u' ') + u"<p>"_s;
    const QString second = first + u"<meta http-equiv=Content-Type content='text/html; charset=KOI8-R'>"_s +
                           u"<body><p>a"_s + QString(40, u'x') + u"<p>b"_s;
    TDocumentProcessor document(ElementClasses());
    document.SetResource(&resource);
    ASSERT_EQ(document.ParsePiece(first, false), TPieceResult::Parsed);
    EXPECT_EQ(document.ParsePiece(second, false), TPieceResult::CodePage);
    EXPECT_EQ(resource.CodePage(), CharSetList()->GetCodePageByName(u"koi8-r"));
}

// The largest pages of the installed manual, in the pieces the hub hands over (doubling sizes), give
// the nodes the whole page gives.
TEST_F(ParsePieceTest, ManualPagesInPiecesGiveTheWholePagesNodes) {
    int pages = 0;
    for (const char* name : {"/usr/share/doc/python3/html/library/os.html",
                             "/usr/share/doc/python3/html/library/stdtypes.html"}) {
        std::ifstream in(name, std::ios::binary);
        if (!in)
            continue;
        ++pages;
        SCOPED_TRACE(name);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const QString whole = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        const QString expected = Dump(whole.trimmed());
        TDocumentProcessor document(ElementClasses());
        for (std::size_t size = 32 * 1024; size < bytes.size(); size *= 2)
            ASSERT_EQ(document.ParsePiece(QString::fromUtf8(bytes.data(), qsizetype(size)), false),
                      TPieceResult::Parsed)
                << size;
        ASSERT_EQ(document.ParsePiece(whole, true), TPieceResult::Parsed);
        EXPECT_EQ(DumpDocument(document), expected);
    }
    if (pages == 0)
        GTEST_SKIP() << "python3-doc is not installed";
}

} // namespace
