// A text parsed in the chunks it arrives in gives the nodes the whole text gives, whatever the
// chunks cut through; where a chunk cannot be read as the whole text will read, the parse says so.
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

using TChunkResult = TDocumentProcessor::TChunkResult;

// Where the chunks end, in a page written with this mark at each cut.
constexpr char16_t Cut = u'\u00A6';

struct ChunkCase {
    const char* name;
    const char16_t* page;
    // What the chunks before the last come to; the last completes the page when they parsed.
    TChunkResult chunks;
};

class ChunkTable : public ParserFixture, public ::testing::WithParamInterface<ChunkCase> {};

// Text before each cut, so that a chunk's end lies clear of the tags before it (the whole page
// holds it too).
QString Padded(const char16_t* aPage) {
    QString page = QString::fromUtf16(aPage);
    page.replace(QString(Cut), QString(40, u'x') + Cut);
    return page;
}

TEST_P(ChunkTable, ChunksGiveTheNodesOfTheWholeText) {
    const QString marked = Padded(GetParam().page);
    QString whole = marked;
    whole.remove(Cut);
    const QString expected = Dump(whole.trimmed());

    TDocumentProcessor document(ElementClasses());
    TChunkResult result = TChunkResult::Parsed;
    for (qsizetype at = marked.indexOf(Cut); at >= 0 && result == TChunkResult::Parsed;
         at = marked.indexOf(Cut, at + 1)) {
        QString chunk = marked.first(at);
        chunk.remove(Cut);
        result = document.ParseChunk(chunk, false);
    }
    ASSERT_EQ(result, GetParam().chunks);
    if (result != TChunkResult::Parsed)
        return;
    EXPECT_TRUE(document.ParsingChunks());
    ASSERT_EQ(document.ParseChunk(whole, true), TChunkResult::Parsed);
    EXPECT_FALSE(document.ParsingChunks());
    EXPECT_EQ(DumpDocument(document), expected);
    EXPECT_NE(document.HTMLNode(), nullptr);
    EXPECT_NE(document.BODYNode(), nullptr);
}

const ChunkCase ChunkCases[] = {
    {"InsideATagName",
     u"<html><head><title>t</title></head><body><p>a</p>¦<p>b</p><tab¦le><tr><td>c"
     u"</table></body></html>",
     TChunkResult::Parsed},
    {"InsideAnAttribute", u"<p class=\"o¦ne\" id=x>a<p title='b ¦ c'>d", TChunkResult::Parsed},
    {"InsideACharacterReference", u"<p>a &am¦p; b &#18¦7; c &lt¦ d&nbsp¦;e</p>", TChunkResult::Parsed},
    {"OpenElementsCarriedOver", u"<ul><li>a<ul><li>b¦<li>c</ul><li>d¦</ul><dl><dt>e<dd>f¦</dl>",
     TChunkResult::Parsed},
    {"WhiteSpaceAroundThePage", u"  \r\n\t <p>a¦<p>b ¦ \n\n ", TChunkResult::Parsed},
    {"RawTextClosedInTheSameChunk",
     u"<style>p{}</style><script>if (a < b) c();</script>¦<textarea>"
     u"<b></textarea>¦x",
     TChunkResult::Parsed},
    // A token that goes on past a chunk's end would have read that end as its own.
    {"ScriptGoingOnPastTheChunk", u"<p>a<script>if (a < b) { c(); d(); e(); f(); ¦ g(); }</script><p>b",
     TChunkResult::Lost},
    {"CommentGoingOnPastTheChunk", u"<p>a<!-- a <b> c d e f g h i j k l m ¦ n --><p>b", TChunkResult::Lost},
    {"AttributeWithATagGoingOnPastTheChunk", u"<p title=\"<b> c d e f g h i j k l m ¦\">a",
     TChunkResult::Lost},
};
INSTANTIATE_TEST_SUITE_P(Chunks, ChunkTable, ::testing::ValuesIn(ChunkCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

using ParseChunkTest = ParserFixture;

// A chunk that does not go on from the chunks before (another decoding of the same bytes) is not
// read on as if it did.
TEST_F(ParseChunkTest, ATextThatDiffersFromTheChunksBeforeIsLost) {
    const QString text = u"<p>caf\u00e9 "_s + QString(200, u'x') + u"<p>b "_s + QString(40, u'y');
    TDocumentProcessor document(ElementClasses());
    ASSERT_EQ(document.ParseChunk(text, false), TChunkResult::Parsed);
    QString other = text;
    other.replace(u'\u00e9', u"\u00c3\u00a9"_s);
    EXPECT_EQ(document.ParseChunk(other + u"<p>c"_s, false), TChunkResult::Lost);
}

// A META asking for another code page in a later chunk stops the parse there, as in the whole text.
TEST_F(ParseChunkTest, AMetaInALaterChunkAsksForItsCodePage) {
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
    ASSERT_EQ(document.ParseChunk(first, false), TChunkResult::Parsed);
    EXPECT_EQ(document.ParseChunk(second, false), TChunkResult::CodePage);
    EXPECT_EQ(resource.CodePage(), CharSetList()->GetCodePageByName(u"koi8-r"));
}

// The largest pages of the installed manual, in the chunks the hub hands over (doubling sizes), give
// the nodes the whole page gives.
TEST_F(ParseChunkTest, ManualPagesInChunksGiveTheWholePagesNodes) {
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
            ASSERT_EQ(document.ParseChunk(QString::fromUtf8(bytes.data(), qsizetype(size)), false),
                      TChunkResult::Parsed)
                << size;
        ASSERT_EQ(document.ParseChunk(whole, true), TChunkResult::Parsed);
        EXPECT_EQ(DumpDocument(document), expected);
    }
    if (pages == 0)
        GTEST_SKIP() << "python3-doc is not installed";
}

} // namespace
