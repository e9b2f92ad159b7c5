#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "broker/safebrowsing/SafeBrowsingProtocol.h"
#include "storage/SafeBrowsingStore.h"

class THubSettings;
class TJobClock;
class TURI;

// The hub's side of Safe Browsing: where the services are (settings, none by default, so nothing
// is asked and every address is let through until the user names one), the request bodies from
// the lists' states, the answers stored in the lists' file and the states kept in the settings,
// and the look-up of an address before a page loads. Any thread.
class TSafeBrowsingService {
public:
    // Days after which a list is fetched whole again although partial updates keep coming.
    static constexpr double MalwareReloadDays = 14;
    static constexpr double SocEngReloadDays = 16;

    // aStorePath is the lists' file; aSettings and aClock are not owned. The file is not touched yet.
    TSafeBrowsingService(const QString& aStorePath, THubSettings& aSettings, const TJobClock& aClock,
                         QString aClientVersion);

    // Opens the lists' file and drops the verdicts that have expired; off the GUI thread, as a new
    // file is written and synced. A look-up before this prepares the file itself.
    void Prepare();

    // Whether aAddress can name a service: an http or https address with something after the
    // scheme. The dialogs and the look-ups agree on it, so a box is greyed exactly while the
    // protection behind it checks nothing.
    [[nodiscard]] static bool IsServiceAddress(const QString& aAddress);

    // The v4 service's address for one of its paths with the key, empty while no service is set.
    [[nodiscard]] QString ServiceAddress(const char* aPath) const;
    // The second service's look-up address for aAddress, empty while no service is set.
    [[nodiscard]] QString SecondLookupAddress(const QString& aAddress) const;

    [[nodiscard]] QByteArray ListUpdatesBody() const;
    [[nodiscard]] QByteArray FullHashesBody(const QStringList& aFullHashes) const;
    [[nodiscard]] QByteArray ThreatMatchesBody(const QString& aAddress) const;

    enum class TUpdateOutcome { Applied, Refused, ChecksumMismatch };
    // Reads a list-update answer and applies both lists (the social-engineering list only after the
    // malware list). A list that fails is fetched whole next time; after a checksum mismatch the
    // caller fetches again at once.
    [[nodiscard]] TUpdateOutcome ApplyListUpdates(const QByteArray& aAnswer);
    // Reads a full-hash answer for aAskedHashes and caches its verdicts; Read false stores none.
    struct TAnswer {
        bool Read {false};
        bool ThreatFound {false};
    };
    [[nodiscard]] TAnswer StoreFullHashes(const QStringList& aAskedHashes, const QByteArray& aAnswer);
    // Reads a threat-match answer for aAddress.
    [[nodiscard]] static TAnswer ReadThreatMatches(const QString& aAddress, const QByteArray& aAnswer);

    // The look-up before a page loads: nothing when the address is not listed, 1 when cached safe,
    // 2 when a cached verdict names it, 0 with aHashes when the server must be asked (also when the
    // lists could not be read).
    [[nodiscard]] std::optional<int32_t> Action(const TURI& aURI, QStringList& aHashes);

    [[nodiscard]] TSafeBrowsingStore& Store() { return FStore; }

private:
    [[nodiscard]] QString Setting(const char16_t* aName) const;
    [[nodiscard]] TSafeBrowsingProtocol::TClient Client() const;
    [[nodiscard]] bool ApplyList(TSafeBrowsingStore::TList aList, TSafeBrowsingListUpdate& aUpdate,
                                 bool& aMismatch);

    TSafeBrowsingStore FStore;
    THubSettings& FSettings;
    const TJobClock& FClock;
    QString FClientVersion;
};
