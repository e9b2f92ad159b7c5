#pragma once

#include <cstdint>

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "storage/SafeBrowsingRecords.h"

// The Safe Browsing v4 JSON messages: the three request bodies and the readers of their answers.
// Look-ups ask for LINUX and ANY_PLATFORM, list updates for ANY_PLATFORM; answers for either are
// taken, others refused. Pure, any
// thread.
class TSafeBrowsingProtocol {
public:
    static constexpr const char* ThreatMatchesPath = "/v4/threatMatches:find";
    static constexpr const char* FullHashesPath = "/v4/fullHashes:find";
    static constexpr const char* ListUpdatesPath = "/v4/threatListUpdates:fetch";

    struct TClient {
        QString Id {QStringLiteral("corvalune")};
        QString Version;
    };

    // threatMatches:find for one address.
    [[nodiscard]] static QByteArray ThreatMatchesBody(const TClient& aClient, const QString& aAddress);
    // fullHashes:find for the prefixes (the first 4 bytes) of the full hashes; empty without hashes.
    [[nodiscard]] static QByteArray FullHashesBody(const TClient& aClient, const QString& aMalwareState,
                                                   const QString& aSocEngState,
                                                   const QStringList& aFullHashes);
    // threatListUpdates:fetch for both lists, raw prefixes only.
    [[nodiscard]] static QByteArray ListUpdatesBody(const TClient& aClient, const QString& aMalwareState,
                                                    const QString& aSocEngState);

    // A duration "<number>s" in milliseconds, rounded half away from zero; any other form gives 0.
    [[nodiscard]] static int32_t DurationMs(const QString& aText);
    // Base64 to upper-case hexadecimal; empty when the text is not Base64.
    [[nodiscard]] static QString Base64Hex(const QString& aText);

    struct TMatches {
        TSafeBrowsingThreatArray Threats;
        int32_t NegativeCacheMs {0};
        int32_t MinimumWaitMs {0};
    };
    // A threatMatches or fullHashes answer; false when a match cannot be read.
    [[nodiscard]] static bool ReadMatches(const QByteArray& aAnswer, TMatches& aMatches);
    // Whether a match names aAddress (ignoring case) or one of aFullHashes.
    [[nodiscard]] static bool NamesThreat(const TSafeBrowsingThreatArray& aThreats, const QString& aAddress,
                                          const QStringList& aFullHashes);

    struct TListUpdates {
        TSafeBrowsingListUpdate Malware;
        TSafeBrowsingListUpdate SocEng;
        int32_t MinimumWaitMs {0};
    };
    // Reading an answer takes many times its size: a larger one than this is refused unread. The
    // full lists the program asks for are a few megabytes.
    static constexpr qsizetype MaxListUpdateBytes = 16 * 1024 * 1024;
    // A threatListUpdates answer; false unless every list response reads and both lists came, each
    // with additions or removals, and the answer is within MaxListUpdateBytes.
    [[nodiscard]] static bool ReadListUpdates(const QByteArray& aAnswer, TListUpdates& aUpdates);

private:
    [[nodiscard]] static bool PlatformAccepted(const QString& aPlatform);
    [[nodiscard]] static bool ReadMatch(const QJsonObject& aMatch, TSafeBrowsingThreat& aThreat);
    [[nodiscard]] static bool ReadEntrySet(const QJsonObject& aSet, TSafeBrowsingThreatEntrySet& aInto);
    [[nodiscard]] static bool ReadListResponse(const QJsonObject& aResponse, TListUpdates& aUpdates,
                                               bool& aMalware, bool& aSocEng);
};
