/*
 * Checks what a parsed document makes of its doctype and of a META that names a character set.
 * Most tests hand a short page to the fixture's Parse and read the mode, the declaration's parts
 * or a dump of the tree from the document it returns. The mode is tested from tables of
 * identifiers and declarations, and twice on a doctype node built by hand. The code page tests
 * build their own document instead, because a FakeResource has to be attached before the parse
 * starts; that resource records the switch a META asks for.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "ParserFixture.h"
#include "core/tables/CharSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/elements/ElementClasses.h"
#include "engine/parser/AttList.h"
#include "engine/parser/ElementType.h"
#include "engine/parser/Entity.h"
#include "engine/parser/Notation.h"
#include "engine/parser/ParseResource.h"

namespace {

// Whole public identifiers, each of which makes a page loose. Some differ only by a tail, such as
// a closing "//" or "//3.0", so neither spelling stands in for the other. The test below asserts
// the number of rows, so a row added or removed here has to change that number too.
const char* const QuirksIdentifiers[] = {
    "-//W3C//DTD HTML 4.0 Transitional//EN",
    "-//W3C//DTD HTML 4.0 Frameset//EN",
    "-//SoftQuad Software//DTD HoTMetaL PRO 6.0::19990601::extensions to HTML 4.0//EN",
    "-//SoftQuad//DTD HoTMetaL PRO 4.0::19971010::extensions to HTML 4.0//EN",
    "-//IETF//DTD HTML//EN//3.0",
    "-//W3O//DTD W3 HTML 3.0//EN//",
    "-//W3O//DTD W3 HTML 3.0//EN",
    "-//W3C//DTD HTML 3 1995-03-24//EN",
    "-//IETF//DTD HTML 3.0//EN",
    "-//IETF//DTD HTML 3.0//EN//",
    "-//IETF//DTD HTML 3//EN",
    "-//IETF//DTD HTML Level 3//EN",
    "-//IETF//DTD HTML Level 3//EN//3.0",
    "-//IETF//DTD HTML 3.2//EN",
    "-//AS//DTD HTML 3.0 asWedit + extensions//EN",
    "-//AdvaSoft Ltd//DTD HTML 3.0 asWedit + extensions//EN",
    "-//IETF//DTD HTML Strict//EN//3.0",
    "-//W3O//DTD W3 HTML Strict 3.0//EN//",
    "-//IETF//DTD HTML Strict Level 3//EN",
    "-//IETF//DTD HTML Strict Level 3//EN//3.0",
    "HTML",
    "-//IETF//DTD HTML//EN",
    "-//IETF//DTD HTML//EN//2.0",
    "-//IETF//DTD HTML 2.0//EN",
    "-//IETF//DTD HTML Level 2//EN",
    "-//IETF//DTD HTML Level 2//EN//2.0",
    "-//IETF//DTD HTML 2.0 Level 2//EN",
    "-//IETF//DTD HTML Level 1//EN",
    "-//IETF//DTD HTML Level 1//EN//2.0",
    "-//IETF//DTD HTML 2.0 Level 1//EN",
    "-//IETF//DTD HTML Level 0//EN",
    "-//IETF//DTD HTML Level 0//EN//2.0",
    "-//IETF//DTD HTML Strict//EN",
    "-//IETF//DTD HTML Strict//EN//2.0",
    "-//IETF//DTD HTML Strict Level 2//EN",
    "-//IETF//DTD HTML Strict Level 2//EN//2.0",
    "-//IETF//DTD HTML 2.0 Strict//EN",
    "-//IETF//DTD HTML 2.0 Strict Level 2//EN",
    "-//IETF//DTD HTML Strict Level 1//EN",
    "-//IETF//DTD HTML Strict Level 1//EN//2.0",
    "-//IETF//DTD HTML 2.0 Strict Level 1//EN",
    "-//IETF//DTD HTML Strict Level 0//EN",
    "-//IETF//DTD HTML Strict Level 0//EN//2.0",
    "-//WebTechs//DTD Mozilla HTML//EN",
    "-//WebTechs//DTD Mozilla HTML 2.0//EN",
    "-//Netscape Comm. Corp.//DTD HTML//EN",
    "-//Netscape Comm. Corp.//DTD Strict HTML//EN",
    "-//Microsoft//DTD Internet Explorer 2.0 HTML//EN",
    "-//Microsoft//DTD Internet Explorer 2.0 HTML Strict//EN",
    "-//Microsoft//DTD Internet Explorer 2.0 Tables//EN",
    "-//Microsoft//DTD Internet Explorer 3.0 HTML//EN",
    "-//Microsoft//DTD Internet Explorer 3.0 HTML Strict//EN",
    "-//Microsoft//DTD Internet Explorer 3.0 Tables//EN",
    "-//Sun Microsystems Corp.//DTD HotJava HTML//EN",
    "-//Sun Microsystems Corp.//DTD HotJava Strict HTML//EN",
    "-//IETF//DTD HTML 2.1E//EN",
    "-//O'Reilly and Associates//DTD HTML Extended 1.0//EN",
    "-//O'Reilly and Associates//DTD HTML Extended Relaxed 1.0//EN",
    "-//O'Reilly and Associates//DTD HTML 2.0//EN",
    "-//SQ//DTD HTML 2.0 HoTMetaL + extensions//EN",
    "-//Spyglass//DTD HTML 2.0 Extended//EN",
    "+//Silmaril//DTD HTML Pro v0r11 19970101//EN",
    "-//W3C//DTD HTML Experimental 19960712//EN",
    "-//W3C//DTD HTML 3.2//EN",
    "-//W3C//DTD HTML 3.2 Final//EN",
    "-//W3C//DTD HTML 3.2 Draft//EN",
    "-//W3C//DTD HTML Experimental 970421//EN",
    "-//W3C//DTD HTML 3.2S Draft//EN",
    "-//W3C//DTD W3 HTML//EN",
    "-//Metrius//DTD Metrius Presentational//EN",
};

using DocumentTypeTest = ParserFixture;

// Each identifier is quirks whatever its letter case or system identifier, and only as a whole.
TEST_F(DocumentTypeTest, EveryQuirksIdentifierIsLooseAndOnlyWhole) {
    // Fatal, so a row lost or added by accident shows up at once instead of silently changing what
    // the loop covers.
    ASSERT_EQ(std::size(QuirksIdentifiers), 70u);
    for (const char* id : QuirksIdentifiers) {
        const QString identifier = QString::fromLatin1(id);
        SCOPED_TRACE(id);
        // A literal ends at its own quote, so an identifier with an apostrophe needs double
        // quotes: in single quotes "-//O'Reilly and Associates..." would be cut to "-//O".
        const QString quoted =
            identifier.contains(u'\'') ? u'"' + identifier + u'"' : u'\'' + identifier + u'\'';
        // Three spellings of the same identifier, as listed, in lower case and in upper case, show
        // that letter case plays no part in the match.
        for (const QString& written : {identifier, identifier.toLower(), identifier.toUpper()}) {
            const QString q = written.contains(u'\'') ? u'"' + written + u'"' : u'\'' + written + u'\'';
            EXPECT_EQ(Parse(QStringLiteral("<!DOCTYPE html PUBLIC ") + q + u'>').DocMode(),
                      DocumentMode::Loose)
                << written.toStdString();
        }
        // A system identifier leaves these loose. That is not so for HTML 4.01 Transitional, which
        // turns from loose to almost when one is added, as ModeCases shows.
        EXPECT_EQ(
            Parse(QStringLiteral("<!DOCTYPE html PUBLIC ") + quoted + QStringLiteral(" 'x.dtd'>")).DocMode(),
            DocumentMode::Loose);
        // The match is on equality, not on a prefix: "HTML" is loose but "HTMLx" is strict. No row
        // ends in x, so the longer text can't be another row by chance. Double quotes work for all
        // rows here, as none contains one.
        const QString longer = identifier + u'x';
        EXPECT_EQ(
            Parse(QStringLiteral("<!DOCTYPE html PUBLIC \"") + longer + QStringLiteral("\">")).DocMode(),
            DocumentMode::Strict);
        // An internal subset outweighs the identifier: the same text that was loose above is
        // strict once a bracketed part follows. ModeCases has the same check with an empty subset.
        EXPECT_EQ(
            Parse(QStringLiteral("<!DOCTYPE html PUBLIC ") + quoted + QStringLiteral(" [<!ELEMENT a ANY>]>"))
                .DocMode(),
            DocumentMode::Strict);
    }
}

// One declaration and the mode it must give; mode holds one of the DocumentMode values.
struct ModeCase {
    const char* name;
    const char16_t* input;
    uint8_t mode;
};

class ModeTable : public ParserFixture, public ::testing::WithParamInterface<ModeCase> {};

// The three predicates are checked against the same row as DocMode, so exactly one of them may be
// true for a page.
TEST_P(ModeTable, DecidesTheMode) {
    const ModeCase& row = GetParam();
    TDocumentProcessor& document = Parse(QString::fromUtf16(row.input));
    EXPECT_EQ(document.DocMode(), row.mode);
    EXPECT_EQ(document.IsDocModeStrict(), row.mode == DocumentMode::Strict);
    EXPECT_EQ(document.IsDocModeLoose(), row.mode == DocumentMode::Loose);
    EXPECT_EQ(document.IsDocModeAlmost(), row.mode == DocumentMode::Almost);
}

// Several rows work as pairs. HTML 4.01 Transitional is loose alone and almost with a system
// identifier, while XHTML 1.0 Transitional is almost even without one. The HTML 3.2 identifier is
// loose after PUBLIC, but after FOO it has no effect and the page is strict. In the last row the
// second doctype alone would be loose, so strict proves that the first one decides.
const ModeCase ModeCases[] = {
    {"NoDoctype", u"<p>x", DocumentMode::Loose},
    {"NameOnly", u"<!DOCTYPE html>", DocumentMode::Strict},
    {"Html401TransitionalWithoutSystem", u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
     DocumentMode::Loose},
    {"Html401TransitionalWithSystem",
     u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
     u"\"http://www.w3.org/TR/html4/loose.dtd\">",
     DocumentMode::Almost},
    {"Html401FramesetWithSystem", u"<!doctype html public '-//w3c//dtd html 4.01 frameset//en' 'f.dtd'>",
     DocumentMode::Almost},
    {"XhtmlTransitional", u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\">",
     DocumentMode::Almost},
    {"XhtmlFramesetWithSystem", u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Frameset//EN\" \"x\">",
     DocumentMode::Almost},
    {"XhtmlStrict", u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"x\">",
     DocumentMode::Strict},
    {"Html32LowerCase", u"<!doctype html public \"-//w3c//dtd html 3.2//en\">", DocumentMode::Loose},
    {"OtherKeywordIsNoIdentifier", u"<!DOCTYPE html FOO \"-//W3C//DTD HTML 3.2//EN\">", DocumentMode::Strict},
    {"SystemOnly", u"<!DOCTYPE html SYSTEM \"about:legacy-compat\">", DocumentMode::Strict},
    {"InternalSubsetIsStrict", u"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\" [ ]>",
     DocumentMode::Strict},
    {"FirstDoctypeDecides", u"<!DOCTYPE html><!DOCTYPE html PUBLIC \"HTML\">", DocumentMode::Strict},
};
INSTANTIATE_TEST_SUITE_P(Modes, ModeTable, ::testing::ValuesIn(ModeCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// Only the parser's caller can give a keyword other than PUBLIC and SYSTEM; it makes the mode loose
// unless an almost-standards identifier decided first.
TEST_F(DocumentTypeTest, OtherKeywordIsLooseAfterTheAlmostRules) {
    // Built directly, with no document, so that the keyword FOO reaches the decision; a FOO
    // declaration parsed from text ends up strict in ModeCases.
    TDocumentType other(nullptr, QStringLiteral("html"), QString(), QStringLiteral("FOO"),
                        QStringLiteral("-//W3C//DTD XHTML 1.0 Strict//EN"), QString(), true, false);
    // No parse runs here, so the test itself asks for the decision before it reads DocMode.
    other.SetDocMode();
    EXPECT_EQ(other.SubTypeType(), TDocumentType::SubTypeOther);
    EXPECT_EQ(other.DocMode(), DocumentMode::Loose);
    // Only the identifier differs from the node above. XHTML 1.0 Transitional gives almost and
    // XHTML 1.0 Strict gives loose, so the almost rules are applied before the keyword is looked
    // at.
    TDocumentType almost(nullptr, QStringLiteral("html"), QString(), QStringLiteral("FOO"),
                         QStringLiteral("-//W3C//DTD XHTML 1.0 Transitional//EN"), QString(), true, false);
    almost.SetDocMode();
    EXPECT_EQ(almost.DocMode(), DocumentMode::Almost);
}

// The name is stored in lower case, HTML as html, while the keyword keeps its spelling, "Public",
// and is still classed as SubTypePublic. Both identifiers come without their quotes and with their
// letter case unchanged.
TEST_F(DocumentTypeTest, KeepsTheDeclarationParts) {
    TDocumentProcessor& document = Parse(
        QStringLiteral("<!DOCTYPE HTML Public \"-//W3C//DTD HTML 4.01 Transitional//EN\" 'loose.dtd'><p>"));
    const TDocumentType* type = document.DocType();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->nodeName(), QStringLiteral("#document-type"));
    EXPECT_EQ(type->StoredNodeName(), QStringLiteral("html"));
    EXPECT_EQ(type->SubType(), QStringLiteral("Public"));
    EXPECT_EQ(type->SubTypeType(), TDocumentType::SubTypePublic);
    EXPECT_EQ(type->PublicId(), QStringLiteral("-//W3C//DTD HTML 4.01 Transitional//EN"));
    EXPECT_EQ(type->SystemId(), QStringLiteral("loose.dtd"));
    EXPECT_TRUE(type->HasPublicId());
    EXPECT_TRUE(type->HasSystemId());
    // The node has no parent and is not found by walking the tree; DocType() is the way to reach
    // it.
    EXPECT_EQ(type->parentNode(), nullptr);
    EXPECT_EQ(document.firstChild(), document.HTMLNode()); // never one of the document's children
}

// In the first doctype the double quote is plain content, because the literal was opened by a
// single one. In the second the '>' inside "p>q" cuts the public identifier to p, so 's' is not
// read as a system identifier.
TEST_F(DocumentTypeTest, LiteralsEndAtTheirQuoteOrAGreaterThan) {
    TDocumentProcessor& document =
        Parse(QStringLiteral("<!DOCTYPE html SYSTEM 'a\"b'><!DOCTYPE x PUBLIC \"p>q\" 's'>r"));
    EXPECT_EQ(document.DocType()->SystemId(), QStringLiteral("a\"b"));
    EXPECT_FALSE(document.DocType()->HasPublicId());
    ASSERT_EQ(document.LaterDocTypes().size(), 1u);
    EXPECT_EQ(document.LaterDocTypes()[0]->PublicId(), QStringLiteral("p"));
    // The declaration ends at the '>' that ended the literal; what follows is text of the page.
    EXPECT_EQ(DumpTree(*document.BODYNode()), QStringLiteral("\"q\" 's'>r\"\n"));
}

// The first doctype is DocType() and the others follow in source order from index 0: b, c, d, so
// index 2 is d.
TEST_F(DocumentTypeTest, EveryLaterDoctypeIsKept) {
    TDocumentProcessor& document = Parse(QStringLiteral("<!DOCTYPE a><!DOCTYPE b><!DOCTYPE c><!DOCTYPE d>x"));
    EXPECT_EQ(document.DocType()->StoredNodeName(), QStringLiteral("a"));
    ASSERT_EQ(document.LaterDocTypes().size(), 3u);
    EXPECT_EQ(document.LaterDocTypes()[2]->StoredNodeName(), QStringLiteral("d"));
}

// Each declaration, comment and processing instruction in the subset becomes a child of the
// doctype, in source order. The reference %pe; leaves no node, and the element name Doc is stored
// as doc. A conditional section holds its declarations as children, and those inside IGNORE are
// kept as well: the notation deep is in the tree.
TEST_F(DocumentTypeTest, InternalSubsetBecomesDeclarationNodes) {
    TDocumentProcessor& document =
        Parse(QStringLiteral("<!DOCTYPE doc [ <!ELEMENT Doc (a|b)*> %pe; <!ATTLIST doc id ID #IMPLIED>"
                             "<!ENTITY e SYSTEM 'e.txt'><!ENTITY % p PUBLIC 'pub' 'sys'><!ENTITY v 'value'>"
                             "<!-- note --><?pi data?>"
                             "<![ INCLUDE [ <!ENTITY inner 'x'> <![IGNORE[<!NOTATION deep SYSTEM 'd'>]]> ]]>"
                             "<!NOTATION n PUBLIC 'np'> ]>text"));
    const TDocumentType* type = document.DocType();
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->HasDocTypeInternalSubset());
    // Indentation shows depth, two spaces a level. Entities and notations print an empty text even
    // when they have a value or identifiers, so the identifiers are read from the nodes below.
    EXPECT_EQ(DumpTree(*type), QStringLiteral("#element doc \"(a|b)*\"\n"
                                              "#attribute-list doc \"id ID #IMPLIED\"\n"
                                              "#entity e \"\"\n"
                                              "#entity p \"\"\n"
                                              "#entity v \"\"\n"
                                              "<!-- note -->\n"
                                              "#processing-instruction pi \"data\"\n"
                                              "#conditional-section  \"\"\n"
                                              "  #entity inner \"\"\n"
                                              "  #conditional-section  \"\"\n"
                                              "    #notation deep \"\"\n"
                                              "#notation n \"\"\n"));
    // Entity e is the third child, after the element and the attribute list. The static_cast
    // checks nothing, so a declaration put before e in the text has to be matched by another step
    // here.
    const auto* e = static_cast<const TEntity*>(type->firstChild()->nextSibling()->nextSibling());
    EXPECT_EQ(e->systemId(), QStringLiteral("e.txt"));
    EXPECT_FALSE(e->systemId().isEmpty());
    const auto* p = static_cast<const TEntity*>(e->nextSibling());
    EXPECT_EQ(p->publicId(), QStringLiteral("pub"));
    EXPECT_EQ(p->systemId(), QStringLiteral("sys"));
    const auto* n = static_cast<const TNotation*>(type->lastChild());
    EXPECT_EQ(n->publicId(), QStringLiteral("np"));
    // The subset's closing "]>" ends the doctype, and only what follows it reaches the body.
    EXPECT_EQ(DumpTree(*document.BODYNode()), QStringLiteral("\"text\"\n"));
}

// A downloaded text whose code page a META may switch.
class FakeResource final : public TParseResource {
public:
    FakeResource(int32_t aCodePage, int32_t aCharSet) : FCodePage(aCodePage), FCharSet(aCharSet) {}
    [[nodiscard]] int32_t CodePage() const override { return FCodePage; }
    [[nodiscard]] int32_t CharSet() const override { return FCharSet; }
    // From here on CodePage() gives the new value, so a second parse sees the page already
    // switched; the count tells one switch from two.
    void SetCodePage(int32_t aCodePage) override {
        FCodePage = aCodePage;
        ++Switches;
    }
    [[nodiscard]] bool XHTMLMIMEType() const override { return Xhtml; }

    int Switches = 0;
    bool Xhtml = false;

private:
    int32_t FCodePage;
    int32_t FCharSet;
};

using CodePageTest = ParserFixture;

// The first parse starts at 1252, meets the META for KOI8-R, switches the resource and returns
// false. The second reads the same text with that code page already in use, returns true and
// leaves the count at 1.
TEST_F(CodePageTest, MetaStopsTheParseOnceAndTheReparseIgnoresIt) {
    const int32_t koi8 = CharSetList()->GetCodePageByName(u"koi8-r");
    // An unknown name would switch nothing, as a row of MetaCases shows, so the rest of the test
    // would have no meaning.
    ASSERT_NE(koi8, TCharSetList::Unknown);
    const QString page =
        QStringLiteral("<p>a<meta http-equiv=Content-Type content='text/html; charset=KOI8-R'><p>b");
    FakeResource resource(1252, TParseResource::NoCharSet);
    TDocumentProcessor document(ElementClasses());
    // The document is given a plain pointer to a local. The resource is declared first and so is
    // destroyed last, which keeps the pointer valid for the document's whole life.
    document.SetResource(&resource);
    EXPECT_FALSE(document.ParseString(page));
    EXPECT_EQ(resource.CodePage(), koi8);
    // Stopped at the META: no completion, nothing after it.
    EXPECT_EQ(document.HTMLNode(), nullptr);
    // The tree as it stood at the stop: the META is still inside the paragraph where it was
    // written, and the second paragraph is not there. After the full parse below it is found in
    // the head instead.
    EXPECT_EQ(DumpTree(document),
              QStringLiteral("<p>\n  \"a\"\n  <meta> http-equiv=\"Content-Type\" content=\"text/html; "
                             "charset=KOI8-R\"\n"));
    // The same document is used again, so it is reset before the second parse; the body then holds
    // a and b once each, with nothing left from the stopped parse.
    document.Reset();
    EXPECT_TRUE(document.ParseString(page));
    EXPECT_EQ(resource.Switches, 1);
    EXPECT_EQ(DumpTree(*document.BODYNode()), QStringLiteral("<p>\n  \"a\"\n<p>\n  \"b\"\n"));
    EXPECT_EQ(DumpTree(*document.HEADNode()).count(u"<meta>"), 1);
}

// charSet is what the resource reports before the parse, and switches tells whether the META must
// change the code page.
struct MetaCase {
    const char* name;
    const char16_t* input;
    int32_t charSet;
    bool switches;
};

class MetaTable : public ParserFixture, public ::testing::WithParamInterface<MetaCase> {};

// ParseString returns false when it stopped for a switch, hence the negation. Every row starts
// from code page 1252.
TEST_P(MetaTable, SwitchesOnlyAnUndeclaredDifferentCodePage) {
    const MetaCase& row = GetParam();
    FakeResource resource(1252, row.charSet);
    TDocumentProcessor document(ElementClasses());
    document.SetResource(&resource);
    EXPECT_EQ(document.ParseString(QString::fromUtf16(row.input)), !row.switches);
    EXPECT_EQ(resource.Switches, row.switches ? 1 : 0);
}

// The first row shows that blanks around the name and its letter case are ignored. In the second
// the two names disagree: had the charset attribute won, windows-1252 would equal the current page
// and nothing would switch, so the content parameter comes first. The last tag has no '>' before
// the text ends, and its charset has no effect.
const MetaCase MetaCases[] = {
    {"CharsetAttribute", u"<meta charset=' UTF-8 '>x", TParseResource::NoCharSet, true},
    {"ContentParameterFirst", u"<meta content='text/html;charset=utf-8' charset=windows-1252>x",
     TParseResource::NoCharSet, true},
    {"SameCodePage", u"<meta charset=windows-1252>x", TParseResource::NoCharSet, false},
    {"DeclaredByTheServer", u"<meta charset=utf-8>x", 5, false},
    {"UnknownCharset", u"<meta charset=no-such-set>x", TParseResource::NoCharSet, false},
    {"CutOffMeta", u"<meta charset=utf-8", TParseResource::NoCharSet, false},
};
INSTANTIATE_TEST_SUITE_P(Meta, MetaTable, ::testing::ValuesIn(MetaCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.name); });

// This identifier makes a page loose in ModeCases, so strict can only come from the media type the
// resource reports.
TEST_F(CodePageTest, XhtmlMediaTypeIsStrictWhateverTheDoctype) {
    FakeResource resource(65001, 5);
    resource.Xhtml = true;
    TDocumentProcessor document(ElementClasses());
    document.SetResource(&resource);
    EXPECT_TRUE(document.ParseString(QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\">x")));
    EXPECT_EQ(document.DocMode(), DocumentMode::Strict);
}

} // namespace
