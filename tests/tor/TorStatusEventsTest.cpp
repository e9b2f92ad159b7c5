/*
 * Feeds literal event texts to ParseTorStatusEvent and checks what the resulting event answers:
 * its severity and action, its values looked up by key, and typed readings of those values such as
 * Recommendation() and Badness(). The parser takes an event index beside the text, so the same
 * words can be accepted for one kind of event and refused for another. SplitTorEventLine is tested
 * on its own as the step that gets such an index and text out of a raw control line. A refusal is
 * an empty result, so results are asserted before they are read.
 */
#include <gtest/gtest.h>

#include "tor/TorStatusEvents.h"

using namespace tor;
using namespace Qt::StringLiterals;

TEST(TorStatusEvents, BootstrapValuesTable) {
    struct TCase {
        const char* Text;
        TTorStatusSeverity Severity;
        int Progress;
        const char* Tag;
        const char* Summary;
        int Count;
        TTorRecommendation Recommendation;
    };
    // A row whose text lacks a key expects the neutral answer for it: an empty string from Text(),
    // 0 from Integer() and Unknown from Recommendation().
    const TCase cases[] = {
        {R"(NOTICE BOOTSTRAP PROGRESS=100 TAG=done SUMMARY="Done")", TTorStatusSeverity::Notice, 100, "done",
         "Done", 0, TTorRecommendation::Unknown},
        {R"(WARN BOOTSTRAP PROGRESS=5 TAG=conn WARNING="No route" COUNT=3 RECOMMENDATION=warn)",
         TTorStatusSeverity::Warning, 5, "conn", "", 3, TTorRecommendation::Warn},
        // An escaped quote stays in the value; reading goes on to the real closing quote.
        {R"(NOTICE BOOTSTRAP PROGRESS=10 SUMMARY="say \"hi\" \\ ok" TAG=after)", TTorStatusSeverity::Notice,
         10, "after", R"(say "hi" \ ok)", 0, TTorRecommendation::Unknown},
        // A missing closing quote ends reading with what was read before it.
        {R"(NOTICE BOOTSTRAP PROGRESS=20 TAG=x SUMMARY="never closed COUNT=4)", TTorStatusSeverity::Notice,
         20, "x", "", 0, TTorRecommendation::Unknown},
        // Only the first occurrence of a key counts; unknown keys are skipped, quoted or plain.
        {R"(ERR BOOTSTRAP PROGRESS=30 PROGRESS=99 OTHER="a b" ZZZ=q TAG=t)", TTorStatusSeverity::Error, 30,
         "t", "", 0, TTorRecommendation::Unknown},
        {"notice bootstrap progress=7 tag=lower", TTorStatusSeverity::Notice, 7, "lower", "", 0,
         TTorRecommendation::Unknown},
        {"LOUD BOOTSTRAP PROGRESS=abc", TTorStatusSeverity::Unknown, 0, "", "", 0,
         TTorRecommendation::Unknown},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto event = ParseTorStatusEvent(StatusClientEvent, QString::fromUtf8(c.Text));
        // The row with LOUD must pass here too: an unknown severity word still gives an event,
        // whereas an unknown action gives none.
        ASSERT_TRUE(event);
        EXPECT_EQ(event->Action, TTorStatusAction::Bootstrap);
        EXPECT_EQ(event->Severity, c.Severity);
        // The key is asked for in capitals, yet the lower-case row expects 7, so keys match in
        // either case. PROGRESS=abc reads as 0, the same as a missing key.
        EXPECT_EQ(event->Integer(u"PROGRESS"_s), c.Progress);
        EXPECT_EQ(event->Text(u"TAG"_s), QString::fromUtf8(c.Tag));
        EXPECT_EQ(event->Text(u"SUMMARY"_s), QString::fromUtf8(c.Summary));
        EXPECT_EQ(event->Integer(u"COUNT"_s), c.Count);
        EXPECT_EQ(event->Recommendation(), c.Recommendation);
    }
}

// Tor writes the quoted text of its events with C escapes (escaped()), octal for bytes it does
// not print as they are; read literally, a warning would show "n" for a line break and "303251"
// for an accented letter.
TEST(TorStatusEvents, QuotedValuesTakeCEscapesTable) {
    struct TCase {
        const char* Name;
        // Holds the enclosing quotes as well, since the text built below adds none. Being raw, its
        // backslashes reach the parser unchanged.
        const char* Quoted;
        const char* Warning;
    };
    // An octal escape ends after three digits: \1010 is \101, which is 65 or "A", followed by a
    // plain "0". A hexadecimal one ends after two: \x41B is "A" followed by a plain "B".
    const TCase cases[] = {
        {"line break", R"("line one\nline two")", "line one\nline two"},
        {"tab and carriage return", R"("a\tb\rc")", "a\tb\rc"},
        {"octal bytes of a UTF-8 letter", R"("caf\303\251")", "caf\xC3\xA9"},
        {"octal takes three digits at most", R"("\1010")", "A0"},
        {"hexadecimal byte", R"("\x41B")", "AB"},
        {"escaped backslash before n", R"("a\\nb")", R"(a\nb)"},
        {"escaped quote", R"("say \"hi\"")", R"(say "hi")"},
        {"unknown escape keeps its letter", R"("\q")", "q"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto event =
            ParseTorStatusEvent(StatusClientEvent, u"WARN BOOTSTRAP PROGRESS=5 WARNING="_s +
                                                       QString::fromUtf8(c.Quoted) + u" TAG=after"_s);
        ASSERT_TRUE(event);
        // \303\251 are the bytes C3 A9, one letter in UTF-8. They must be gathered as bytes and
        // decoded together; decoded one by one they would give two wrong characters.
        EXPECT_EQ(event->Text(u"WARNING"_s), QString::fromUtf8(c.Warning));
        // Finding the key behind the quoted value shows that reading went on from the real closing
        // quote and not from an escaped one.
        EXPECT_EQ(event->Text(u"TAG"_s), u"after"_s);
    }
}

TEST(TorStatusEvents, ActionsOfEachEventKind) {
    struct TCase {
        int Index;
        const char* Text;
        std::optional<TTorStatusAction> Action;
    };
    // CONSENSUS_ARRIVED is known to the general event and refused for the client event. BOOTSTRAP,
    // a client action, is likewise refused under the liveness index.
    const TCase cases[] = {
        {StatusClientEvent, "NOTICE CIRCUIT_ESTABLISHED", TTorStatusAction::CircuitEstablished},
        {StatusGeneralEvent, "NOTICE CONSENSUS_ARRIVED", TTorStatusAction::ConsensusArrived},
        {StatusClientEvent, "NOTICE CONSENSUS_ARRIVED", std::nullopt},
        {StatusGeneralEvent, "WARN BUG REASON=x", TTorStatusAction::Bug},
        {StatusClientEvent, "NOTICE", std::nullopt},
        {StatusClientEvent, "NOTICE NO_SUCH_ACTION A=1", std::nullopt},
        {StatusServerEvent, "NOTICE EXTERNAL_ADDRESS ADDRESS=1.2.3.4", std::nullopt},
        {NetworkLivenessEvent, "NOTICE BOOTSTRAP", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto event = ParseTorStatusEvent(c.Index, QString::fromUtf8(c.Text));
        // Stops the test on a mismatch, so *c.Action below is read only when both sides hold a
        // value.
        ASSERT_EQ(event.has_value(), c.Action.has_value());
        if (event)
            EXPECT_EQ(event->Action, *c.Action);
    }
}

TEST(TorStatusEvents, EnumerationWordsMapAndOthersAreUnknown) {
    const auto port = ParseTorStatusEvent(StatusClientEvent, u"WARN DANGEROUS_PORT PORT=25 RESULT=reject"_s);
    ASSERT_TRUE(port);
    EXPECT_EQ(port->Integer(u"PORT"_s), 25);
    EXPECT_EQ(port->PortResult(), TTorDangerousPortResult::Reject);
    const auto lib = ParseTorStatusEvent(StatusGeneralEvent,
                                         u"WARN BAD_LIBEVENT METHOD=epoll BADNESS=SLOW RECOVERED=yes"_s);
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->Badness(), TTorBadLibEventBadness::Slow);
    EXPECT_TRUE(lib->Recovered());
    // A reason outside the enumeration reads as Unknown and does not cost the whole event.
    const auto circuit =
        ParseTorStatusEvent(StatusClientEvent, u"WARN CIRCUIT_NOT_ESTABLISHED REASON=SOMETHING"_s);
    ASSERT_TRUE(circuit);
    EXPECT_EQ(circuit->CircuitReason(), TTorCircuitNotEstablishedReason::Unknown);
    EXPECT_EQ(TorNetworkLiveness(u"down"_s), TTorNetworkLiveness::Down);
    EXPECT_EQ(TorNetworkLiveness(u""_s), TTorNetworkLiveness::Unknown);
}

TEST(TorStatusEvents, EventLinesAndTheDefaultMask) {
    // The lists are compared by position, so the order of the names is checked as well as their
    // presence.
    EXPECT_EQ(
        TorEventNamesOfMask(DefaultTorEventMask),
        (QStringList {u"ERR"_s, u"NETWORK_LIVENESS"_s, u"STATUS_CLIENT"_s, u"STATUS_GENERAL"_s, u"WARN"_s}));
    // The name is in lower case, two blanks follow it and a blank with a carriage return ends the
    // line; the arguments must come back without any of that padding.
    const auto line = SplitTorEventLine(u"650 status_client  NOTICE CIRCUIT_ESTABLISHED \r"_s);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Index, StatusClientEvent);
    EXPECT_EQ(line->Arguments, u"NOTICE CIRCUIT_ESTABLISHED"_s);
    // "650-" marks a reply line with more to follow, and only the form with a blank is taken. The
    // next lines refuse an unknown name, another reply code and a known name without arguments.
    EXPECT_FALSE(SplitTorEventLine(u"650-STATUS_CLIENT NOTICE X"_s));
    EXPECT_FALSE(SplitTorEventLine(u"650 NOT_AN_EVENT x"_s));
    EXPECT_FALSE(SplitTorEventLine(u"250 OK"_s));
    EXPECT_FALSE(SplitTorEventLine(u"650 NETWORK_LIVENESS"_s));
}
