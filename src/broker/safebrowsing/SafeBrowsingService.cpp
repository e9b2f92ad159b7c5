/*
 * Turns the saved settings and list states into the addresses and bodies of the service requests,
 * and turns the answers into stored lists, cached verdicts and a page-load decision. It sends
 * nothing itself: the caller carries each body out and brings the answer back. Before a page
 * loads, Action asks the store; when it answers 0, the hashes it filled go into FullHashesBody and
 * the reply into StoreFullHashes. List updates run through ListUpdatesBody and ApplyListUpdates,
 * which saves the new state that the next body reads. Settings are read afresh on each call, so a
 * changed service or key counts from the next request.
 */
#include "broker/safebrowsing/SafeBrowsingService.h"

#include <utility>

#include "broker/jobs/JobClock.h"
#include "broker/safebrowsing/SafeBrowsingURL.h"
#include "broker/settings/HubSettings.h"
#include "core/URI.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t ActionAsk = 0;
constexpr int32_t ActionSafe = 1;
constexpr int32_t ActionThreat = 2;

QString WithoutTrailingSlash(QString aAddress) {
    while (aAddress.endsWith(u'/'))
        aAddress.chop(1);
    return aAddress;
}

} // namespace

bool TSafeBrowsingService::IsServiceAddress(const QString& aAddress) {
    const QString address = aAddress.trimmed();
    for (const QString& scheme : {u"https://"_s, u"http://"_s})
        if (address.startsWith(scheme, Qt::CaseInsensitive))
            return address.size() > scheme.size() && address.at(scheme.size()) != u'/';
    return false;
}

TSafeBrowsingService::TSafeBrowsingService(const QString& aStorePath, THubSettings& aSettings,
                                           const TJobClock& aClock, QString aClientVersion)
    : FStore(aStorePath), FSettings(aSettings), FClock(aClock), FClientVersion(std::move(aClientVersion)) {}

void TSafeBrowsingService::Prepare() {
    FStore.Prepare();
    // The store has to be prepared before rows can be deleted. The result is dropped, so a failed
    // clean-up does not stop the start.
    static_cast<void>(FStore.DeleteExpired(FClock.UTCNow()));
}

QString TSafeBrowsingService::Setting(const char16_t* aName) const {
    const std::optional<TSettingValue> value = FSettings.Value(QStringView(aName));
    // A missing setting and one of another kind both read as empty, so callers need only one test.
    if (!value || !std::holds_alternative<QString>(*value))
        return {};
    return std::get<QString>(*value).trimmed();
}

TSafeBrowsingProtocol::TClient TSafeBrowsingService::Client() const {
    TSafeBrowsingProtocol::TClient client;
    client.Version = FClientVersion;
    return client;
}

// aPath must start with a slash, as the slashes ending the service are cut. Without a key the
// query is left out altogether, whereas SecondLookupAddress sends its apikey even when empty.
QString TSafeBrowsingService::ServiceAddress(const char* aPath) const {
    const QString service = Setting(u"SafeBrowsingService");
    if (!IsServiceAddress(service))
        return {};
    TURI uri;
    uri.SetURI(WithoutTrailingSlash(service) + QString::fromLatin1(aPath));
    const QString key = Setting(u"SafeBrowsingKey");
    if (!key.isEmpty())
        uri.AddQuery(u"key"_s, key, 65001);
    return uri.URI();
}

QString TSafeBrowsingService::SecondLookupAddress(const QString& aAddress) const {
    const QString service = Setting(u"SecondLookupService");
    if (!IsServiceAddress(service))
        return {};
    TURI uri;
    uri.SetURI(WithoutTrailingSlash(service) + u"/lookup"_s);
    uri.AddQuery(u"client"_s, u"api"_s, 65001);
    uri.AddQuery(u"apikey"_s, Setting(u"SecondLookupKey"), 65001);
    uri.AddQuery(u"pver"_s, u"3.5"_s, 65001);
    uri.AddQuery(u"url"_s, aAddress, 65001);
    return uri.URI();
}

QByteArray TSafeBrowsingService::ListUpdatesBody() const {
    return TSafeBrowsingProtocol::ListUpdatesBody(Client(), Setting(u"MalwareListState"),
                                                  Setting(u"SocEngListState"));
}

QByteArray TSafeBrowsingService::FullHashesBody(const QStringList& aFullHashes) const {
    return TSafeBrowsingProtocol::FullHashesBody(Client(), Setting(u"MalwareListState"),
                                                 Setting(u"SocEngListState"), aFullHashes);
}

QByteArray TSafeBrowsingService::ThreatMatchesBody(const QString& aAddress) const {
    return TSafeBrowsingProtocol::ThreatMatchesBody(Client(), aAddress);
}

// Hands the update to the store first and saves the new state only once the store has taken it;
// otherwise the next partial update would build on entries the store lacks. aMismatch is written
// only on failure, so the caller must initialise it.
bool TSafeBrowsingService::ApplyList(TSafeBrowsingStore::TList aList, TSafeBrowsingListUpdate& aUpdate,
                                     bool& aMismatch) {
    const bool malware = aList == TSafeBrowsingStore::TList::Malware;
    const char16_t* stateName = malware ? u"MalwareListState" : u"SocEngListState";
    const char16_t* reloadName =
        malware ? u"LastSafeBrowsingMalwareChecksum" : u"LastSafeBrowsingSocEngChecksum";
    const TSafeBrowsingStore::TApplyResult result = FStore.Apply(aList, aUpdate);
    const TDateTime now = FClock.UTCNow();
    if (result != TSafeBrowsingStore::TApplyResult::Applied) {
        aMismatch = result == TSafeBrowsingStore::TApplyResult::ChecksumMismatch;
        // The next fetch asks for the whole list.
        FSettings.SetValue(u"LastSafeBrowsingUpdate", TSettingValue(TDateTime {0}));
        FSettings.SetValue(QStringView(stateName), TSettingValue(QString()));
        return false;
    }
    if (aUpdate.responseType.compare(u"PARTIAL_UPDATE"_s, Qt::CaseInsensitive) == 0) {
        const std::optional<TSettingValue> stamp = FSettings.Value(QStringView(reloadName));
        // A stamp that is missing or of another kind counts as time 0, so the first partial update
        // already forces a reload.
        const TDateTime reloaded =
            stamp && std::holds_alternative<TDateTime>(*stamp) ? std::get<TDateTime>(*stamp) : TDateTime {0};
        // The partial update just applied stays in the store; only its state is dropped, which
        // makes the next request ask for everything. With a malware stamp of day 100, an update on
        // day 114 keeps the state (14 > 14 is false) and one on day 114.5 clears it. The stamp is
        // set when the reload is decided, not when the whole list arrives.
        if (now - reloaded > (malware ? MalwareReloadDays : SocEngReloadDays)) {
            aUpdate.newClientState.clear();
            FSettings.SetValue(QStringView(reloadName), TSettingValue(now));
        }
    }
    FSettings.SetValue(u"LastSafeBrowsingUpdate", TSettingValue(now));
    FSettings.SetValue(QStringView(stateName), TSettingValue(aUpdate.newClientState));
    return true;
}

TSafeBrowsingService::TUpdateOutcome TSafeBrowsingService::ApplyListUpdates(const QByteArray& aAnswer) {
    TSafeBrowsingProtocol::TListUpdates updates;
    if (!TSafeBrowsingProtocol::ReadListUpdates(aAnswer, updates))
        return TUpdateOutcome::Refused;
    bool mismatch = false;
    // The && stops at a failed malware list, leaving the other list and its state as they were. If
    // only the second list fails, the malware state stays saved, but the shared
    // LastSafeBrowsingUpdate is back at 0.
    const bool applied = ApplyList(TSafeBrowsingStore::TList::Malware, updates.Malware, mismatch) &&
                         ApplyList(TSafeBrowsingStore::TList::SocEng, updates.SocEng, mismatch);
    if (applied)
        return TUpdateOutcome::Applied;
    return mismatch ? TUpdateOutcome::ChecksumMismatch : TUpdateOutcome::Refused;
}

TSafeBrowsingService::TAnswer TSafeBrowsingService::StoreFullHashes(const QStringList& aAskedHashes,
                                                                    const QByteArray& aAnswer) {
    TSafeBrowsingProtocol::TMatches matches;
    if (aAskedHashes.isEmpty() || !TSafeBrowsingProtocol::ReadMatches(aAnswer, matches))
        return {};
    // A verdict that could not be stored is reported like an unreadable answer, with Read false,
    // even if the answer named a threat.
    if (!FStore.StoreVerdicts(matches.Threats, aAskedHashes, matches.NegativeCacheMs, FClock.UTCNow()))
        return {};
    // Threats are matched here by the asked hashes with no address; ReadThreatMatches does the
    // reverse.
    return {.Read = true,
            .ThreatFound = TSafeBrowsingProtocol::NamesThreat(matches.Threats, {}, aAskedHashes)};
}

TSafeBrowsingService::TAnswer TSafeBrowsingService::ReadThreatMatches(const QString& aAddress,
                                                                      const QByteArray& aAnswer) {
    TSafeBrowsingProtocol::TMatches matches;
    if (!TSafeBrowsingProtocol::ReadMatches(aAnswer, matches))
        return {};
    return {.Read = true, .ThreatFound = TSafeBrowsingProtocol::NamesThreat(matches.Threats, aAddress, {})};
}

std::optional<int32_t> TSafeBrowsingService::Action(const TURI& aURI, QStringList& aHashes) {
    const QStringList fullHashes = TSafeBrowsingURL::FullHashes(aURI.URI());
    switch (FStore.Lookup(fullHashes, FClock.UTCNow(), aHashes)) {
    case TSafeBrowsingStore::TLookup::NotListed:
        // No value means that the lists do not hold the address, which callers must keep apart
        // from 0, the request to ask the server.
        return std::nullopt;
    case TSafeBrowsingStore::TLookup::CachedSafe:
        return ActionSafe;
    case TSafeBrowsingStore::TLookup::CachedThreat:
        return ActionThreat;
    case TSafeBrowsingStore::TLookup::NeedsFullHash:
    case TSafeBrowsingStore::TLookup::Unknown:
        break;
    }
    return ActionAsk;
}
