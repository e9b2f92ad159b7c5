// The web panels' request kinds on their own: reading a suggestion answer, accepting an external
// address only in its written form, and telling the panel and the hub.
#include <mutex>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "broker/road/AQResourceElement.h"
#include "broker/road/EIPResourceElement.h"
#include "platform/base/MessageReceiver.h"
#include "resources/OwnerInfo.h"
#include "resources/ResourceOwner.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// The body goes in as it is, so cases can pass any markup, well formed or not.
QString Toolbar(const QString& aBody) {
    return u"<?xml version=\"1.0\"?><toplevel>"_s + aBody + u"</toplevel>"_s;
}

// The data isn't escaped: a caller who wants an ampersand must write &amp; and gets a plain & back
// from the parser.
QString Suggestion(const QString& aData) {
    return u"<CompleteSuggestion><suggestion data=\""_s + aData + u"\"/></CompleteSuggestion>"_s;
}

// Covers both what is read and what makes the parser give up. The result is true only when at
// least one suggestion was found, so a well-formed answer without any counts as a failure too.
TEST(SuggestionAnswer, ReadsTheToolbarFormAndNothingElse) {
    QString many;
    // Five more than the limit are offered, s0 onwards, and only the first MaxSuggestions may come
    // back, in the same order.
    for (int i = 0; i < TAQResourceElement::MaxSuggestions + 5; ++i)
        many += Suggestion(u"s%1"_s.arg(i));
    QStringList firstMany;
    for (int i = 0; i < TAQResourceElement::MaxSuggestions; ++i)
        firstMany.append(u"s%1"_s.arg(i));
    // Entities nested three deep: a is 10 letters, b is ten times a (100) and c six times b (600).
    // The answer must give no suggestion at all, not one with the expanded text.
    const QString bomb = u"<?xml version=\"1.0\"?><!DOCTYPE toplevel [<!ENTITY a \"aaaaaaaaaa\">"
                         u"<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;\">]>"
                         u"<toplevel><CompleteSuggestion><suggestion data=\"&c;\"/></CompleteSuggestion>"
                         u"</toplevel>"_s;
    // The entity points to a local file. No suggestion may come of it, so a server's answer can't
    // pull file contents into the panel.
    const QString external = u"<?xml version=\"1.0\"?><!DOCTYPE toplevel [<!ENTITY x SYSTEM "
                             u"\"file:///etc/passwd\">]><toplevel><CompleteSuggestion><suggestion "
                             u"data=\"&x;\"/></CompleteSuggestion></toplevel>"_s;
    // A good suggestion followed by enough blanks to pass MaxAnswerLength. The XML is well formed,
    // so only its length can be the reason for refusing it, and the answer is refused whole
    // instead of being cut to size.
    QString oversized = Suggestion(u"fits"_s);
    oversized += QString(TAQResourceElement::MaxAnswerLength, u' ');
    // In the case about the first child, "second" and "late" are both ignored because each comes
    // after another child of its CompleteSuggestion, "stray" has the wrong parent, and the empty
    // one is skipped. In "Truncated" a complete suggestion comes before the broken part, yet
    // nothing is kept: an error anywhere discards what was read before it.
    struct {
        const char* Name;
        QString Answer;
        QStringList Expected;
    } const cases[] = {
        {.Name = "InDocumentOrder",
         .Answer =
             Toolbar(Suggestion(u"corvid"_s) + Suggestion(u"corvid &amp; crow"_s) + Suggestion(u"café"_s)),
         .Expected = {u"corvid"_s, u"corvid & crow"_s, u"café"_s}},
        {.Name = "RootNameInAnyCase",
         .Answer = u"<TopLevel>"_s + Suggestion(u"one"_s) + u"</TopLevel>"_s,
         .Expected = {u"one"_s}},
        {.Name = "FirstChildOnlyEmptySkippedOthersIgnored",
         .Answer = Toolbar(u"<CompleteSuggestion><suggestion data=\"first\"/><suggestion data=\"second\"/>"
                           u"</CompleteSuggestion><other><suggestion data=\"stray\"/></other>"_s +
                           Suggestion(QString()) +
                           u"<CompleteSuggestion><num_queries int=\"5\"/>"
                           u"<suggestion data=\"late\"/></CompleteSuggestion>"_s),
         .Expected = {u"first"_s}},
        {.Name = "KeepsOnlyTheFirstMax", .Answer = Toolbar(many), .Expected = firstMany},
        {.Name = "AnotherRoot",
         .Answer = u"<results>"_s + Suggestion(u"one"_s) + u"</results>"_s,
         .Expected = {}},
        {.Name = "NoSuggestions", .Answer = Toolbar(QString()), .Expected = {}},
        {.Name = "EntityExpansion", .Answer = bomb, .Expected = {}},
        {.Name = "ExternalEntity", .Answer = external, .Expected = {}},
        {.Name = "Truncated",
         .Answer = Toolbar(Suggestion(u"one"_s)).chopped(8) + u"<CompleteSuggestion><sugg"_s,
         .Expected = {}},
        {.Name = "Oversized", .Answer = Toolbar(oversized), .Expected = {}},
        {.Name = "NotXML", .Answer = u"[\"corvid\",[\"corvid crow\"]]"_s, .Expected = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Starts with an old entry to show that the parser empties the list even when it fails; a
        // caller never sees suggestions from an earlier answer.
        QStringList found {u"left over"_s};
        EXPECT_EQ(TAQResourceElement::ParseSuggestions(c.Answer, found), !c.Expected.isEmpty());
        EXPECT_EQ(found, c.Expected);
    }
}

// Records what the element hands to the hub and what reaches the panel's window.
struct TSuggestionsHubProbe {
    // Optional, so that a store call that never came can be told from one with an empty list.
    std::optional<QStringList> Stored;
    QString StoredQuery;
    std::vector<uint32_t> Removed;
    std::vector<plat::WPARAM> PanelMessages;
    // The handler captures this probe, so the probe must stay where it was built. The receiver is
    // declared after PanelMessages, so the vector exists before a message can arrive and is
    // destroyed after the window.
    plat::TMessageReceiver Panel {[this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
        if (aMsg == TAQResourceElement::SuggestionsReadyMsg)
            PanelMessages.push_back(aWParam);
        return plat::LRESULT {0};
    }};

    // The calls capture the probe, which must therefore outlive the element; the tests declare the
    // probe first for that reason.
    void Attach(TAQResourceElement& aElement) {
        aElement.SetHubCalls(
            [this](const QString& aQuery, const QStringList& aSuggestions) {
                StoredQuery = aQuery;
                Stored = aSuggestions;
                return true;
            },
            [this](uint32_t aID) { Removed.push_back(aID); });
    }
};

TEST(SuggestionRequest, StoresGoodAnswersTellsThePanelAndAlwaysAsksToBeFreed) {
    const TScopedLookupLists tables(TScopedLookupLists::TTables::NamesAndMimeTypes);
    // Only the first case reaches the store call. The last one has a good body under an image
    // type, so it is the type alone that makes it fail.
    struct {
        const char* Name;
        QByteArray Body;
        QString Type;
        uint8_t Status;
        QStringList Stored;
    } const cases[] = {
        {.Name = "Answer",
         .Body = Toolbar(Suggestion(u"corvid"_s) + Suggestion(u"corvid crow"_s)).toUtf8(),
         .Type = u"text/xml"_s,
         .Status = TResourceElement::OK,
         .Stored = {u"corvid"_s, u"corvid crow"_s}},
        {.Name = "EmptyToplevel",
         .Body = Toolbar(QString()).toUtf8(),
         .Type = u"text/xml"_s,
         .Status = TResourceElement::PROCESSING_ERROR,
         .Stored = {}},
        {.Name = "NotXMLType",
         .Body = Toolbar(Suggestion(u"corvid"_s)).toUtf8(),
         .Type = u"image/png"_s,
         .Status = TResourceElement::PROCESSING_ERROR,
         .Stored = {}},
    };
    // Raised before each use, so every case has its own ID and a removal or message carrying a
    // wrong one would show.
    uint32_t id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSuggestionsHubProbe probe;
        TAQResourceElement element(++id, u"corv"_s, probe.Panel.Handle());
        probe.Attach(element);
        // Body and type are set by hand in place of a download; ProcessElement then parses,
        // stores, asks for removal and tells the panel.
        ASSERT_TRUE(element.LoadFromStream(c.Body));
        element.SetContentType(c.Type);
        element.ProcessElement();
        EXPECT_EQ(element.Status(), c.Status);
        // A body was loaded in each case, so after a processing error the element must have let go
        // of it.
        EXPECT_EQ(element.HasContents(), c.Status == TResourceElement::OK);
        EXPECT_EQ(probe.Stored.has_value(), !c.Stored.isEmpty());
        if (probe.Stored) {
            EXPECT_EQ(*probe.Stored, c.Stored);
            EXPECT_EQ(probe.StoredQuery, u"corv"_s);
        }
        // The request to be freed must have been made, exactly once, by the time ProcessElement
        // returns. The panel's message goes through a window and may arrive later, so that one is
        // waited for.
        EXPECT_EQ(probe.Removed, std::vector<uint32_t> {id});
        ASSERT_TRUE(SpinUntil([&] { return !probe.PanelMessages.empty(); }));
        EXPECT_EQ(probe.PanelMessages, std::vector<plat::WPARAM> {id});
    }
}

// ProcessElement is never called here. Completion after a failed download must by itself ask for
// the removal and send the panel its message, without storing anything.
TEST(SuggestionRequest, AFailedFetchIsStillFreed) {
    TSuggestionsHubProbe probe;
    TAQResourceElement element(7, u"corv"_s, probe.Panel.Handle());
    probe.Attach(element);
    element.SetStatus(TResourceElement::DOWNLOAD_ERROR);
    element.OwnerSetCompleted();
    EXPECT_FALSE(probe.Stored.has_value());
    EXPECT_EQ(probe.Removed, std::vector<uint32_t> {7});
    ASSERT_TRUE(SpinUntil([&] { return !probe.PanelMessages.empty(); }));
}

// An empty Address means the answer is refused. Blanks and line ends around the address are
// dropped, and IPv6 comes back in lower case with its zeros shortened: 2001:DB8:0:0:0:0:0:1 gives
// 2001:db8::1. Spellings that some parsers accept, such as 010 (octal for 8) or 0x7f (127), must
// be refused, and so must anything besides the one address.
TEST(ExternalAddressAnswer, AcceptsOnlyOneWrittenAddress) {
    struct {
        const char* Name;
        QString Answer;
        QString Address;
    } const cases[] = {
        {.Name = "IPv4WithNewline", .Answer = u"203.0.113.7\r\n"_s, .Address = u"203.0.113.7"_s},
        {.Name = "IPv6Shortened", .Answer = u" 2001:DB8:0:0:0:0:0:1 "_s, .Address = u"2001:db8::1"_s},
        {.Name = "IPv4MappedIPv6", .Answer = u"::ffff:198.51.100.2"_s, .Address = u"::ffff:198.51.100.2"_s},
        {.Name = "Empty", .Answer = u"  \n"_s, .Address = {}},
        {.Name = "HTMLPage", .Answer = u"<html><body>203.0.113.7</body></html>"_s, .Address = {}},
        {.Name = "TwoAddresses", .Answer = u"203.0.113.7 203.0.113.8"_s, .Address = {}},
        {.Name = "ThreeParts", .Answer = u"203.0.113"_s, .Address = {}},
        {.Name = "PartTooBig", .Answer = u"256.0.113.7"_s, .Address = {}},
        {.Name = "LeadingZero", .Answer = u"010.0.113.7"_s, .Address = {}},
        {.Name = "HexPart", .Answer = u"0x7f.0.0.1"_s, .Address = {}},
        {.Name = "WithZone", .Answer = u"fe80::1%eth0"_s, .Address = {}},
        {.Name = "WithPort", .Answer = u"203.0.113.7:80"_s, .Address = {}},
        {.Name = "HostName", .Answer = u"example.com"_s, .Address = {}},
        {.Name = "NotLatin", .Answer = u"２０３.0.113.7"_s, .Address = {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TEIPResourceElement::AddressFromAnswer(c.Answer), c.Address);
    }
}

// A tab's panel: keeps the text it is handed and takes its messages on its own window.
class TFakeTabPanel final : public TResourceOwner {
public:
    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == TOwnerClass::TabContentsPanel;
    }
    // The test looks for this 5 again in the message the panel receives.
    [[nodiscard]] int32_t PageID() const override { return 5; }
    [[nodiscard]] plat::HWND OwnerHandle() const override { return FWindow.Handle(); }
    // The lock lets the text be set on one thread and read on another. Texts are appended, so a
    // second call would show up as a second entry.
    void SetResponseText(const QString& aResponseText) override {
        const std::scoped_lock lock(FLock);
        FTexts.append(aResponseText);
    }
    // Returns a copy made under the lock, so the caller's list can't change while it is compared.
    [[nodiscard]] QStringList Texts() const {
        const std::scoped_lock lock(FLock);
        return FTexts;
    }
    [[nodiscard]] const std::vector<plat::LPARAM>& Messages() const { return FMessages; }

private:
    mutable std::mutex FLock;
    QStringList FTexts;
    std::vector<plat::LPARAM> FMessages;
    // Declared last, so the window is gone before the vector its handler writes to.
    plat::TMessageReceiver FWindow {[this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM aLParam) {
        if (aMsg == TEIPResourceElement::AddressReadyMsg)
            FMessages.push_back(aLParam);
        return plat::LRESULT {0};
    }};
};

TEST(ExternalAddressRequest, ThePanelGetsTheAddressOrNothing) {
    const TScopedLookupLists tables(TScopedLookupLists::TTables::NamesAndMimeTypes);
    // An empty Text still means the panel is told: it must get one empty text, never the page's
    // markup. An address inside a page is refused, and so is a bare address sent as an image.
    struct {
        const char* Name;
        QByteArray Body;
        QString Type;
        uint8_t Status;
        QString Text;
    } const cases[] = {
        {.Name = "Address",
         .Body = "198.51.100.23\n",
         .Type = u"text/html"_s,
         .Status = TResourceElement::OK,
         .Text = u"198.51.100.23"_s},
        {.Name = "PageAroundAnAddress",
         .Body = "<html><script>alert(1)</script>198.51.100.23</html>",
         .Type = u"text/html"_s,
         .Status = TResourceElement::PROCESSING_ERROR,
         .Text = {}},
        {.Name = "AddressOfAnotherType",
         .Body = "198.51.100.23",
         .Type = u"image/png"_s,
         .Status = TResourceElement::PROCESSING_ERROR,
         .Text = {}},
    };
    uint32_t id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Declared before the element, which keeps a pointer to it as its owner, so the panel is
        // destroyed later.
        TFakeTabPanel panel;
        std::vector<uint32_t> removed;
        TEIPResourceElement element(++id);
        ASSERT_TRUE(element.AddTabContentsPanel(&panel, TOwnerInfo::otHTMLPanel));
        element.SetRemoveCall([&](uint32_t aID) { removed.push_back(aID); });
        ASSERT_TRUE(element.LoadFromStream(c.Body));
        element.SetContentType(c.Type);
        element.ProcessElement();
        EXPECT_EQ(element.Status(), c.Status);
        // Compares against a list of one entry, so neither silence nor a second text would pass.
        EXPECT_EQ(panel.Texts(), QStringList {c.Text});
        EXPECT_EQ(removed, std::vector<uint32_t> {id});
        ASSERT_TRUE(SpinUntil([&] { return !panel.Messages().empty(); }));
        // The message packs two values into one number: the page ID above the low 8 bits and the
        // status, a uint8_t, within them. For page 5 that is 1280 plus the status.
        EXPECT_EQ(panel.Messages().front(), (plat::LPARAM {5} << 8) | c.Status);
    }
}

} // namespace
