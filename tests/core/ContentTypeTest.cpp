/*
 * Pins down how TContentType turns a MIME text into type and subtype numbers and texts, and how
 * later writes, predicates, default extensions, copies and extension lists follow from them. Most
 * tests build a value through Parsed, change it, and read numbers and texts back, often over a
 * table of named cases. The numbers come from global MIME lookup tables, which the fixtures hold
 * in a member so that they exist before any text is parsed. Numbers and texts are stored side by
 * side and can disagree, so many tests check both. The last group also asks the desktop's MIME
 * database, so its results partly depend on the machine.
 */
#include "core/ContentType.h"

#include <algorithm>
#include <array>
#include <map>
#include <ostream>
#include <string_view>

#include <QMimeDatabase>
#include <QMimeType>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/UITextSource.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/tables/NameTableNumbers.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/ScopedUITextSource.h"

using namespace Qt::StringLiterals;

namespace {

// Goes through SetAsString, which lowers ASCII letters and splits at the first slash. Tests that
// need upper-case text inside the value must use SetAllInfo instead. The lookup tables have to be
// in place before the call, or every non-empty text ends up as MimeUnknown.
TContentType Parsed(const char* aText) {
    TContentType type;
    type.SetAsString(QString::fromUtf8(aText));
    return type;
}

// ---- Reading a text ----

struct ParseCase {
    // Becomes part of the GoogleTest test name, so it must be unique within the table and hold
    // only ASCII letters, digits or underscores.
    const char* name;
    const char* text;
    // MimeNone stands for an empty text and MimeUnknown for a text that has no row. The same split
    // applies to subType, so "/png" gives MimeNone for the type and MimeUnknown for the subtype.
    int32_t type;
    int32_t subType;
    const char* typeStr;
    const char* subTypeStr;
    // Not always equal to the input: the slash is dropped when the subtype is empty, so "image/"
    // reads back as "image", while "/png" keeps its slash.
    const char* asString;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ParseCase& aCase, std::ostream* aStream) {
    *aStream << aCase.name;
}

const ParseCase kParseCases[] = {
    {"MixedCaseIsLowered", "Text/HTML", MimeTypeNumber::Text, TextSubtypeNumber::Html, "text", "html",
     "text/html"},
    {"ParametersStayInTheSubtype", "text/html; charset=utf-8", MimeTypeNumber::Text,
     TContentType::MimeUnknown, "text", "html; charset=utf-8", "text/html; charset=utf-8"},
    {"TypeAlone", "image", MimeTypeNumber::Image, TContentType::MimeNone, "image", "", "image"},
    {"TypeWithEmptySubtype", "image/", MimeTypeNumber::Image, TContentType::MimeNone, "image", "", "image"},
    {"SubtypeWithoutType", "/png", TContentType::MimeNone, TContentType::MimeUnknown, "", "png", "/png"},
    {"UnknownTypeAndSubtype", "foo/bar", TContentType::MimeUnknown, TContentType::MimeUnknown, "foo", "bar",
     "foo/bar"},
    {"Empty", "", TContentType::MimeNone, TContentType::MimeNone, "", "", ""},
    {"ExampleHasNoSubtypeTable", "example/foo", MimeTypeNumber::Example, TContentType::MimeUnknown, "example",
     "foo", "example/foo"},
    {"OnlyTheFirstSlashSplits", "text/plain/x", MimeTypeNumber::Text, TContentType::MimeUnknown, "text",
     "plain/x", "text/plain/x"},
    {"NothingIsTrimmed", " text/html", TContentType::MimeUnknown, TContentType::MimeUnknown, " text", "html",
     " text/html"},
    {"OnlyAsciiLettersAreLowered", "TEXT/\u00C9", MimeTypeNumber::Text, TContentType::MimeUnknown, "text",
     "\u00C9", "text/\u00C9"},
    {"SubtypeOfTheLastApplicationRow", "application/zip", MimeTypeNumber::Application,
     ApplicationSubtypeNumber::Zip, "application", "zip", "application/zip"},
    {"ApplicationRowOutOfOrdinalOrder", "application/XHTML+XML", MimeTypeNumber::Application,
     ApplicationSubtypeNumber::XhtmlXml, "application", "xhtml+xml", "application/xhtml+xml"},
    {"AudioRowOutOfOrdinalOrder", "audio/L16", MimeTypeNumber::Audio, AudioSubtypeNumber::L16, "audio", "l16",
     "audio/l16"},
    {"SameSubtypeNameUnderAnotherType", "video/mp4", MimeTypeNumber::Video, VideoSubtypeNumber::Mp4, "video",
     "mp4", "video/mp4"},
};

class ContentTypeParse : public testing::TestWithParam<ParseCase> {
protected:
    // GoogleTest builds a new fixture for each test, so as a member this is ready before the test
    // body runs and is destroyed after it.
    TScopedLookupLists FTables {TScopedLookupLists::TTables::MimeTypes};
};

// AsString alone would not show where the split fell: "text/plain/x" would read back the same if
// it were cut at the last slash. That is why both part texts are compared as well.
TEST_P(ContentTypeParse, GivesNumbersAndTexts) {
    const ParseCase& c = GetParam();
    const TContentType type = Parsed(c.text);
    EXPECT_EQ(type.MimeType(), c.type);
    EXPECT_EQ(type.MimeSubType(), c.subType);
    EXPECT_EQ(type.MimeTypeStr(), QString::fromUtf8(c.typeStr));
    EXPECT_EQ(type.MimeSubTypeStr(), QString::fromUtf8(c.subTypeStr));
    EXPECT_EQ(type.AsString(), QString::fromUtf8(c.asString));
}

// The lambda replaces the default numeric suffix with the case name, so a single row can be picked
// with a test filter.
INSTANTIATE_TEST_SUITE_P(Texts, ContentTypeParse, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<ParseCase>& aInfo) { return aInfo.param.name; });

// ---- Writing numbers and all at once ----

class ContentTypeSetters : public testing::Test {
protected:
    TScopedLookupLists FTables {TScopedLookupLists::TTables::MimeTypes};
};

// A default-constructed value counts as "none given", not as "unknown", and both numbers agree
// with the empty text.
TEST_F(ContentTypeSetters, FreshValueHasNoType) {
    const TContentType type;
    EXPECT_EQ(type.MimeType(), TContentType::MimeNone);
    EXPECT_EQ(type.MimeSubType(), TContentType::MimeNone);
    EXPECT_TRUE(type.AsString().isEmpty());
}

// Starts from "image/png" so that both numbers and both texts hold something that Initialize has
// to clear.
TEST_F(ContentTypeSetters, InitializeForgetsEverything) {
    TContentType type = Parsed("image/png");
    type.Initialize();
    EXPECT_EQ(type.MimeType(), TContentType::MimeNone);
    EXPECT_EQ(type.MimeSubType(), TContentType::MimeNone);
    EXPECT_TRUE(type.MimeTypeStr().isEmpty());
    EXPECT_TRUE(type.MimeSubTypeStr().isEmpty());
}

// "text/png" has no row among the text subtypes, so its number is MimeUnknown while the text "png"
// is kept. Writing the Image number replaces the type text and looks the kept "png" up in the
// image table, which now finds Png.
TEST_F(ContentTypeSetters, NewTypeLooksTheSubtypeUpAgain) {
    TContentType type = Parsed("text/png");
    // An ASSERT, because the lookup below proves nothing if the subtype was already known before
    // the type changed.
    ASSERT_EQ(type.MimeSubType(), TContentType::MimeUnknown);
    type.SetMimeType(MimeTypeNumber::Image);
    EXPECT_EQ(type.MimeTypeStr(), u"image"_s);
    EXPECT_EQ(type.MimeSubType(), ImageSubtypeNumber::Png);
    EXPECT_EQ(type.AsString(), u"image/png"_s);

    // A type without a row has no text and no subtype table.
    type.SetMimeType(42);
    EXPECT_TRUE(type.MimeTypeStr().isEmpty());
    EXPECT_EQ(type.MimeSubType(), TContentType::MimeUnknown);
    // The subtype text outlives a type without a table, and it is this text that a change of type
    // looks up.
    EXPECT_EQ(type.MimeSubTypeStr(), u"png"_s);
}

// Writing the number that is already set must not refresh the texts. A fresh lookup would turn
// "Text" into the table's "text" and lose the spelling given to SetAllInfo.
TEST_F(ContentTypeSetters, WritingTheCurrentTypeChangesNothing) {
    TContentType type;
    type.SetAllInfo(u"Text"_s, u"PLAIN"_s, MimeTypeNumber::Text, TextSubtypeNumber::Plain);
    type.SetMimeType(MimeTypeNumber::Text);
    EXPECT_EQ(type.MimeTypeStr(), u"Text"_s);
    EXPECT_EQ(type.MimeSubTypeStr(), u"PLAIN"_s);
}

TEST_F(ContentTypeSetters, SubtypeNumbers) {
    struct Case {
        const char* name;
        const char* text;
        // Serves as both the number written and the number expected back, since SetMimeSubType
        // stores it even when no row matches.
        int32_t subType;
        const char* subTypeStr;
    };
    // The number decides what happens to the text. On "image/png", Jpeg brings the row's name
    // "jpeg", MimeUnknown leaves "png", and 57, which has no row, leaves the number 57 with an
    // empty text. Under "example", which has no subtype table, 3 is stored and "foo" stays.
    // MimeNone empties the text with or without a table.
    const Case cases[] = {
        {"RowTakesItsName", "image/png", ImageSubtypeNumber::Jpeg, "jpeg"},
        {"UnknownKeepsTheText", "image/png", TContentType::MimeUnknown, "png"},
        {"NoneEmptiesTheText", "image/png", TContentType::MimeNone, ""},
        {"BeyondTheTableGivesNoText", "image/png", 57, ""},
        {"TypeWithoutTableKeepsTheText", "example/foo", 3, "foo"},
        {"NoneEmptiesTheTextWithoutTable", "/png", TContentType::MimeNone, ""},
    };
    for (const Case& c : cases) {
        // All cases share the same two checks, so the trace is what tells which row failed.
        SCOPED_TRACE(c.name);
        TContentType type = Parsed(c.text);
        type.SetMimeSubType(c.subType);
        EXPECT_EQ(type.MimeSubType(), c.subType);
        EXPECT_EQ(type.MimeSubTypeStr(), QString::fromUtf8(c.subTypeStr));
    }
}

// Clearing the subtype must remove its text too. If "png" were left behind, writing the Image
// number would look it up again and the value would become "image/png" instead of "image".
TEST_F(ContentTypeSetters, ClearedSubtypeDoesNotComeBackWithAType) {
    TContentType type = Parsed("/png");
    type.SetMimeSubType(TContentType::MimeNone);
    type.SetMimeType(MimeTypeNumber::Image);
    EXPECT_EQ(type.MimeSubType(), TContentType::MimeNone);
    EXPECT_EQ(type.AsString(), u"image"_s);
}

TEST_F(ContentTypeSetters, SetAllInfo) {
    struct Case {
        const char* name;
        // Parsed into the value before the call, so that a text left over from earlier can be told
        // apart from one that SetAllInfo wrote.
        const char* before;
        const char* typeStr;
        const char* subTypeStr;
        int32_t type;
        int32_t subType;
        const char* expectedTypeStr;
        const char* expectedSubTypeStr;
    };
    // A given text wins over the table; an empty one is filled from the row of its number. With
    // "image/png" before, empty texts and MimeUnknown numbers leave both texts empty. With Example
    // and 5 the type text becomes "example", but with no subtype table to read from, the old "png"
    // stays although an empty text was passed.
    const Case cases[] = {
        {"EmptyTextsTakeTheTableNames", "", "", "", MimeTypeNumber::Text, TextSubtypeNumber::Plain, "text",
         "plain"},
        {"GivenTextIsKeptAsItIs", "", "Text", "", MimeTypeNumber::Text, TextSubtypeNumber::Plain, "Text",
         "plain"},
        {"UnknownNumbersKeepEmptyTexts", "image/png", "", "", TContentType::MimeUnknown,
         TContentType::MimeUnknown, "", ""},
        {"NoneNumbersKeepGivenTexts", "", "odd", "text", TContentType::MimeNone, TContentType::MimeNone,
         "odd", "text"},
        {"TypeWithoutTableLeavesTheSubtypeText", "image/png", "", "", MimeTypeNumber::Example, 5, "example",
         "png"},
        {"SubtypeNameFromTheNewType", "text/plain", "", "", MimeTypeNumber::Image, ImageSubtypeNumber::Png,
         "image", "png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new value for each row, so that no row sees the texts left by the one before it.
        TContentType type = Parsed(c.before);
        type.SetAllInfo(QString::fromUtf8(c.typeStr), QString::fromUtf8(c.subTypeStr), c.type, c.subType);
        EXPECT_EQ(type.MimeType(), c.type);
        EXPECT_EQ(type.MimeSubType(), c.subType);
        EXPECT_EQ(type.MimeTypeStr(), QString::fromUtf8(c.expectedTypeStr));
        EXPECT_EQ(type.MimeSubTypeStr(), QString::fromUtf8(c.expectedSubTypeStr));
    }
}

// Uses no fixture, since a fixture would set the tables up.
TEST(ContentTypeWithoutTables, TextsCountAsUnknown) {
    // Frees the lists explicitly, so the result does not rest on what ran earlier in the same
    // process.
    FreeGlobalLookupLists();
    const TContentType type = Parsed("text/html");
    EXPECT_EQ(type.MimeType(), TContentType::MimeUnknown);
    EXPECT_EQ(type.MimeSubType(), TContentType::MimeUnknown);
    // The texts do not depend on the tables; only the numbers do.
    EXPECT_EQ(type.AsString(), u"text/html"_s);
    // An empty text is recognised without a lookup, so it stays MimeNone even when there are no
    // tables.
    EXPECT_EQ(Parsed("").MimeType(), TContentType::MimeNone);
}

// ---- Predicates ----

using Predicate = bool (TContentType::*)() const;

// Pairs a member function with the name under which PredicateCase::holding refers to it.
struct NamedPredicate {
    const char* name;
    Predicate predicate;
};

// Add a new predicate here to have it checked against every row. Names in PredicateCase::holding
// must be spelled exactly as here: a misspelt one matches nothing, so the predicate it was meant
// for is expected to be false and the row fails.
const NamedPredicate kPredicates[] = {
    {"None", &TContentType::NoneMIMEType},
    {"Image", &TContentType::ImageMIMEType},
    {"JPEG", &TContentType::JPEGMIMEType},
    {"PNG", &TContentType::PNGMIMEType},
    {"GIF", &TContentType::GIFMIMEType},
    {"WEBP", &TContentType::WEBPMIMEType},
    {"BMP", &TContentType::BMPMIMEType},
    {"ICO", &TContentType::ICOMIMEType},
    {"vCard", &TContentType::vCardMIMEType},
    {"RFC822", &TContentType::RFC822MIMEType},
    {"OctetStream", &TContentType::OctetStreamMIMEType},
    {"RSSFeed", &TContentType::RSSFeedMIMEType},
    {"RDFFeed", &TContentType::RDFFeedMIMEType},
    {"AtomFeed", &TContentType::AtomFeedMIMEType},
    {"Feed", &TContentType::FeedMIMEType},
    {"JSON", &TContentType::JSONMIMEType},
    {"PDF", &TContentType::PDFMIMEType},
    {"URL", &TContentType::URLMIMEType},
    {"HTML", &TContentType::HTMLMIMEType},
    {"XHTML", &TContentType::XHTMLMIMEType},
    {"XML", &TContentType::XMLMIMEType},
    {"Style", &TContentType::StyleMIMEType},
    {"PlainText", &TContentType::PlainTextMIMEType},
    {"M3UPlaylist", &TContentType::M3UPlaylistMIMEType},
    {"PLSPlaylist", &TContentType::PLSPlaylistMIMEType},
    {"XSPFPlaylist", &TContentType::XSPFPlaylistMIMEType},
    {"WPLPlaylist", &TContentType::WPLPlaylistMIMEType},
    {"Playlist", &TContentType::PlaylistMIMEType},
    {"Audio", &TContentType::AudioMIMEType},
    {"RichTextFormat", &TContentType::RichTextFormatMIMEType},
    {"DeliveryStatus", &TContentType::DeliveryStatusMIMEType},
    {"Javascript", &TContentType::JavascriptMIMEType},
    {"Application", &TContentType::ApplicationMIMEType},
    {"Example", &TContentType::ExampleMIMEType},
    {"Message", &TContentType::MessageMIMEType},
    {"Model", &TContentType::ModelMIMEType},
    {"Multipart", &TContentType::MultipartMIMEType},
    {"Text", &TContentType::TextMIMEType},
    {"Video", &TContentType::VideoMIMEType},
};

// Every predicate is checked on every row: the listed ones must hold, all others must not.
struct PredicateCase {
    const char* name;
    const char* text;
    // Three places are enough for the present rows; a type on which four predicates hold needs a
    // larger array. An empty initialiser sets all places to null, which means that no predicate
    // may hold.
    std::array<const char*, 3> holding; // unused places stay null
};

void PrintTo(const PredicateCase& aCase, std::ostream* aStream) {
    *aStream << aCase.name;
}

// Predicates overlap and do not simply follow the main type. "application/rss+xml" satisfies
// Application, RSSFeed and the wider Feed, "application/ogg" counts as Audio too, and
// "application/ico" and "text/ico" count as Image. An unknown subtype is enough for the main
// type's own predicate, as "audio/x-nothing" shows, but a type without any subtype, such as
// "image", satisfies none.
const PredicateCase kPredicateCases[] = {
    {"NothingGiven", "", {"None", "XHTML", "XML"}},
    {"TypeOnly", "image", {}},
    {"UnknownType", "foo/bar", {}},
    {"Jpeg", "image/jpeg", {"Image", "JPEG"}},
    {"Jpg", "image/jpg", {"Image", "JPEG"}},
    {"Png", "image/png", {"Image", "PNG"}},
    {"Gif", "image/gif", {"Image", "GIF"}},
    {"WebpIsNoImage", "image/webp", {"WEBP"}},
    {"MsBmp", "image/x-ms-bmp", {"Image", "BMP"}},
    {"XBitmap", "image/x-xbitmap", {"Image", "BMP"}},
    {"BitmapAsApplication", "application/x-win-bitmap", {"Application", "Image", "BMP"}},
    {"VndIcon", "image/vnd.microsoft.icon", {"Image", "ICO"}},
    {"IcoAsApplication", "application/ico", {"Application", "Image", "ICO"}},
    {"IcoAsText", "text/ico", {"Text", "Image", "ICO"}},
    {"VCard", "text/x-vcard", {"Text", "vCard"}},
    {"Directory", "text/directory", {"Text", "vCard"}},
    {"Rfc822", "message/rfc822", {"Message", "RFC822"}},
    {"DeliveryStatus", "message/delivery-status", {"Message", "DeliveryStatus"}},
    {"OctetStream", "application/octet-stream", {"Application", "OctetStream"}},
    {"Rss", "application/rss+xml", {"Application", "RSSFeed", "Feed"}},
    {"Rdf", "application/rdf+xml", {"Application", "RDFFeed", "Feed"}},
    {"Atom", "application/atom+xml", {"Application", "AtomFeed", "Feed"}},
    {"JsonAsText", "text/json", {"Text", "JSON"}},
    {"JsonAsApplication", "application/json", {"Application", "JSON"}},
    {"TextJavascript", "text/javascript", {"Text", "JSON", "Javascript"}},
    {"ApplicationJavascript", "application/javascript", {"Application", "Javascript"}},
    {"ApplicationXJavascript", "application/x-javascript", {"Application", "Javascript"}},
    {"Pdf", "application/pdf", {"Application", "PDF"}},
    {"Url", "text/url", {"Text", "URL"}},
    {"Html", "text/html", {"Text", "HTML"}},
    {"Xhtml", "application/xhtml+xml", {"Application", "HTML", "XHTML"}},
    {"ApplicationXml", "application/xml", {"Application", "XML"}},
    {"TextXml", "text/xml", {"Text", "XML"}},
    {"Css", "text/css", {"Text", "Style"}},
    {"Plain", "text/plain", {"Text", "PlainText"}},
    {"M3UAsAudio", "audio/x-mpegurl", {"Audio", "M3UPlaylist", "Playlist"}},
    {"M3UAsApplication", "application/x-mpegurl", {"Application", "M3UPlaylist", "Playlist"}},
    {"PlsAsAudio", "audio/x-scpls", {"Audio", "PLSPlaylist", "Playlist"}},
    {"PlsAsApplication", "application/pls+xml", {"Application", "PLSPlaylist", "Playlist"}},
    {"Xspf", "application/xspf+xml", {"Application", "XSPFPlaylist", "Playlist"}},
    {"Wpl", "application/vnd.ms-wpl", {"Application", "WPLPlaylist", "Playlist"}},
    {"AnyAudio", "audio/mpeg", {"Audio"}},
    {"UnknownAudio", "audio/x-nothing", {"Audio"}},
    {"OggApplication", "application/ogg", {"Application", "Audio"}},
    {"RtfAsApplication", "application/rtf", {"Application", "RichTextFormat"}},
    {"RtfAsText", "text/rtf", {"Text", "RichTextFormat"}},
    {"Example", "example/foo", {"Example"}},
    {"Model", "model/vrml", {"Model"}},
    {"Multipart", "multipart/mixed", {"Multipart"}},
    {"Video", "video/mp4", {"Video"}},
};

class ContentTypePredicates : public testing::TestWithParam<PredicateCase> {
protected:
    TScopedLookupLists FTables {TScopedLookupLists::TTables::MimeTypes};
};

// Checking the predicates that must not hold is the stronger half: a rule that grows too wide
// fails on the rows of other types, even if nobody wrote a case for it.
TEST_P(ContentTypePredicates, ExactlyTheListedOnesHold) {
    const PredicateCase& c = GetParam();
    const TContentType type = Parsed(c.text);
    for (const NamedPredicate& p : kPredicates) {
        // The null test has to come first, because building a string_view from a null pointer is
        // undefined. The string_view is needed since comparing two const char* with == would
        // compare addresses, not characters.
        const bool listed = std::any_of(c.holding.begin(), c.holding.end(), [&p](const char* aName) {
            return aName != nullptr && std::string_view(aName) == p.name;
        });
        // The inner parentheses are required, as a call binds tighter than the .* operator. The
        // name is streamed because every predicate is checked on this one line.
        EXPECT_EQ((type.*p.predicate)(), listed) << p.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Types, ContentTypePredicates, testing::ValuesIn(kPredicateCases),
                         [](const testing::TestParamInfo<PredicateCase>& aInfo) { return aInfo.param.name; });

TEST_F(ContentTypeSetters, TextRulesOfPredicatesHeedCase) {
    // Texts kept by SetAllInfo are not lowered, and these rules compare them exactly.
    TContentType type;
    // The subtype number is MimeUnknown, so only the text can decide. Parsing "application/ICO"
    // would lower it to "ico", for which the predicate holds; SetAllInfo keeps "ICO", for which it
    // does not.
    type.SetAllInfo(u"application"_s, u"ICO"_s, MimeTypeNumber::Application, TContentType::MimeUnknown);
    EXPECT_FALSE(type.ICOMIMEType());
    type.SetAllInfo(u"application"_s, u"X-BMP"_s, MimeTypeNumber::Application, TContentType::MimeUnknown);
    EXPECT_FALSE(type.BMPMIMEType());
    type.SetAllInfo(u"text"_s, u"JSON"_s, MimeTypeNumber::Text, TContentType::MimeUnknown);
    EXPECT_FALSE(type.JSONMIMEType());
    // The json rule looks at the text whatever the number says.
    type.SetAllInfo(u"text"_s, u"json"_s, MimeTypeNumber::Text, TextSubtypeNumber::Plain);
    // The number here says Plain, which on its own would not make the value JSON, so a true result
    // can only come from the text "json".
    EXPECT_TRUE(type.JSONMIMEType());
}

// ---- Default extensions ----

struct ExtensionCase {
    const char* text;
    // Lower case and with its leading dot, the form in which DefaultExtension returns it. An empty
    // string means that the type has none.
    const char* extension;
};

// Every pair the extension rules name, written as names, so a wrong row number shows.
const ExtensionCase kNamedExtensions[] = {
    {"application/andrew-inset", ".ez"},
    {"application/javascript", ".js"},
    {"application/x-javascript", ".js"},
    {"application/mac-binhex40", ".hqx"},
    {"application/mathml+xml", ".mathml"},
    {"application/msword", ".doc"},
    {"application/oda", ".oda"},
    {"application/ogg", ".ogg"},
    {"application/pdf", ".pdf"},
    {"application/pkcs10", ".p10"},
    {"application/postscript", ".ps"},
    {"application/rdf+xml", ".rdf"},
    {"application/rtf", ".rtf"},
    {"application/set-payment-initiation", ".setpay"},
    {"application/set-registration-initiation", ".setreg"},
    {"application/smil", ".smil"},
    {"application/srgs", ".gram"},
    {"application/srgs+xml", ".grxml"},
    {"application/vnd.mif", ".mif"},
    {"application/vnd.mozilla.xul+xml", ".xul"},
    {"application/vnd.ms-excel", ".xls"},
    {"application/vnd.ms-powerpoint", ".ppt"},
    {"application/vnd.ms-project", ".mpp"},
    {"application/vnd.ms-works", ".wks"},
    {"application/vnd.wap.wbxml", ".wbxml"},
    {"application/vnd.wap.wmlc", ".wmlc"},
    {"application/vnd.wap.wmlscriptc", ".wmlsc"},
    {"application/voicexml+xml", ".vxml"},
    {"application/x-compress", ".z"},
    {"application/x-gtar", ".gtar"},
    {"application/x-gzip", ".gz"},
    {"application/x-mpegurl", ".m3u"},
    {"application/x-msaccess", ".mdb"},
    {"application/x-mscardfile", ".crd"},
    {"application/x-msclip", ".clp"},
    {"application/x-msdownload", ".dll"},
    {"application/x-msmediaview", ".mvb"},
    {"application/x-msmetafile", ".wmf"},
    {"application/x-msmoney", ".mny"},
    {"application/x-mspublisher", ".pub"},
    {"application/x-msschedule", ".scd"},
    {"application/x-msterminal", ".trm"},
    {"application/x-mswrite", ".wri"},
    {"application/x-pkcs12", ".p12"},
    {"application/x-rar", ".rar"},
    {"application/x-rar-compressed", ".rar"},
    {"application/x-shockwave-flash", ".swf"},
    {"application/x-stuffit", ".sit"},
    {"application/x-tar", ".tar"},
    {"application/x-x509-ca-cert", ".cer"},
    {"application/x-zip-compressed", ".zip"},
    {"application/xhtml+xml", ".xhtml"},
    {"application/xml", ".xml"},
    {"application/xslt+xml", ".xslt"},
    {"application/xspf+xml", ".xspf"},
    {"audio/basic", ".au"},
    {"audio/mpeg", ".mp3"},
    {"audio/ogg", ".oga"},
    {"audio/x-aiff", ".aif"},
    {"audio/x-flac", ".flac"},
    {"audio/x-matroska", ".mka"},
    {"audio/x-ms-wma", ".wma"},
    {"audio/x-pn-realaudio", ".ra"},
    {"audio/x-pn-realaudio-plugin", ".rpm"},
    {"audio/x-scpls", ".pls"},
    {"audio/x-wav", ".wav"},
    {"image/bmp", ".bmp"},
    {"image/ms-bmp", ".bmp"},
    {"image/x-bitmap", ".bmp"},
    {"image/x-bmp", ".bmp"},
    {"image/x-ms-bmp", ".bmp"},
    {"image/x-win-bitmap", ".bmp"},
    {"image/x-windows-bmp", ".bmp"},
    {"image/x-xbitmap", ".bmp"},
    {"image/cgm", ".cgm"},
    {"image/gif", ".gif"},
    {"image/ico", ".ico"},
    {"image/icon", ".ico"},
    {"image/vnd.microsoft.icon", ".ico"},
    {"image/x-icon", ".ico"},
    {"image/ief", ".ief"},
    {"image/jpeg", ".jpg"},
    {"image/jpg", ".jpg"},
    {"image/png", ".png"},
    {"image/svg+xml", ".svg"},
    {"image/tiff", ".tiff"},
    {"image/vnd.djvu", ".djv"},
    {"image/vnd.wap.wbmp", ".wbmp"},
    {"image/webp", ".webp"},
    {"message/delivery-status", ".txt"},
    {"message/rfc822", ".eml"},
    {"text/calendar", ".ics"},
    {"text/css", ".css"},
    {"text/csv", ".csv"},
    {"text/html", ".htm"},
    {"text/ico", ".ico"},
    {"text/javascript", ".js"},
    {"text/plain", ".txt"},
    {"text/richtext", ".rtx"},
    {"text/sgml", ".sgml"},
    {"text/tab-separated-values", ".tsv"},
    {"text/url", ".url"},
    {"text/vcard", ".vcf"},
    {"text/vnd.wap.wml", ".wml"},
    {"text/vnd.wap.wmlscript", ".wmls"},
    {"text/x-opml", ".opml"},
    {"video/mp2t", ".ts"},
    {"video/mp4", ".mp4"},
    {"video/mpeg", ".mpg"},
    {"video/ogg", ".ogv"},
    {"video/quicktime", ".mov"},
    {"video/vnd.mpegurl", ".mxu"},
    {"video/webm", ".webm"},
    {"video/x-divx", ".divx"},
    {"video/x-flv", ".flv"},
    {"video/x-matroska", ".mkv"},
    {"video/x-ms-asf", ".asf"},
    {"video/x-msvideo", ".avi"},
    {"application/bmp", ".bmp"},
    {"application/x-bmp", ".bmp"},
    {"application/x-win-bitmap", ".bmp"},
    {"application/ico", ".ico"},
    {"application/internet-property-stream", ".acx"},
    {"application/olescript", ".axs"},
    {"application/x-bcpio", ".bcpio"},
    {"application/vnd.ms-pkiseccat", ".cat"},
    {"application/x-cdf", ".cdf"},
    {"application/x-netcdf", ".cdf"},
    {"application/x-cpio", ".cpio"},
    {"application/mac-compactpro", ".cpt"},
    {"application/x-pkcs7-crl", ".crl"},
    {"application/x-csh", ".csh"},
    {"application/x-director", ".dir"},
    {"application/x-dvi", ".dvi"},
    {"application/envoy", ".evy"},
    {"application/fractals", ".fif"},
    {"application/x-hdf", ".hdf"},
    {"application/winhlp", ".hlp"},
    {"application/hta", ".hta"},
    {"application/x-iphone", ".iii"},
    {"application/x-internet-signup", ".ins"},
    {"application/x-latex", ".latex"},
    {"application/x-troff-man", ".man"},
    {"application/x-troff-me", ".me"},
    {"application/x-troff-ms", ".ms"},
    {"application/vnd.ms-outlook", ".msg"},
    {"application/x-pkcs7-certificates", ".p7b"},
    {"application/x-pkcs7-mime", ".p7c"},
    {"application/x-pkcs7-certreqresp", ".p7r"},
    {"application/x-pkcs7-signature", ".p7s"},
    {"application/x-chess-pgn", ".pgn"},
    {"application/x-httpd-php", ".php"},
    {"application/x-httpd-php-source", ".phps"},
    {"application/ynd.ms-pkipko", ".pko"},
    {"application/x-perfmon", ".pma"},
    {"application/vnd.openxmlformats-officedocument.presentationml.presentation", ".pptx"},
    {"application/pics-rules", ".prf"},
    {"application/x-troff", ".roff"},
    {"application/x-sh", ".sh"},
    {"application/x-shar", ".shar"},
    {"application/x-koan", ".skd"},
    {"application/x-futuresplash", ".spl"},
    {"application/x-wais-source", ".src"},
    {"application/vnd.ms-pkicertstore", ".sst"},
    {"application/vnd.ms-pkistl", ".stl"},
    {"application/x-sv4cpio", ".sv4cpio"},
    {"application/x-sv4crc", ".sv4crc"},
    {"application/x-tcl", ".tcl"},
    {"application/x-tex", ".tex"},
    {"application/x-texinfo", ".texinfo"},
    {"application/x-compressed", ".tgz"},
    {"application/x-ustar", ".ustar"},
    {"application/x-cdlink", ".vcd"},
    {"audio/flac", ".flac"},
    {"audio/midi", ".midi"},
    {"audio/mid", ".mid"},
    {"audio/x-ms-wmv", ".wmv"},
    {"image/x-cmx", ".cmx"},
    {"image/cis-cod", ".cod"},
    {"image/pipeg", ".jfif"},
    {"image/x-portable-bitmap", ".pbm"},
    {"image/x-portable-graymap", ".pgm"},
    {"image/x-portable-anymap", ".pnm"},
    {"image/x-portable-pixmap", ".ppm"},
    {"image/x-cmu-raster", ".ras"},
    {"image/x-rgb", ".rgb"},
    {"image/x-xpixmap", ".xpm"},
    {"image/x-xwindowdump", ".xwd"},
    {"image/heif", ".heif"},
    {"image/heic", ".heic"},
    {"text/h323", ".323"},
    {"text/x-setext", ".etx"},
    {"text/x-component", ".htc"},
    {"text/webviewhtml", ".htt"},
    {"text/scriptlet", ".sct"},
    {"text/iuls", ".uls"},
    {"video/x-la-asf", ".lsf"},
    {"video/x-sgi-movie", ".movie"},
    {"video/x-m4v", ".m4v"},
    {"video/ogv", ".ogv"},
    {"video/flv", ".flv"},
};

// The mapping runs one way only: "image/jpeg" and "image/jpg" both give ".jpg", and many bitmap
// names share ".bmp", so a type cannot be recovered from its extension with this table.
TEST_F(ContentTypeSetters, EveryNamedTypeHasItsExtension) {
    for (const ExtensionCase& c : kNamedExtensions) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parsed(c.text).DefaultExtension(), QString::fromUtf8(c.extension));
    }
}

// Covers lookups that find nothing and lookups that must ignore case. For "audio/png" the name
// belongs to another type and is not borrowed from it, so the result is empty rather than ".png".
TEST_F(ContentTypeSetters, DefaultExtensionEdges) {
    const struct {
        const char* name;
        const char* text;
        const char* extension;
    } cases[] = {
        {"UpperCaseTableName", "application/X-TAR", ".tar"},
        {"UpperCaseUnknownName", "image/HEIC", ".heic"},
        {"RowWithoutExtension", "video/x-ms-wmv", ""},
        {"UnknownNameWithoutExtension", "image/x-nothing", ""},
        {"ModelHasNone", "model/vrml", ""},
        {"ExampleHasNone", "example/png", ""},
        {"MultipartHasNone", "multipart/mixed", ""},
        {"UnknownTypeHasNone", "foo/png", ""},
        {"NoSubtype", "image", ""},
        {"Nothing", "", ""},
        {"NameOfAnotherTypeIsNotTaken", "audio/png", ""},
        // Listed as an unknown name, yet the application table holds it.
        {"XmlDtdHasARow", "application/xml-dtd", ".dtd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsed lowers the text first, so the upper-case rows here show only that the whole path
        // from text to extension ignores case.
        EXPECT_EQ(Parsed(c.text).DefaultExtension(), QString::fromUtf8(c.extension));
    }
    TContentType kept;
    // SetAllInfo keeps "X-CMX" in upper case and the number is MimeUnknown, so the extension has
    // to be found by the text itself. This is the one case here in which the name rule meets
    // upper-case letters directly.
    kept.SetAllInfo(u"image"_s, u"X-CMX"_s, MimeTypeNumber::Image, TContentType::MimeUnknown);
    EXPECT_EQ(kept.DefaultExtension(), u".cmx"_s);
}

// ---- Copies and actions ----

TEST_F(ContentTypeSetters, Copies) {
    // Two sources are needed: one carries an action number beside its type, the other is a plain
    // content type with no action to give.
    TContentTypeAction action;
    action.SetAsString(u"audio/mpeg"_s);
    action.SetAction(3);
    TContentType plain;
    // Mixed case and a subtype without a row make the copy visible as a copy of the fields.
    // Passing the value through AsString and SetAsString would lower "Text" to "text".
    plain.SetAllInfo(u"Text"_s, u"x-odd"_s, MimeTypeNumber::Text, TContentType::MimeUnknown);

    TContentType toPlain = Parsed("image/png");
    // A null source is reported with false and leaves the target as it was, which the next line
    // checks against the earlier "image/png".
    EXPECT_FALSE(toPlain.CopyFromContentType(nullptr));
    EXPECT_EQ(toPlain.AsString(), u"image/png"_s);
    EXPECT_TRUE(toPlain.CopyFromContentType(&plain));
    EXPECT_EQ(toPlain.MimeTypeStr(), u"Text"_s);
    EXPECT_EQ(toPlain.MimeSubTypeStr(), u"x-odd"_s);
    EXPECT_EQ(toPlain.MimeType(), MimeTypeNumber::Text);
    EXPECT_EQ(toPlain.MimeSubType(), TContentType::MimeUnknown);
    // A TContentTypeAction is accepted as a source for a plain value; its type is taken over and
    // the copy counts as complete.
    EXPECT_TRUE(toPlain.CopyFromContentType(&action));
    EXPECT_EQ(toPlain.AsString(), u"audio/mpeg"_s);

    TContentTypeAction toAction;
    // Sets a value other than the default 0, so that an action left alone differs from one that
    // was reset.
    toAction.SetAction(1);
    EXPECT_FALSE(toAction.CopyFromContentType(nullptr));
    EXPECT_TRUE(toAction.NoneMIMEType());
    // From a plain content type the type is copied but the action is not, and that is reported.
    EXPECT_FALSE(toAction.CopyFromContentType(&plain));
    // Here false does not mean that nothing happened: the type has changed to that of the source
    // while the action is still 1. Callers must not read the result as "target untouched".
    EXPECT_EQ(toAction.MimeTypeStr(), u"Text"_s);
    EXPECT_EQ(toAction.Action(), 1);
    // Only a source that has an action gives true, and then type and action arrive together, the
    // action going from 1 to 3.
    EXPECT_TRUE(toAction.CopyFromContentType(&action));
    EXPECT_EQ(toAction.AsString(), u"audio/mpeg"_s);
    EXPECT_EQ(toAction.Action(), 3);
}

// Replaces the user interface texts with a small fixed set, so the action names can be checked
// without the program's real texts.
class FakeTexts : public TUITextSource {
public:
    // An index outside the map gives an empty string, so a wrong index shows up as a mismatch in
    // the test.
    [[nodiscard]] QString GetItem(int32_t aIndex) const override {
        const auto found = FTexts.find(aIndex);
        return found != FTexts.end() ? found->second : QString();
    }

private:
    // The entries at both ends are traps. Adding the action to 584 works for 1 to 3, giving 585 to
    // 587, but for action 0 it would fetch "wrong: 584" instead of the default text at 588. The
    // entry at 589 catches an index one too high.
    std::map<int32_t, QString> FTexts {
        {584, u"wrong: 584"_s},   {585, u"Save"_s},    {586, u"Open"_s},
        {587, u"Media Player"_s}, {588, u"Default"_s}, {589, u"wrong: 589"_s},
    };
};

TEST(ContentTypeAction, ActionTextsComeFromTheTextSource) {
    // Declared outside the inner block so that it outlives the scoped object that is given its
    // address.
    FakeTexts texts;
    {
        // Bound to the inner block, so this source is released before the null one is installed
        // below.
        const TScopedUITextSource useTexts(&texts);
        // Only 1, 2 and 3 have texts of their own. Zero, the next number up and a negative one all
        // fall back to "Default", so an action out of range still has a readable name.
        const struct {
            int32_t action;
            const char* text;
        } cases[] = {{1, "Save"},    {2, "Open"},    {3, "Media Player"},
                     {0, "Default"}, {4, "Default"}, {-1, "Default"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.action);
            TContentTypeAction action;
            action.SetAction(c.action);
            EXPECT_EQ(action.ActionStr(), QString::fromUtf8(c.text));
        }
    }
    const TScopedUITextSource none(nullptr);
    // With no text source the name is empty, even for the default action, which otherwise reads
    // "Default".
    EXPECT_TRUE(TContentTypeAction().ActionStr().isEmpty());
}

// Runs without lookup tables, as a fresh value has no text to look up.
TEST(ContentTypeAction, StartsWithDefaultHandling) {
    const TContentTypeAction action;
    EXPECT_EQ(action.Action(), 0);
    EXPECT_TRUE(action.NoneMIMEType());
}

// ---- Extensions of a type ----

QStringList Extensions(const QString& aType, TSystemFileTypes aSystem, QStringList aStart = {}) {
    // The function fills the list in place. aStart is taken by value, so the caller's list stays
    // as it was and the changed copy is returned.
    ContentTypeToExtensions(aType, &aStart, aSystem);
    return aStart;
}

class ContentTypeExtensions : public testing::Test {
protected:
    TScopedLookupLists FTables {TScopedLookupLists::TTables::MimeTypes};
};

// TSystemFileTypes::Ignore keeps the desktop out of these cases, so the expected lists can be
// written out in full and hold on any machine.
TEST_F(ContentTypeExtensions, BuiltInOnly) {
    ContentTypeToExtensions(u"image/*"_s, nullptr); // without a list there is nothing to fill
    // Each extension appears once, although several subtypes share ".bmp" or ".ico". The list is
    // not the same as all default extensions of image types: "image/heic" has ".heic" by default,
    // yet it is not expected here.
    const QStringList images = {u".bmp"_s,  u".cgm"_s,  u".cmx"_s,  u".cod"_s, u".djv"_s, u".gif"_s,
                                u".ico"_s,  u".ief"_s,  u".jfif"_s, u".jpg"_s, u".pbm"_s, u".pgm"_s,
                                u".png"_s,  u".pnm"_s,  u".ppm"_s,  u".ras"_s, u".rgb"_s, u".svg"_s,
                                u".tiff"_s, u".wbmp"_s, u".webp"_s, u".xpm"_s, u".xwd"_s};
    const struct {
        const char* name;
        const char* type;
        QStringList start;
        QStringList expected;
    } cases[] = {
        {"WholeImageType", "image/*", {}, images},
        {"WholeTypeInUpperCase", "IMAGE/*", {}, images},
        {"ExactType", "text/plain", {}, {u".txt"_s}},
        {"ExactTypeWithoutExtension", "video/x-ms-wmv", {}, {}},
        {"EmptySubtypeIsAnExactType", "image", {}, {}},
        {"TypeWithoutBuiltIns", "model/*", {}, {}},
        {"UnknownWholeType", "foo/*", {}, {}},
        {"Nothing", "", {}, {}},
        {"ListIsSortedAndKeepsItsCase",
         "image/png",
         {u".ZZZ"_s, u".PNG"_s, u".aaa"_s},
         {u".aaa"_s, u".PNG"_s, u".ZZZ"_s}},
        {"NewOnesGoInSortedPlace", "text/css", {u".txt"_s, u".abc"_s}, {u".abc"_s, u".css"_s, u".txt"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Extensions(QString::fromUtf8(c.type), TSystemFileTypes::Ignore, c.start), c.expected);
    }
}

// Compares neighbours only, which is enough because a strict order carries over from pair to pair.
// The >= rejects equal entries as well as wrong order, so ".PNG" followed by ".png" fails as a
// duplicate. Lists with no or one entry pass.
bool SortedWithoutDuplicates(const QStringList& aList) {
    for (qsizetype i = 1; i < aList.size(); ++i) {
        if (aList[i - 1].compare(aList[i], Qt::CaseInsensitive) >= 0) {
            return false;
        }
    }
    return true;
}

TEST_F(ContentTypeExtensions, DesktopRegistrationsJoinTheBuiltIns) {
    // The desktop knows ".tif" as TIFF; the built-in extensions name only ".tiff".
    const QStringList tiffSuffixes = QMimeDatabase().mimeTypeForName(u"image/tiff"_s).suffixes();
    // QMimeType gives suffixes without the dot, hence "tif" here and ".tif" below. It is an ASSERT
    // because the MIME database belongs to the machine; if it lacks this suffix, the checks below
    // could not tell a failure in the code from a missing registration.
    ASSERT_TRUE(tiffSuffixes.contains(u"tif"_s)) << "the desktop knows no .tif";
    // The opposite direction must agree first: the extension has to lead to "image/tiff" before
    // the type can be expected to list it.
    ASSERT_EQ(ExtToContentType(u".tif"_s, QString()), u"image/tiff"_s);

    // The baseline without the desktop, showing that ".tif" in the next list can only come from
    // the desktop's registrations.
    EXPECT_EQ(Extensions(u"image/tiff"_s, TSystemFileTypes::Ignore), QStringList {u".tiff"_s});
    // Written in mixed case to show that the type is matched without regard to case when the
    // desktop is consulted too.
    const QStringList exact = Extensions(u"Image/TIFF"_s, TSystemFileTypes::Consult);
    EXPECT_TRUE(exact.contains(u".tif"_s)) << exact.join(u' ').toStdString();
    EXPECT_TRUE(exact.contains(u".tiff"_s));
    EXPECT_TRUE(SortedWithoutDuplicates(exact));

    const QStringList builtIn = Extensions(u"image/*"_s, TSystemFileTypes::Ignore);
    const QStringList whole = Extensions(u"image/*"_s, TSystemFileTypes::Consult);
    EXPECT_TRUE(whole.contains(u".tif"_s));
    // Strictly greater, since ".tif" is not among the built-in extensions and adds at least one
    // entry.
    EXPECT_GT(whole.size(), builtIn.size());
    // The desktop may only add: every built-in extension must still be there, whether or not the
    // desktop knows it.
    for (const QString& extension : builtIn) {
        EXPECT_TRUE(whole.contains(extension)) << extension.toStdString();
    }
    EXPECT_TRUE(SortedWithoutDuplicates(whole));
    for (const QString& extension : whole) {
        // Desktop entries have to arrive in the same form as the built-in ones, with a dot in
        // front and in lower case; otherwise merging could list one extension twice.
        EXPECT_TRUE(extension.startsWith(u'.') && extension == extension.toLower())
            << extension.toStdString();
        // The MIME database also holds glob patterns that are not plain suffixes, and an entry
        // with a wildcard or a character class would be useless as an extension.
        EXPECT_FALSE(extension.contains(u'*') || extension.contains(u'[')) << extension.toStdString();
    }
}

// When the desktop contributes nothing for an exact type, its default extension is still expected,
// so "application/x-msmoney" gives ".mny". A type with neither gives an empty list.
TEST_F(ContentTypeExtensions, DesktopUnknownTypesFallBackToTheDefaultExtension) {
    EXPECT_EQ(Extensions(u"application/x-msmoney"_s, TSystemFileTypes::Consult), QStringList {u".mny"_s});
    EXPECT_TRUE(Extensions(u"foo/bar"_s, TSystemFileTypes::Consult).isEmpty());
    // The parameter stays in the subtype, so the name looked up is "html; charset=utf-8" and not
    // "html"; callers must strip parameters before asking for extensions.
    EXPECT_TRUE(Extensions(u"text/html; charset=utf-8"_s, TSystemFileTypes::Consult).isEmpty());
}

} // namespace
