/*
 * Runs four decision functions of TCEFNavigationRules over tables of cases: what a tab's caption
 * reads, whether a visit enters the history, where an address handed back by the engine opens, and
 * whether the padlock shows. The functions are static and get what they judge as arguments, so no
 * browser or window is built. Rows name just the fields that matter to them and leave the others
 * at their defaults. The tests share nothing but the two page type constants and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include "platform/cef/CefTypes.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "webtabs/CEFNavigationRules.h"

namespace {

using namespace Qt::StringLiterals;

using TOpenAction = TCEFNavigationRules::TOpenAction;
// The private type is passed to OpenByDisposition as an argument, while the ordinary one reaches
// it only as the parent's type. An expected 24 is therefore inherited from the parent, and 25
// comes from the argument or from a private parent.
constexpr int32_t Ordinary = 24;
constexpr int32_t Private = 25;

TEST(CEFNavigationRules, TabCaptionPrefersThePendingAddressThenTheTitleAndEmptiesBlankPages) {
    struct TCase {
        const char* Name;
        QString Pending;
        QString Title;
        QString Current;
        bool PrivateMode {false};
        QString Expected;
    };
    const TCase cases[] = {
        {.Name = "pending blank page", .Pending = u"about:blank"_s, .Title = u"T"_s, .Expected = u""_s},
        {.Name = "pending blank page in capitals and blanks",
         .Pending = u" ABOUT:Blank "_s,
         .Expected = u""_s},
        {.Name = "pending address before the title",
         .Pending = u"http://a.test/"_s,
         .Title = u"T"_s,
         .Current = u"http://b.test/"_s,
         .Expected = u"http://a.test/"_s},
        {.Name = "title", .Title = u"Hello"_s, .Current = u"http://b.test/"_s, .Expected = u"Hello"_s},
        {.Name = "private title",
         .Title = u"Hello"_s,
         .Current = u"http://b.test/"_s,
         .PrivateMode = true,
         .Expected = u"Hello - Private mode"_s},
        {.Name = "private address is not marked",
         .Current = u"http://b.test/"_s,
         .PrivateMode = true,
         .Expected = u"http://b.test/"_s},
        {.Name = "address without title", .Current = u"http://b.test/"_s, .Expected = u"http://b.test/"_s},
        {.Name = "current blank page", .Current = u"about:blank"_s, .Expected = u""_s},
        {.Name = "a title is never emptied",
         .Title = u"about:blank"_s,
         .Current = u"http://b.test/"_s,
         .Expected = u"about:blank"_s},
        {.Name = "a title repeating a blank address",
         .Title = u"about:blank"_s,
         .Current = u"about:blank"_s,
         .Expected = u""_s},
        {.Name = "a title repeating the address as the browser shows it",
         .Title = u"b.test/x?q=<b>"_s,
         .Current = u"http://b.test/x?q=%3Cb%3E"_s,
         .Expected = u"http://b.test/x?q=%3Cb%3E"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Qt compares a null and an empty string as equal, so the rows that expect an empty
        // caption accept either.
        EXPECT_EQ(TCEFNavigationRules::TabCaption(c.Pending, c.Title, c.Current, c.PrivateMode,
                                                  QStringLiteral("Private mode")),
                  c.Expected);
    }
}

TEST(CEFNavigationRules, HistoryTakesOneEntryPerNavigationOfAWebPage) {
    // Stays in scope for the whole test because addresses are told apart by scheme through the
    // name tables, and the rows below mix http, https, file, data and an address with no scheme.
    const TScopedLookupLists tables;
    using TCandidate = TCEFNavigationRules::THistoryCandidate;
    // The candidate that passes: a web address, a title of its own and a navigation that was
    // started. The refusing rows depart from it, so a refusal can be put down to the field they
    // change. If this page stopped being accepted, those rows would prove nothing.
    const TCandidate page {.URI = u"http://a.test/x"_s, .Title = u"X"_s, .FirstCompleted = true};
    struct TCase {
        const char* Name;
        TCandidate Candidate;
        bool Expected;
    };
    // Changes a copy, so rows cannot affect one another and page itself stays as declared. Since
    // the candidate starts as page, a change may read a field it did not set, as the row that
    // assigns URI to Title does.
    const auto with = [&](auto aChange) {
        TCandidate candidate = page;
        aChange(candidate);
        return candidate;
    };
    const TCase cases[] = {
        {.Name = "http page", .Candidate = page, .Expected = true},
        {.Name = "https page",
         .Candidate = with([](TCandidate& c) { c.URI = u"https://a.test/"_s; }),
         .Expected = true},
        {.Name = "entry already written",
         .Candidate = with([](TCandidate& c) { c.HistoryUpdated = true; }),
         .Expected = false},
        {.Name = "no navigation started",
         .Candidate = with([](TCandidate& c) { c.FirstCompleted = false; }),
         .Expected = false},
        {.Name = "private tab",
         .Candidate = with([](TCandidate& c) { c.PrivateMode = true; }),
         .Expected = false},
        {.Name = "browser being destroyed",
         .Candidate = with([](TCandidate& c) { c.DestroyingBrowser = true; }),
         .Expected = false},
        {.Name = "blank page",
         .Candidate = with([](TCandidate& c) { c.URI = u" About:Blank"_s; }),
         .Expected = false},
        {.Name = "file address",
         .Candidate = with([](TCandidate& c) { c.URI = u"file:///tmp/a.html"_s; }),
         .Expected = false},
        {.Name = "data address",
         .Candidate = with([](TCandidate& c) { c.URI = u"data:text/html,x"_s; }),
         .Expected = false},
        {.Name = "no scheme",
         .Candidate = with([](TCandidate& c) { c.URI = u"a.test/x"_s; }),
         .Expected = false},
        {.Name = "title is the address",
         .Candidate = with([](TCandidate& c) { c.Title = c.URI; }),
         .Expected = false},
        {.Name = "no title", .Candidate = with([](TCandidate& c) { c.Title.clear(); }), .Expected = false},
        {.Name = "title is the address as the browser shows it",
         .Candidate = with([](TCandidate& c) {
             // The shown title decodes %3C, %3E and %20 but keeps %2F. Decoding the address
             // completely would end it in "</title>", which differs from the "<%2Ftitle>" here, so
             // comparing the title with a fully decoded address would miss the match and write an
             // entry without a real title.
             c.URI = u"http://a.test:81/html?b=%3Ctitle%3EA%20b%3C%2Ftitle%3E"_s;
             c.Title = u"a.test:81/html?b=<title>A b<%2Ftitle>"_s;
         }),
         .Expected = false},
        // The browser's stand-in title for a page at a bare host: no scheme, no closing slash.
        {.Name = "title is the bare host the browser shows",
         .Candidate = with([](TCandidate& c) {
             c.URI = u"http://127.0.0.1:18101/"_s;
             c.Title = u"127.0.0.1:18101"_s;
         }),
         .Expected = false},
        {.Name = "title is the bare https host the browser shows",
         .Candidate = with([](TCandidate& c) {
             // Here the title keeps its scheme and lacks just the closing slash, so the match has
             // to work both with and without a scheme in the title.
             c.URI = u"https://a.test/"_s;
             c.Title = u"https://a.test"_s;
         }),
         .Expected = false},
        {.Name = "title is the address shown without its login",
         .Candidate = with([](TCandidate& c) {
             // Both the scheme and the "user@" part are absent from the title. The two still name
             // the same page, so the title says nothing new and no entry is written.
             c.URI = u"http://user@a.test/x"_s;
             c.Title = u"a.test/x"_s;
         }),
         .Expected = false},
        {.Name = "title that is only the host of a deeper page",
         .Candidate = with([](TCandidate& c) {
             // The bare host equals the address only when the path is empty. This address has the
             // path /x, so "a.test" is a title in its own right and the visit is recorded.
             // Matching on the host alone would lose such pages from the history.
             c.URI = u"http://a.test/x"_s;
             c.Title = u"a.test"_s;
         }),
         .Expected = true},
        {.Name = "title that only starts like the address",
         .Candidate = with([](TCandidate& c) { c.Title = u"a.test/x and more"_s; }),
         .Expected = true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TCEFNavigationRules::MayAddHistoryItem(c.Candidate), c.Expected);
    }
}

// Values 1 and 2 stay in this tab, 3 and 4 open a tab in front or behind, 5 and 6 are pop-ups, and
// the tested values outside that range, 0 and 7, open nothing. Forced private mode turns a
// foreground tab private but leaves a background tab with its parent's type. A pop-up is first
// checked against the blocker and only then turned into a tab if so set, so a blocker of 0 refuses
// it in both forms.
TEST(CEFNavigationRules, AddressesHandedBackOpenByTheirDisposition) {
    struct TCase {
        const char* Name;
        int32_t Disposition;
        bool ForcedPrivate {false};
        int32_t Parent {Ordinary};
        // With 2 the pop-up rows get through, so a row that wants pop-ups blocked has to set 0
        // itself.
        int32_t PopUpBlocker {2};
        bool PopUpsAsTabs {false};
        // Left as {} it is the default decision, which stands for opening nothing.
        TCEFNavigationRules::TOpenDecision Expected;
    };
    const TCase cases[] = {
        {.Name = "current tab", .Disposition = 1, .Expected = {.Action = TOpenAction::ThisTab}},
        {.Name = "singleton tab", .Disposition = 2, .Expected = {.Action = TOpenAction::ThisTab}},
        {.Name = "foreground tab",
         .Disposition = 3,
         .Expected = {.Action = TOpenAction::ForegroundTab, .PageType = Ordinary}},
        {.Name = "foreground tab forced private",
         .Disposition = 3,
         .ForcedPrivate = true,
         .Expected = {.Action = TOpenAction::ForegroundTab, .PageType = Private}},
        {.Name = "foreground tab of a private tab",
         .Disposition = 3,
         .Parent = Private,
         .Expected = {.Action = TOpenAction::ForegroundTab, .PageType = Private}},
        {.Name = "background tab ignores the forced private mode",
         .Disposition = 4,
         .ForcedPrivate = true,
         .Expected = {.Action = TOpenAction::BackgroundTab, .PageType = Ordinary}},
        {.Name = "pop-up", .Disposition = 5, .Expected = {.Action = TOpenAction::PopupWindow}},
        {.Name = "new window", .Disposition = 6, .Expected = {.Action = TOpenAction::PopupWindow}},
        {.Name = "pop-up with every pop-up blocked", .Disposition = 5, .PopUpBlocker = 0, .Expected = {}},
        {.Name = "blocked even as tabs",
         .Disposition = 6,
         .PopUpBlocker = 0,
         .PopUpsAsTabs = true,
         .Expected = {}},
        {.Name = "pop-up as a tab",
         .Disposition = 5,
         .PopUpsAsTabs = true,
         .Expected = {.Action = TOpenAction::BackgroundTab, .PageType = Ordinary}},
        {.Name = "unknown", .Disposition = 0, .Expected = {}},
        {.Name = "save to disk", .Disposition = 7, .Expected = {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCEFNavigationRules::TOpenDecision decision = TCEFNavigationRules::OpenByDisposition(
            c.Disposition, c.ForcedPrivate, c.Parent, Private, c.PopUpBlocker, c.PopUpsAsTabs);
        // Compared as numbers so that a failure prints readable values instead of the bytes of a
        // scoped enum.
        EXPECT_EQ(static_cast<int>(decision.Action), static_cast<int>(c.Expected.Action));
        // Checked in each row, so a decision that opens no tab must leave the page type at its
        // default rather than carry over the parent's.
        EXPECT_EQ(decision.PageType, c.Expected.PageType);
    }
}

// Three things must hold together: a status is known, the connection is secure, and the
// certificate bits contain no error. The first row has Secure set and no error bits, yet shows no
// lock because HasStatus is false.
TEST(CEFNavigationRules, ThePadlockShowsOnlyForASecureConnectionWithoutAnErrorBit) {
    using namespace plat;
    struct TCase {
        const char* Name;
        bool HasStatus;
        bool Secure;
        uint32_t CertStatus;
        bool Lock;
    };
    // CertStatus is a set of bits, some of which only inform. IS_EV with REV_CHECKING_ENABLED is
    // nonzero and still shows the lock, so testing for zero would be too strict. Adding
    // COMMON_NAME_INVALID to IS_EV takes the lock away, so an informing bit must not outweigh an
    // error bit.
    const TCase cases[] = {
        {.Name = "no status", .HasStatus = false, .Secure = true, .CertStatus = 0, .Lock = false},
        {.Name = "plain http", .HasStatus = true, .Secure = false, .CertStatus = 0, .Lock = false},
        {.Name = "https without errors", .HasStatus = true, .Secure = true, .CertStatus = 0, .Lock = true},
        {.Name = "extended validation only",
         .HasStatus = true,
         .Secure = true,
         .CertStatus = CERT_STATUS_IS_EV | CERT_STATUS_REV_CHECKING_ENABLED,
         .Lock = true},
        // Above any numeric threshold, yet an error: the name does not match.
        {.Name = "extended validation with a wrong name",
         .HasStatus = true,
         .Secure = true,
         .CertStatus = CERT_STATUS_IS_EV | CERT_STATUS_COMMON_NAME_INVALID,
         .Lock = false},
        {.Name = "accepted invalid certificate",
         .HasStatus = true,
         .Secure = true,
         .CertStatus = CERT_STATUS_INVALID,
         .Lock = false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TCEFNavigationRules::ShowsSecureLock(c.HasStatus, c.Secure, c.CertStatus), c.Lock);
    }
}

} // namespace
