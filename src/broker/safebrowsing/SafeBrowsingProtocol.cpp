/*
 * Builds the JSON bodies sent to the Safe Browsing service and turns its answers into threat and
 * list records. Each body carries the client object and is written in compact form. Answers are
 * parsed once at the top; ReadMatches then hands each match to ReadMatch, while ReadListUpdates
 * goes through ReadListResponse down to ReadEntrySet. A false from a lower reader refuses the
 * whole answer. The out-parameters are filled along the way and not cleared first, so callers
 * should pass fresh ones and use them only after true.
 */
#include "broker/safebrowsing/SafeBrowsingProtocol.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>

#include "core/text/Encodings.h"

using namespace Qt::StringLiterals;

namespace {

// Digits are hexadecimal, two to a byte: 64 make a whole SHA-256 hash of 32 bytes.
constexpr qsizetype FullHashDigits = 64;
constexpr qsizetype PrefixDigits = 8;

QJsonObject ClientObject(const TSafeBrowsingProtocol::TClient& aClient) {
    return QJsonObject {{u"clientId"_s, aClient.Id}, {u"clientVersion"_s, aClient.Version}};
}

QJsonObject ThreatInfo(const QJsonArray& aEntries) {
    return QJsonObject {{u"threatTypes"_s, QJsonArray {u"MALWARE"_s, u"SOCIAL_ENGINEERING"_s}},
                        {u"platformTypes"_s, QJsonArray {u"LINUX"_s, u"ANY_PLATFORM"_s}},
                        {u"threatEntryTypes"_s, QJsonArray {u"URL"_s}},
                        {u"threatEntries"_s, aEntries}};
}

QByteArray Compact(const QJsonObject& aObject) {
    return QJsonDocument(aObject).toJson(QJsonDocument::Compact);
}

// An answer that is valid JSON but has an array at the top fails as well. The object returned is
// then empty, so aOk alone tells a failure from a real empty object.
QJsonObject ParseObject(const QByteArray& aAnswer, bool& aOk) {
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(aAnswer, &error);
    aOk = error.error == QJsonParseError::NoError && document.isObject();
    return document.object();
}

} // namespace

QByteArray TSafeBrowsingProtocol::ThreatMatchesBody(const TClient& aClient, const QString& aAddress) {
    return Compact(
        QJsonObject {{u"client"_s, ClientObject(aClient)},
                     {u"threatInfo"_s, ThreatInfo(QJsonArray {QJsonObject {{u"url"_s, aAddress}}})}});
}

QByteArray TSafeBrowsingProtocol::FullHashesBody(const TClient& aClient, const QString& aMalwareState,
                                                 const QString& aSocEngState,
                                                 const QStringList& aFullHashes) {
    if (aFullHashes.isEmpty())
        return {};
    QJsonArray entries;
    for (const QString& hash : aFullHashes) {
        // The hashes come as hexadecimal text, while the service takes Base64 of the bytes: a hash
        // beginning with A1B2C3D4 is sent as "obLD1A==".
        const QByteArray prefix = QByteArray::fromHex(hash.left(PrefixDigits).toLatin1());
        entries.append(QJsonObject {{u"hash"_s, QString::fromLatin1(prefix.toBase64())}});
    }
    return Compact(QJsonObject {{u"client"_s, ClientObject(aClient)},
                                {u"clientStates"_s, QJsonArray {aMalwareState, aSocEngState}},
                                {u"threatInfo"_s, ThreatInfo(entries)}});
}

QByteArray TSafeBrowsingProtocol::ListUpdatesBody(const TClient& aClient, const QString& aMalwareState,
                                                  const QString& aSocEngState) {
    // One request for each list, differing only in threat type and state. The zero entry limits
    // set no bound, so the size check in ReadListUpdates is what limits an answer. RAW is the one
    // compression ReadEntrySet can read.
    const auto request = [](const QString& aType, const QString& aState) {
        return QJsonObject {
            {u"threatType"_s, aType},
            {u"platformType"_s, u"ANY_PLATFORM"_s},
            {u"threatEntryType"_s, u"URL"_s},
            {u"state"_s, aState},
            {u"constraints"_s, QJsonObject {{u"maxUpdateEntries"_s, 0},
                                            {u"maxDatabaseEntries"_s, 0},
                                            {u"region"_s, u""_s},
                                            {u"supportedCompressions"_s, QJsonArray {u"RAW"_s}}}}};
    };
    return Compact(
        QJsonObject {{u"client"_s, ClientObject(aClient)},
                     {u"listUpdateRequests"_s, QJsonArray {request(u"MALWARE"_s, aMalwareState),
                                                           request(u"SOCIAL_ENGINEERING"_s, aSocEngState)}}});
}

// "1.5s" gives 1500 and "-1s" gives -1000. A missing JSON member arrives as empty text and gives
// 0, so callers cannot tell it from "0s".
int32_t TSafeBrowsingProtocol::DurationMs(const QString& aText) {
    if (aText.size() < 2 || !aText.endsWith(u's'))
        return 0;
    const QString number = aText.chopped(1);
    for (const QChar c : number) {
        if (!c.isDigit() && c != u'.' && c != u'-' && c != u'+')
            return 0;
    }
    bool ok = false;
    const double seconds = number.toDouble(&ok);
    if (!ok)
        return 0;
    const double ms = std::round(seconds * 1000.0);
    // The range is checked before the cast, since converting a double that does not fit an int32_t
    // is undefined. "2147484s" would be 2147484000 ms, above the limit, and gives 0.
    if (ms > 2147483647.0 || ms < -2147483648.0)
        return 0;
    return static_cast<int32_t>(ms);
}

QString TSafeBrowsingProtocol::Base64Hex(const QString& aText) {
    // Without the abort flag Qt skips invalid characters and returns whatever is left, which would
    // pass for a real hash.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(aText.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    return BytesToHexText(decoded.decoded);
}

bool TSafeBrowsingProtocol::PlatformAccepted(const QString& aPlatform) {
    return aPlatform.compare(u"LINUX"_s, Qt::CaseInsensitive) == 0 ||
           aPlatform.compare(u"ANY_PLATFORM"_s, Qt::CaseInsensitive) == 0;
}

// A match must carry at least a URL, a hash or a digest. One that is absent and one that is not
// valid Base64 both end up empty here, so neither counts.
bool TSafeBrowsingProtocol::ReadMatch(const QJsonObject& aMatch, TSafeBrowsingThreat& aThreat) {
    aThreat.threatType = aMatch.value(u"threatType"_s).toString();
    aThreat.platformType = aMatch.value(u"platformType"_s).toString();
    aThreat.threatEntryType = aMatch.value(u"threatEntryType"_s).toString();
    aThreat.cacheDuration = DurationMs(aMatch.value(u"cacheDuration"_s).toString());
    const QJsonObject threat = aMatch.value(u"threat"_s).toObject();
    aThreat.threat_url = threat.value(u"url"_s).toString();
    aThreat.threat_hash = Base64Hex(threat.value(u"hash"_s).toString());
    aThreat.threat_digest = Base64Hex(threat.value(u"digest"_s).toString());
    return !aThreat.threat_url.isEmpty() || !aThreat.threat_hash.isEmpty() ||
           !aThreat.threat_digest.isEmpty();
}

bool TSafeBrowsingProtocol::ReadMatches(const QByteArray& aAnswer, TMatches& aMatches) {
    bool ok = false;
    const QJsonObject answer = ParseObject(aAnswer, ok);
    if (!ok)
        return false;
    aMatches.MinimumWaitMs = DurationMs(answer.value(u"minimumWaitDuration"_s).toString());
    aMatches.NegativeCacheMs = DurationMs(answer.value(u"negativeCacheDuration"_s).toString());
    // An answer without "matches" is a successful one that names no threat. The two durations are
    // read before this return because they apply to such an answer too.
    if (!answer.contains(u"matches"_s))
        return true;
    const QJsonValue matches = answer.value(u"matches"_s);
    if (!matches.isArray())
        return false;
    for (const QJsonValue& match : matches.toArray()) {
        TSafeBrowsingThreat threat;
        if (!match.isObject() || !ReadMatch(match.toObject(), threat))
            return false;
        // A match for another platform does not concern this program.
        if (PlatformAccepted(threat.platformType))
            aMatches.Threats.push_back(threat);
    }
    return true;
}

bool TSafeBrowsingProtocol::NamesThreat(const TSafeBrowsingThreatArray& aThreats, const QString& aAddress,
                                        const QStringList& aFullHashes) {
    for (const TSafeBrowsingThreat& threat : aThreats) {
        // Matches found by hash may have no URL; without the check for an empty address, an empty
        // aAddress would equal theirs.
        if (!aAddress.isEmpty() && threat.threat_url.compare(aAddress, Qt::CaseInsensitive) == 0)
            return true;
        // Only a whole hash is proof. A 4-byte prefix has 8 digits and can be shared by many
        // addresses.
        if (threat.threat_hash.size() == FullHashDigits &&
            aFullHashes.contains(threat.threat_hash, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// True once the set has given raw hashes, raw indices or both; a set with neither is refused.
bool TSafeBrowsingProtocol::ReadEntrySet(const QJsonObject& aSet, TSafeBrowsingThreatEntrySet& aInto) {
    const QString compression = aSet.value(u"compressionType"_s).toString();
    if (compression.compare(u"RAW"_s, Qt::CaseInsensitive) != 0)
        return false;
    aInto.compressionType = compression;
    bool read = false;
    if (aSet.contains(u"rawHashes"_s)) {
        const QJsonObject raw = aSet.value(u"rawHashes"_s).toObject();
        const int prefixSize = raw.value(u"prefixSize"_s).toInt(0);
        // The size range is tested before the remainder, which also rules out a division by zero.
        // With a prefix size of 4, 12 bytes are three prefixes, while 10 leave a remainder of 2
        // and are refused. The bytes are stored unsplit, together with their prefix size.
        const QByteArray::FromBase64Result bytes = QByteArray::fromBase64Encoding(
            raw.value(u"rawHashes"_s).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // Prefixes are 4 to 32 bytes; the bytes must split into whole prefixes.
        if (!bytes || prefixSize < 4 || prefixSize > 32 || bytes.decoded.isEmpty() ||
            bytes.decoded.size() % prefixSize != 0)
            return false;
        aInto.rawHashes.push_back({prefixSize, bytes.decoded});
        read = true;
    }
    if (aSet.contains(u"rawIndices"_s)) {
        const QJsonArray indices = aSet.value(u"rawIndices"_s).toObject().value(u"indices"_s).toArray();
        if (indices.isEmpty())
            return false;
        for (const QJsonValue& index : indices) {
            if (!index.isDouble())
                return false;
            aInto.rawIndices.push_back(index.toInt(-1));
        }
        read = true;
    }
    return read;
}

bool TSafeBrowsingProtocol::ReadListResponse(const QJsonObject& aResponse, TListUpdates& aUpdates,
                                             bool& aMalware, bool& aSocEng) {
    const QString threatType = aResponse.value(u"threatType"_s).toString();
    const QString platform = aResponse.value(u"platformType"_s).toString();
    const QString entryType = aResponse.value(u"threatEntryType"_s).toString();
    // Stricter than ReadMatches, which passes over a match for another platform: here a foreign
    // platform or entry type refuses the response, and with it the whole answer.
    if (!PlatformAccepted(platform) || entryType.compare(u"URL"_s, Qt::CaseInsensitive) != 0)
        return false;
    TSafeBrowsingListUpdate* update = nullptr;
    if (threatType.compare(u"MALWARE"_s, Qt::CaseInsensitive) == 0) {
        update = &aUpdates.Malware;
        aMalware = true;
    } else if (threatType.compare(u"SOCIAL_ENGINEERING"_s, Qt::CaseInsensitive) == 0) {
        update = &aUpdates.SocEng;
        aSocEng = true;
    } else {
        return false;
    }
    update->threatType = threatType;
    update->platformType = platform;
    update->threatEntryType = entryType;
    update->responseType = aResponse.value(u"responseType"_s).toString();
    update->newClientState = aResponse.value(u"newClientState"_s).toString();
    update->checksum = Base64Hex(aResponse.value(u"checksum"_s).toObject().value(u"sha256"_s).toString());
    bool changes = false;
    // Pairs each member name with the set it fills, so additions and removals follow the same
    // rules. Either may be absent, but not both.
    for (const auto& [member, set] :
         {std::pair {u"additions"_s, &update->additions}, std::pair {u"removals"_s, &update->removals}}) {
        if (!aResponse.contains(member))
            continue;
        // toArray gives an empty array for a value of another type, so this refuses both a wrong
        // type and an empty list.
        const QJsonArray sets = aResponse.value(member).toArray();
        if (sets.isEmpty())
            return false;
        // Several entry sets of one member gather in the same target, as ReadEntrySet appends to
        // it.
        for (const QJsonValue& entrySet : sets) {
            if (entrySet.isObject() && !ReadEntrySet(entrySet.toObject(), *set))
                return false;
        }
        changes = true;
    }
    return changes;
}

bool TSafeBrowsingProtocol::ReadListUpdates(const QByteArray& aAnswer, TListUpdates& aUpdates) {
    if (aAnswer.size() > MaxListUpdateBytes)
        return false;
    bool ok = false;
    const QJsonObject answer = ParseObject(aAnswer, ok);
    if (!ok)
        return false;
    aUpdates.MinimumWaitMs = DurationMs(answer.value(u"minimumWaitDuration"_s).toString());
    const QJsonArray responses = answer.value(u"listUpdateResponses"_s).toArray();
    if (responses.isEmpty())
        return false;
    bool malware = false;
    bool socEng = false;
    for (const QJsonValue& response : responses) {
        if (response.isObject() && !ReadListResponse(response.toObject(), aUpdates, malware, socEng))
            return false;
    }
    // The order of the responses does not matter, but an answer with only the MALWARE list is
    // refused.
    return malware && socEng;
}
