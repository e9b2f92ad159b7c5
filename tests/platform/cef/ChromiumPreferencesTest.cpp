// The preferences of a browser component: which writes mark them for the next apply, the comma text
// of the spell-check dictionaries, and the text the preferences are saved as.

#include <functional>

#include <gtest/gtest.h>

#include "platform/cef/CefDictionaryValue.h"
#include "platform/cef/CefListValue.h"
#include "platform/cef/ChromiumPreferences.h"
#include "support/Printers.h"

namespace {

using namespace plat;

// A single write to fresh preferences and whether it has to leave an update pending. Marked starts
// as false, so the rows without it are the writes that must go unnoticed.
struct TMarkRow {
    const char* Name;
    std::function<void(TChromiumPreferences&)> Write;
    bool Marked;
};

// The first six rows write the value that is already there, and so also record the starting
// values: spell checking and printing on, link auditing and safe search off, no languages, the
// default WebRTC policy. If a starting value changes, its row here fails although the marking
// still works.
TEST(ChromiumPreferences, OnlyAWriteThatChangesAValueMarksThePreferences) {
    const TMarkRow rows[] = {
        {.Name = "SpellCheckingAsItWas", .Write = [](TChromiumPreferences& p) { p.SetSpellChecking(true); }},
        {.Name = "AuditingAsItWas", .Write = [](TChromiumPreferences& p) { p.SetHyperlinkAuditing(false); }},
        {.Name = "EmptyLanguagesAsTheyWere",
         .Write = [](TChromiumPreferences& p) { p.SetAcceptLanguageList({}); }},
        {.Name = "DefaultWebRTCAsItWas",
         .Write =
             [](TChromiumPreferences& p) {
                 p.SetWebRTCIPHandlingPolicy(TCefWebRTCHandlingPolicy::hpDefault);
             }},
        {.Name = "SafeSearchAsItWas", .Write = [](TChromiumPreferences& p) { p.SetSafeSearch(false); }},
        {.Name = "PrintingAsItWas", .Write = [](TChromiumPreferences& p) { p.SetPrintingEnabled(true); }},
        {.Name = "SafeSearchOn",
         .Write = [](TChromiumPreferences& p) { p.SetSafeSearch(true); },
         .Marked = true},
        {.Name = "YouTubeStrict",
         .Write =
             [](TChromiumPreferences& p) { p.SetYouTubeRestrict(TSafeSearchRules::YouTubeRestrictStrict); },
         .Marked = true},
        {.Name = "PrintingOff",
         .Write = [](TChromiumPreferences& p) { p.SetPrintingEnabled(false); },
         .Marked = true},
        {.Name = "SpellCheckingOff",
         .Write = [](TChromiumPreferences& p) { p.SetSpellChecking(false); },
         .Marked = true},
        {.Name = "Languages",
         .Write = [](TChromiumPreferences& p) { p.SetAcceptLanguageList(QStringLiteral("de")); },
         .Marked = true},
        {.Name = "Dictionaries",
         .Write = [](TChromiumPreferences& p) { p.SetSpellCheckerDicts(QStringLiteral("en-US")); },
         .Marked = true},
        {.Name = "WebRTCPublicOnly",
         .Write =
             [](TChromiumPreferences& p) {
                 p.SetWebRTCIPHandlingPolicy(TCefWebRTCHandlingPolicy::hpDefaultPublicInterfaceOnly);
             },
         .Marked = true},
    };
    for (const TMarkRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Fresh preferences for each row, since a mark left by an earlier write would hide a write
        // that fails to set one.
        TChromiumPreferences preferences;
        row.Write(preferences);
        EXPECT_EQ(preferences.UpdatePending(), row.Marked);
    }
}

// The rule looks at scheme, host and path before it touches the query. In the second row safe=off
// and ssui=off are removed from the start and the middle, q and hl keep their order, and the
// forced pair goes to the end. The rows that must stay as they were include hosts that merely
// contain the name, such as google.com.example.net.
TEST(SafeSearchRules, AGoogleSearchGetsSafeSearchInPlaceOfItsOwnChoice) {
    struct TRow {
        const char* Address;
        const char* Forced;
    };
    const TRow rows[] = {
        {"https://www.google.com/search?q=cats", "https://www.google.com/search?q=cats&safe=active&ssui=on"},
        // The page's own choice goes, wherever it stood.
        {"https://www.google.de/search?safe=off&q=k%C3%A4se&ssui=off&hl=de",
         "https://www.google.de/search?q=k%C3%A4se&hl=de&safe=active&ssui=on"},
        {"http://google.co.uk/", "http://google.co.uk/?safe=active&ssui=on"},
        {"https://www.google.com/webhp", "https://www.google.com/webhp?safe=active&ssui=on"},
        // A search already safe stays the same search.
        {"https://www.google.com/search?q=a&safe=active&ssui=on",
         "https://www.google.com/search?q=a&safe=active&ssui=on"},
        // Not a search, not Google's or not the web: as it was.
        {"https://www.google.com/maps?q=cats", "https://www.google.com/maps?q=cats"},
        {"https://mail.google.com/search?q=a", "https://mail.google.com/search?q=a"},
        {"https://google.com.example.net/search?q=a", "https://google.com.example.net/search?q=a"},
        {"https://notgoogle.com/search?q=a", "https://notgoogle.com/search?q=a"},
        {"ftp://www.google.com/search?q=a", "ftp://www.google.com/search?q=a"},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Address);
        // The result is compared in its encoded form, so that k%C3%A4se stays as it was sent; the
        // readable form would not show whether the encoding had been altered.
        EXPECT_EQ(TSafeSearchRules::ForceGoogleSafeSearch(QUrl(QString::fromLatin1(row.Address)))
                      .toString(QUrl::FullyEncoded),
                  QString::fromLatin1(row.Forced));
    }
}

// The header's value depends on the host and the mode together. An address that has the name in
// its path or as the first label of another domain gets nothing, and neither does a mode the rules
// do not know, such as 7 in the sixth row.
TEST(SafeSearchRules, YouTubeRequestsCarryTheRestrictionOfTheirMode) {
    struct TRow {
        const char* Address;
        int32_t Mode;
        // Left empty where no header is to be sent; the caller can tell from this that there is
        // nothing to add.
        QByteArray Header;
    };
    const TRow rows[] = {
        {"https://www.youtube.com/watch?v=x", TSafeSearchRules::YouTubeRestrictModerate, "Moderate"},
        {"https://m.youtube.com/", TSafeSearchRules::YouTubeRestrictStrict, "Strict"},
        {"https://www.youtube-nocookie.com/embed/x", TSafeSearchRules::YouTubeRestrictStrict, "Strict"},
        {"https://youtubei.googleapis.com/youtubei/v1/search", TSafeSearchRules::YouTubeRestrictModerate,
         "Moderate"},
        {"https://www.youtube.com/", TSafeSearchRules::YouTubeRestrictOff, {}},
        {"https://www.youtube.com/", 7, {}},
        {"https://youtube.example.org.net/", TSafeSearchRules::YouTubeRestrictStrict, {}},
        {"https://example.com/youtube", TSafeSearchRules::YouTubeRestrictStrict, {}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Address);
        EXPECT_EQ(TSafeSearchRules::YouTubeRestrictHeader(QUrl(QString::fromLatin1(row.Address)), row.Mode),
                  row.Header);
    }
}

struct TSplitRow {
    const char* Name;
    QString Text;
    QStringList Items;
};

// Blanks around an item go, double quotes keep a comma inside an item, and empty items are left
// out: ",,fr," gives the single item fr, and "a,b",c in the quoted row gives two items and not
// three.
TEST(ChromiumPreferences, DictionariesAreSplitByTheCommaTextRules) {
    const TSplitRow rows[] = {
        {.Name = "Empty", .Text = QString(), .Items = {}},
        {.Name = "One", .Text = QStringLiteral("en-US"), .Items = {QStringLiteral("en-US")}},
        {.Name = "TwoWithBlanks",
         .Text = QStringLiteral(" en-US , de-DE "),
         .Items = {QStringLiteral("en-US"), QStringLiteral("de-DE")}},
        {.Name = "QuotedComma",
         .Text = QStringLiteral("\"a,b\",c"),
         .Items = {QStringLiteral("a,b"), QStringLiteral("c")}},
        {.Name = "EmptyItemsLeftOut", .Text = QStringLiteral(",,fr,"), .Items = {QStringLiteral("fr")}},
    };
    for (const TSplitRow& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(TChromiumPreferences::SplitCommaText(row.Text), row.Items);
    }
}

// The dump turns a tree of values into lines of "name : value". A nested dictionary adds its name
// and a dot in front, so count inside intl becomes intl.count, while a list stays on one line with
// its length ahead of its items.
TEST(ChromiumPreferences, TheSavedTextNamesEachValueByItsFullName) {
    const ICefDictionaryValue root = TCefDictionaryValue::New();
    root->SetBool(QStringLiteral("enable_a_ping"), true);
    // A null value keeps its line and is written as -null-, so a name without a value can be told
    // from a name that is absent.
    root->SetNull(QStringLiteral("gone"));
    const ICefDictionaryValue intl = TCefDictionaryValue::New();
    intl->SetString(QStringLiteral("accept_languages"), QStringLiteral("de,en"));
    intl->SetInt(QStringLiteral("count"), 2);
    root->SetDictionary(QStringLiteral("intl"), intl);
    const ICefListValue list = TCefListValue::New();
    // The list gets its length first and its items by index after that; the length is the number
    // in round brackets in the text.
    list->SetSize(2);
    list->SetString(0, QStringLiteral("a"));
    list->SetString(1, QStringLiteral("b"));
    root->SetList(QStringLiteral("dictionaries"), list);
    // Inside a list, an item that is a dictionary or a list is written as text in quotes, so its
    // own commas do not look like the outer list's. A plain value such as False stands without
    // quotes.
    const ICefListValue mixed = TCefListValue::New();
    mixed->SetSize(3);
    mixed->SetBool(0, false);
    const ICefDictionaryValue item = TCefDictionaryValue::New();
    item->SetString(QStringLiteral("k"), QStringLiteral("v"));
    mixed->SetDictionary(1, item);
    mixed->SetList(2, list);
    root->SetList(QStringLiteral("mixed"), mixed);

    // The lines come sorted by name and not in the order of the writes above: dictionaries stands
    // first although enable_a_ping was set first. This keeps two saved files comparable.
    const QStringList expected {
        QStringLiteral("dictionaries : (2){a,b}"),
        QStringLiteral("enable_a_ping : True"),
        QStringLiteral("gone : -null-"),
        QStringLiteral("intl.accept_languages : de,en"),
        QStringLiteral("intl.count : 2"),
        QStringLiteral("mixed : (3){False,\"k : v\",\"(2){a,b}\"}"),
    };
    EXPECT_EQ(TChromiumPreferences::Dump(root), expected);
    // No dictionary gives no lines, so a caller need not test for null before dumping.
    EXPECT_EQ(TChromiumPreferences::Dump(nullptr), QStringList());
}

} // namespace
