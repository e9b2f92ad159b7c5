/*
 * Keeps one record of settings behind one lock and lets callers read, change, load, save and copy
 * it. Named access finds a row of the settings table: Read goes through Value, and the typed
 * setters go through Write, which applies the row's rules before it touches the record. A few
 * members work on the record directly and take the lock themselves. Two marks follow the changes:
 * Modified decides whether a save writes anything, and a counter lets holders of a copy see that
 * it has aged.
 */
#include "broker/settings/HubSettings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QDir>

#include "core/CriticalSectionLock.h"
#include "core/DocumentRecords.h"
#include "core/MessageConfigRecords.h"
#include "core/UserAgent.h"
#include "core/tables/CharSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "storage/CommonCacheDBThread.h"

namespace {

// Rounds to the nearest pixel: a tenth of 1366 is 136.6 and gives 137.
int32_t Share(int32_t aSize, double aFactor) {
    return static_cast<int32_t>(std::lround(aSize * aFactor));
}

} // namespace

THubSettings::THubSettings(TStartingTest aHubStarting) : FHubStarting(std::move(aHubStarting)) {
    SetDefaultSettings(TSettingsEnvironment {});
}

void THubSettings::SetDefaultSettings(const TSettingsEnvironment& aEnvironment) {
    // The new record is built in a local, so the lock is held only for the exchange and no reader
    // sees a half-filled set of defaults.
    THubSettingValues values;
    values.Config.DownloadsDir = aEnvironment.DownloadsFolder;
    values.Config.HTTP_cfg.AcceptLanguage = aEnvironment.AcceptLanguage;
    values.Config.HTTP_cfg.UserAgent = GetUserAgentString(0);
    values.CEF.UserAgent = GetUserAgentString(2);
    values.CEF.accept_language_list = aEnvironment.AcceptLanguage;
    values.IE.UserAgent = GetUserAgentString(1);
    values.VisualStyleName =
        aEnvironment.UseThemedStyle ? aEnvironment.ActiveStyleName : QStringLiteral("Windows");
    values.NextVisualStyleName = values.VisualStyleName;
    values.ImageStyleName = aEnvironment.IconSetName;
    values.NextImageStyleName = values.ImageStyleName;
    // Integer arithmetic: 4 processors give 6 tasks, 1 gives 1, and a count of 0 is raised to 1.
    values.MaxResourceTasks = std::max(1, aEnvironment.ProcessorCount * 3 / 2);
    values.HomePage = DefaultHomePage();
    SetIRCConfigDefaults(values.IRC);
    TSettingRect& window = values.WindowRect;
    window.Left = Share(aEnvironment.ScreenWidth, 0.1);
    window.Top = Share(aEnvironment.ScreenHeight, 0.1);
    // The right edge is counted from the left one: a width of 1920 gives 192 and 192 + 1536 =
    // 1728, which leaves a tenth of the screen on either side.
    window.Right = window.Left + Share(aEnvironment.ScreenWidth, 0.8);
    window.Bottom = window.Top + Share(aEnvironment.ScreenHeight, 0.8);
    {
        const TCriticalSectionLock lock(FLock);
        if (!lock.Owned())
            return;
        // The fresh record knows no routes, so the present ones are carried over before it
        // replaces FValues; without this the copies handed to workers would lose their message
        // targets.
        values.Config.DMWThreadID = FValues.Config.DMWThreadID;
        values.Config.TMWThreadID = FValues.Config.TMWThreadID;
        values.Config.FDMThreadID = FValues.Config.FDMThreadID;
        values.Config.DMHandler = FValues.Config.DMHandler;
        FValues = std::move(values);
        // Stored under the same lock as the values, so that LoadConfiguration works with the
        // environment these defaults were made for.
        FEnvironment = aEnvironment;
        FChanges.fetch_add(1, std::memory_order_release);
    }
    // Done after the lock is released, since it touches the disk. A failure to create the folder
    // is not reported.
    if (!aEnvironment.DataFolder.isEmpty() && !QDir(aEnvironment.DataFolder).exists())
        static_cast<void>(QDir().mkdir(aEnvironment.DataFolder));
}

TSettingsLoadResult THubSettings::LoadConfiguration(const TSettingsStore& aStore, TDateTime aNow) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return {};
    // The store fills the live record in place, so other threads wait until the load ends. The
    // counter then advances whatever the result says, because some values may have been replaced.
    const TSettingsLoadResult loaded = aStore.Load(FValues, FEnvironment, aNow);
    FChanges.fetch_add(1, std::memory_order_release);
    return loaded;
}

bool THubSettings::SaveConfiguration(const TSettingsStore& aStore) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    if (!FValues.Config.Modified)
        return true;
    // The lock stays held from the test of the mark until it is cleared. A setter running in
    // between would otherwise have its change marked as saved without being written.
    if (!aStore.Save(FValues))
        return false;
    FValues.Config.Modified = false;
    return true;
}

std::optional<TSettingValue> THubSettings::Value(QStringView aName) const {
    const TSettingRow* row = FindSetting(aName);
    const TCriticalSectionLock lock(FLock);
    if (row == nullptr || !lock.Owned())
        return std::nullopt;
    return row->Get(FValues);
}

bool THubSettings::SetValue(QStringView aName, const TSettingValue& aValue) {
    return Write(aName, aValue);
}

// Checks that need no lock come first: known name, matching kind, then the rules of the row's
// family. Only a value that passes them all reaches the record.
bool THubSettings::Write(QStringView aName, const TSettingValue& aValue) {
    const TSettingRow* row = FindSetting(aName);
    if (row == nullptr || KindOf(aValue) != row->Kind)
        return false;
    // An empty test counts as a hub that has started; it is checked first because calling an empty
    // std::function throws.
    if (row->Family == TWriterFamily::Guarded && FHubStarting && FHubStarting())
        return false;
    // std::get throws for another alternative, so a row of the Size family has to be of the
    // int32_t kind. A value equal to Min is accepted.
    if (row->Family == TWriterFamily::Size && std::get<int32_t>(aValue) < row->Min)
        return false;
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    // Compared as kept, so that a value an 8-bit field cuts to the same number is no change.
    const TSettingValue before = row->Get(FValues);
    row->Set(FValues, aValue);
    const bool changed = row->Get(FValues) != before;
    // Unconditional rows set the mark even for an equal value, Plain rows never set it, and the
    // other families set it only on a real change.
    if (row->Family == TWriterFamily::Unconditional || (changed && row->Family != TWriterFamily::Plain))
        FValues.Config.Modified = true;
    // Follows the value and not the family: a changed Plain row advances the counter, while an
    // Unconditional row given its old value returns true and leaves the counter alone.
    if (changed)
        FChanges.fetch_add(1, std::memory_order_release);
    return changed || row->Family == TWriterFamily::Unconditional;
}

// T must be exactly the type the row holds. A mismatch is not reported: it yields the fallback on
// every call, just like an unknown name or a failed lock.
template <typename T> T THubSettings::Read(QStringView aName, T aFallback) const {
    const std::optional<TSettingValue> value = Value(aName);
    return value && std::holds_alternative<T>(*value) ? std::get<T>(*value) : aFallback;
}

bool THubSettings::ConfigModified() const {
    const TCriticalSectionLock lock(FLock);
    return lock.Owned() && FValues.Config.Modified;
}

void THubSettings::SetConfigModified(bool aValue) {
    const TCriticalSectionLock lock(FLock);
    if (lock.Owned())
        FValues.Config.Modified = aValue;
}

THubSettingValues THubSettings::Values() const {
    const TCriticalSectionLock lock(FLock);
    // After a failed lock the copy holds the fixed defaults of THubSettingValues, without the
    // folders, user agents and screen sizes that SetDefaultSettings adds.
    return lock.Owned() ? FValues : THubSettingValues {};
}

bool THubSettings::DefaultStyle() const {
    const TCriticalSectionLock lock(FLock);
    return lock.Owned() && (FValues.VisualStyleName.isEmpty() ||
                            FValues.VisualStyleName.compare(u"Windows", Qt::CaseInsensitive) == 0);
}

int64_t THubSettings::MaxDatabaseSize() const {
    const TCriticalSectionLock lock(FLock);
    return lock.Owned() ? FValues.MaxDatabaseSize : THubSettingValues {}.MaxDatabaseSize;
}

void THubSettings::SetMaxDatabaseSize(int64_t aValue) {
    // The whole 64-bit number is kept while the program runs; the stores keep its low 32 bits.
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned() || FValues.MaxDatabaseSize == aValue)
        return;
    FValues.MaxDatabaseSize = aValue;
    // This setter bypasses Write, so it compares and sets the mark itself.
    FValues.Config.Modified = true;
}

int64_t THubSettings::MaxCacheItemSize() {
    return TCommonCacheDBThread::DefaultMaxCacheItemSize;
}

int32_t THubSettings::MaxHistoryLongevity() const {
    // The fallback repeats the field's initial value in THubSettingValues; change the two
    // together.
    return Read<int32_t>(u"MaxHistoryLongevity", 4);
}

void THubSettings::SetMaxHistoryLongevity(int32_t aValue) {
    Write(u"MaxHistoryLongevity", aValue);
}

bool THubSettings::UseGDIPlus() const {
    return Read<bool>(u"UseGDIPlus", true);
}

void THubSettings::SetUseGDIPlus(bool aValue) {
    Write(u"UseGDIPlus", aValue);
}

// Leaves the modified mark alone, as there is nothing to save.
void THubSettings::SetSelectedSearchEngine(int32_t aValue) {
    const TCriticalSectionLock lock(FLock);
    if (lock.Owned())
        FValues.SelectedSearchEngine = aValue;
}

bool THubSettings::Allow3rdPtyCookies() const {
    return Read<bool>(u"Allow3rdPtyCookies", false);
}

void THubSettings::SetAllow3rdPtyCookies(bool aValue) {
    Write(u"Allow3rdPtyCookies", aValue);
}

int32_t THubSettings::MaxCookieLifetime() const {
    return Read<int32_t>(u"MaxCookieLifetime", 30);
}

void THubSettings::SetMaxCookieLifetime(int32_t aValue) {
    Write(u"MaxCookieLifetime", aValue);
}

int32_t THubSettings::UILangID() const {
    // INT32_MIN lies outside the 16-bit language identifiers, so a failed lock cannot pass for a
    // real language.
    return Read<int32_t>(u"UILangID", NoUILanguage);
}

void THubSettings::SetUILangID(int32_t aValue) {
    Write(u"UILangID", aValue);
}

TDateTime THubSettings::LastTLDCheck() const {
    return Read<TDateTime>(u"LastTLDCheck", 0);
}

void THubSettings::SetLastTLDCheck(TDateTime aValue) {
    Write(u"LastTLDCheck", aValue);
}

TDateTime THubSettings::LastPhishTankUpdate() const {
    return Read<TDateTime>(u"LastPhishTankUpdate", 0);
}

void THubSettings::SetLastPhishTankUpdate(TDateTime aValue) {
    Write(u"LastPhishTankUpdate", aValue);
}

TDateTime THubSettings::LastVersionCheck() const {
    return Read<TDateTime>(u"LastVersionCheck", 0);
}

void THubSettings::SetLastVersionCheck(TDateTime aValue) {
    Write(u"LastVersionCheck", aValue);
}

bool THubSettings::UseAdBlocker() const {
    return Read<bool>(u"UseAdBlocker", false);
}

bool THubSettings::UsePhishTank() const {
    return Read<bool>(u"UsePhishTank", true);
}

void THubSettings::SetUsePhishTank(bool aValue) {
    Write(u"UsePhishTank", aValue);
}

bool THubSettings::UseSafeBrowsing() const {
    return Read<bool>(u"UseSafeBrowsing", true);
}

void THubSettings::SetUseSafeBrowsing(bool aValue) {
    Write(u"UseSafeBrowsing", aValue);
}

int32_t THubSettings::AutomaticCacheClearInterval() const {
    return Read<int32_t>(u"AutomaticCacheClearInterval", 0);
}

void THubSettings::SetAutomaticCacheClearInterval(int32_t aValue) {
    Write(u"AutomaticCacheClearInterval", aValue);
}

TDateTime THubSettings::AutomaticCacheClearDate() const {
    return Read<TDateTime>(u"AutomaticCacheClearDate", 0);
}

void THubSettings::SetAutomaticCacheClearDate(TDateTime aValue) {
    Write(u"AutomaticCacheClearDate", aValue);
}

void THubSettings::CopyConfiguration(TDMConfig& aConfig) const {
    const TCriticalSectionLock lock(FLock);
    if (lock.Owned())
        CopyDMConfiguration(FValues.Config, aConfig);
}

void THubSettings::CopyCEFWebBrowserConfig(TChromiumConfigTarget& aTarget, bool aUpdate) const {
    TCEFBrowserCfg config;
    {
        const TCriticalSectionLock lock(FLock);
        if (!lock.Owned())
            return;
        config = FValues.CEF;
        // The port lives in the Tor record and is merged in under the same lock, so both parts
        // belong to the same moment.
        config.TorSocksPort = FValues.Tor.SocksPort;
    }
    const TCharSetList* charSets = CharSetList();
    // The name stays empty when the character set is 0 or negative, or when there is no list to
    // look it up in.
    const QString encoding = config.default_encoding > 0 && charSets != nullptr
                                 ? charSets->GetNameByCharSet(config.default_encoding)
                                 : QString();
    aTarget.TakeBrowserConfig(config, encoding, aUpdate);
}

void THubSettings::SetRoutes(plat::DWORD aDownloadDispatcher, plat::DWORD aTaskDispatcher,
                             plat::DWORD aFileDownloader, plat::HWND aHub) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return;
    // All four change under one lock, so CopyConfiguration never hands out a mix of old and new
    // routes.
    FValues.Config.DMWThreadID = aDownloadDispatcher;
    FValues.Config.TMWThreadID = aTaskDispatcher;
    FValues.Config.FDMThreadID = aFileDownloader;
    FValues.Config.DMHandler = aHub;
}
