// The Safe Browsing v4 messages: request bodies and the reading of answers.
#include "broker/safebrowsing/SafeBrowsingProtocol.h"

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// Put into the request bodies as clientId and clientVersion.
const TSafeBrowsingProtocol::TClient Client {u"corvalune"_s, u"1.8.4"_s};

// The first body is compared as a whole, so both its lack of spaces and the alphabetical order of
// its keys matter. The other two are searched for the parts that count.
TEST(SafeBrowsingRequests, BodiesAreCompactAndNameThisPlatform) {
    EXPECT_EQ(
        TSafeBrowsingProtocol::ThreatMatchesBody(Client, u"http://a.example/"_s),
        R"({"client":{"clientId":"corvalune","clientVersion":"1.8.4"},"threatInfo":{"platformTypes":["LINUX","ANY_PLATFORM"],"threatEntries":[{"url":"http://a.example/"}],"threatEntryTypes":["URL"],"threatTypes":["MALWARE","SOCIAL_ENGINEERING"]}})");
    // The states go back as they came, "/" and "+" included.
    const QByteArray fetch = TSafeBrowsingProtocol::ListUpdatesBody(Client, u"ab/c+d="_s, u""_s);
    EXPECT_TRUE(fetch.contains(R"("state":"ab/c+d=")")) << fetch.toStdString();
    EXPECT_TRUE(fetch.contains(R"("platformType":"ANY_PLATFORM")")) << fetch.toStdString();
    // Only platforms that apply to this system may be asked for; the reader refuses or skips
    // entries for others.
    EXPECT_FALSE(fetch.contains("WINDOWS"));
    EXPECT_TRUE(fetch.contains(R"("supportedCompressions":["RAW"])"));
    // The full hash goes in as hex, but only its start is sent: the bytes BA 78 16 BF become
    // "ungWvw==". The service therefore learns a prefix, and the full hashes in its answer are
    // compared on this side.
    const QByteArray full = TSafeBrowsingProtocol::FullHashesBody(
        Client, u"m1"_s, u"s1"_s, {u"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"_s});
    EXPECT_TRUE(full.contains(R"("clientStates":["m1","s1"])")) << full.toStdString();
    EXPECT_TRUE(full.contains(R"("threatEntries":[{"hash":"ungWvw=="}])"))
        << "the first four bytes in Base64";
    // With no hashes there is nothing to ask, and an empty body tells the caller so.
    EXPECT_TRUE(TSafeBrowsingProtocol::FullHashesBody(Client, {}, {}, {}).isEmpty());
}

// A duration is a plain decimal number followed directly by "s". Half a millisecond is rounded
// away from zero, so 0.0005s gives 1 and -0.0005s gives -1. A missing unit, an exponent or a space
// gives 0, and so does a value that does not fit: 9999999999s would be 9999999999000 ms, far above
// the 32-bit limit of 2147483647.
TEST(SafeBrowsingAnswers, DurationsInMilliseconds) {
    const std::pair<QString, int32_t> cases[] = {{u"300s"_s, 300000},  {u"1.5s"_s, 1500}, {u"0.0005s"_s, 1},
                                                 {u"-0.0005s"_s, -1},  {u"300"_s, 0},     {u"s"_s, 0},
                                                 {u"3e2s"_s, 0},       {u"1 s"_s, 0},     {u""_s, 0},
                                                 {u"9999999999s"_s, 0}};
    for (const auto& [text, ms] : cases)
        EXPECT_EQ(TSafeBrowsingProtocol::DurationMs(text), ms) << text.toStdString();
}

// Reading turns each Base64 hash into upper-case hex and each duration into milliseconds. A match
// for a foreign platform is dropped without failing the whole answer, unlike in the list updates.
TEST(SafeBrowsingAnswers, FullHashMatchesWithTheirCacheDurations) {
    TSafeBrowsingProtocol::TMatches matches;
    ASSERT_TRUE(TSafeBrowsingProtocol::ReadMatches(R"({"matches":[
        {"threatType":"MALWARE","platformType":"ANY_PLATFORM","threatEntryType":"URL",
         "threat":{"hash":"ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},"cacheDuration":"300s"},
        {"threatType":"MALWARE","platformType":"WINDOWS","threatEntryType":"URL",
         "threat":{"hash":"JI1qYdIGOLjlwCaTDDpgOaM85Flk/yFn9uzt1BnbBsE="},"cacheDuration":"300s"}],
        "minimumWaitDuration":"0s","negativeCacheDuration":"1.5s"})",
                                                   matches));
    // Stops the test on a wrong count, because the next lines index the first element.
    ASSERT_EQ(matches.Threats.size(), 1U) << "a match for another platform is left out";
    EXPECT_EQ(matches.Threats[0].threat_hash,
              u"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"_s);
    EXPECT_EQ(matches.Threats[0].cacheDuration, 300000);
    EXPECT_EQ(matches.NegativeCacheMs, 1500);
    // The hash is given in lower case while the stored one is in upper case, so the comparison
    // must ignore case.
    EXPECT_TRUE(TSafeBrowsingProtocol::NamesThreat(
        matches.Threats, {}, {u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"_s}));

    // An answer without "matches" is valid and means that nothing was found. Its negative cache
    // duration still counts, as it says how long that finding may be kept.
    TSafeBrowsingProtocol::TMatches none;
    EXPECT_TRUE(TSafeBrowsingProtocol::ReadMatches(R"({"negativeCacheDuration":"300s"})", none));
    EXPECT_TRUE(none.Threats.empty());
    EXPECT_EQ(none.NegativeCacheMs, 300000);

    // In turn: a threat without a hash, a match that is not an object, matches that are not an
    // array, and text that is not JSON. These must return false, so that a broken answer is not
    // mistaken for one that found nothing.
    const QByteArray unreadable[] = {R"({"matches":[{"threat":{}}]})", R"({"matches":[1]})",
                                     R"({"matches":{}})", "not json"};
    for (const QByteArray& answer : unreadable) {
        TSafeBrowsingProtocol::TMatches failed;
        EXPECT_FALSE(TSafeBrowsingProtocol::ReadMatches(answer, failed)) << answer.toStdString();
    }
}

// Wraps the given response in an answer whose malware response is well formed, so whether the
// answer is accepted depends on the argument alone. The first rawHashes value decodes to 8 bytes,
// two prefixes of 4, and the second to 5 bytes, one prefix of 5.
QByteArray ListAnswer(const QString& aSocEngResponse) {
    return (uR"({"listUpdateResponses":[
        {"threatType":"MALWARE","threatEntryType":"URL","platformType":"ANY_PLATFORM",
         "responseType":"FULL_UPDATE",
         "additions":[{"compressionType":"RAW","rawHashes":{"prefixSize":4,"rawHashes":"AAAAAQAAAAI="}},
                      {"compressionType":"RAW","rawHashes":{"prefixSize":5,"rawHashes":"AAAAAAM="}}],
         "newClientState":"m/2","checksum":{"sha256":"ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="}},
        )"_s +
            aSocEngResponse + u"],\"minimumWaitDuration\":\"60s\"}"_s)
        .toUtf8();
}

// The two responses differ in kind: one only adds prefixes, the other only removes by index. Each
// must land in the list named by its threat type.
TEST(SafeBrowsingAnswers, ListUpdatesWithPrefixesOfEveryLengthAndRemovalIndices) {
    TSafeBrowsingProtocol::TListUpdates updates;
    ASSERT_TRUE(TSafeBrowsingProtocol::ReadListUpdates(
        ListAnswer(uR"({"threatType":"SOCIAL_ENGINEERING","threatEntryType":"URL","platformType":"LINUX",
            "responseType":"PARTIAL_UPDATE","removals":[{"compressionType":"RAW","rawIndices":{"indices":[0,3]}}],
            "newClientState":"s2","checksum":{"sha256":"AAAA"}})"_s),
        updates));
    // The sets of both lengths end up in one list, each prefix as hex of its own length: 8 digits
    // for 4 bytes, 10 for 5.
    EXPECT_EQ(updates.Malware.additions.HexPrefixes(),
              (QStringList {u"00000001"_s, u"00000002"_s, u"0000000003"_s}));
    EXPECT_EQ(updates.Malware.newClientState, u"m/2"_s);
    EXPECT_EQ(updates.Malware.checksum,
              u"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"_s);
    EXPECT_EQ(updates.SocEng.removals.rawIndices, (std::vector<int32_t> {0, 3}));
    EXPECT_EQ(updates.SocEng.responseType, u"PARTIAL_UPDATE"_s);
    EXPECT_EQ(updates.MinimumWaitMs, 60000);
}

// One bad response refuses the whole answer, even though the malware response beside it is good.
// In the prefix case the data decodes to 10 bytes, which leaves 2 over after two prefixes of 4.
TEST(SafeBrowsingAnswers, ListUpdatesThatAreRefused) {
    const std::pair<const char*, QString> cases[] = {
        {"a response with neither additions nor removals",
         uR"({"threatType":"SOCIAL_ENGINEERING","threatEntryType":"URL","platformType":"LINUX",
             "responseType":"PARTIAL_UPDATE","newClientState":"s2"})"_s},
        {"the platform of another system",
         uR"({"threatType":"SOCIAL_ENGINEERING","threatEntryType":"URL","platformType":"WINDOWS",
             "responseType":"FULL_UPDATE","removals":[{"compressionType":"RAW","rawIndices":{"indices":[0]}}]})"_s},
        {"prefix bytes that do not split into whole prefixes",
         uR"({"threatType":"SOCIAL_ENGINEERING","threatEntryType":"URL","platformType":"LINUX",
             "responseType":"FULL_UPDATE","additions":[{"compressionType":"RAW",
             "rawHashes":{"prefixSize":4,"rawHashes":"AAECAwQFBgcICQ=="}}]})"_s},
        {"a compressed set",
         uR"({"threatType":"SOCIAL_ENGINEERING","threatEntryType":"URL","platformType":"LINUX",
             "responseType":"FULL_UPDATE","additions":[{"compressionType":"RICE"}]})"_s},
        {"another threat type",
         uR"({"threatType":"UNWANTED_SOFTWARE","threatEntryType":"URL","platformType":"LINUX",
             "responseType":"FULL_UPDATE","removals":[{"compressionType":"RAW","rawIndices":{"indices":[0]}}]})"_s},
    };
    for (const auto& [why, response] : cases) {
        TSafeBrowsingProtocol::TListUpdates updates;
        EXPECT_FALSE(TSafeBrowsingProtocol::ReadListUpdates(ListAnswer(response), updates)) << why;
    }
    // An answer over the cap is refused unread, one at the cap is read.
    const QByteArray good = ListAnswer(uR"({"threatType":"SOCIAL_ENGINEERING","threatEntryType":"URL",
        "platformType":"LINUX","responseType":"PARTIAL_UPDATE",
        "removals":[{"compressionType":"RAW","rawIndices":{"indices":[0]}}],"newClientState":"s2"})"_s);
    // Padding with spaces changes the size but not the JSON, since whitespace after the value is
    // allowed. The cap alone thus decides between the two sizes.
    for (const qsizetype size :
         {TSafeBrowsingProtocol::MaxListUpdateBytes, TSafeBrowsingProtocol::MaxListUpdateBytes + 1}) {
        TSafeBrowsingProtocol::TListUpdates updates;
        EXPECT_EQ(TSafeBrowsingProtocol::ReadListUpdates(good + QByteArray(size - good.size(), ' '), updates),
                  size == TSafeBrowsingProtocol::MaxListUpdateBytes)
            << size;
    }
    // The single malware response is well formed in itself, so the refusal comes from the missing
    // second list.
    TSafeBrowsingProtocol::TListUpdates onlyOne;
    EXPECT_FALSE(TSafeBrowsingProtocol::ReadListUpdates(
        R"({"listUpdateResponses":[{"threatType":"MALWARE","threatEntryType":"URL","platformType":"LINUX",
            "responseType":"FULL_UPDATE","removals":[{"compressionType":"RAW","rawIndices":{"indices":[0]}}]}]})",
        onlyOne))
        << "both lists must come";
}

} // namespace
