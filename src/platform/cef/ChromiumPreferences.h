#pragma once

#include <mutex>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/cef/CefValueTypes.h"

class QWebEngineProfile;

namespace plat {

// How WebRTC may reveal the machine's addresses.
enum class TCefWebRTCHandlingPolicy {
    hpDefault,
    hpDefaultPublicAndPrivateInterfaces,
    hpDefaultPublicInterfaceOnly,
    hpDisableNonProxiedUDP
};

// Google's and YouTube's restricted modes, as Chromium forces them for its "settings.
// force_google_safesearch" and "settings.force_youtube_restrict" preferences: a search or home page
// address of Google loses its own "safe" and "ssui" parameters and gets "safe=active&ssui=on"; a
// request to YouTube carries "YouTube-Restrict: Moderate" (1) or "Strict" (2).
class TSafeSearchRules {
public:
    static constexpr int32_t YouTubeRestrictOff = 0;
    static constexpr int32_t YouTubeRestrictModerate = 1;
    static constexpr int32_t YouTubeRestrictStrict = 2;

    // The address aUrl goes to under safe search; aUrl itself when it is no Google search.
    [[nodiscard]] static QUrl ForceGoogleSafeSearch(const QUrl& aUrl);
    // The value of the YouTube-Restrict header for aUrl; empty when none goes with it.
    [[nodiscard]] static QByteArray YouTubeRestrictHeader(const QUrl& aUrl, int32_t aMode);
};

// The preferences of a browser component that Qt WebEngine can hold, written into the profile of
// the component's browser: hyperlink auditing ("enable_a_ping"), spell checking and its
// dictionaries, the languages asked for, and the WebRTC rule, whose strictest form Qt knows is
// "public interfaces only", so that disabling non-proxied UDP means that too until the next start
// passes the exact rule to the runtime (TCefAppSettings::WebRTCIPHandlingPolicy). Safe search, the
// YouTube restriction and printing have no preference in Qt WebEngine: the browser's requests and
// print commands follow them (TSafeSearchRules, TChromiumCore). A write that changes
// a value marks the preferences for the next apply. Written on any thread, applied on the GUI thread.
class TChromiumPreferences {
public:
    [[nodiscard]] bool HyperlinkAuditing() const;
    void SetHyperlinkAuditing(bool aValue);
    [[nodiscard]] bool SpellChecking() const;
    void SetSpellChecking(bool aValue);
    // Comma-separated, quotes allowed; not written while empty.
    [[nodiscard]] QString SpellCheckerDicts() const;
    void SetSpellCheckerDicts(const QString& aValue);
    // Not written while empty.
    [[nodiscard]] QString AcceptLanguageList() const;
    void SetAcceptLanguageList(const QString& aValue);
    // Not written while hpDefault.
    [[nodiscard]] TCefWebRTCHandlingPolicy WebRTCIPHandlingPolicy() const;
    void SetWebRTCIPHandlingPolicy(TCefWebRTCHandlingPolicy aValue);

    [[nodiscard]] bool SafeSearch() const;
    void SetSafeSearch(bool aValue);
    // TSafeSearchRules' modes; another value restricts nothing.
    [[nodiscard]] int32_t YouTubeRestrict() const;
    void SetYouTubeRestrict(int32_t aValue);
    [[nodiscard]] bool PrintingEnabled() const;
    void SetPrintingEnabled(bool aValue);

    // Whether a value changed since the last apply.
    [[nodiscard]] bool UpdatePending() const;
    void Apply(QWebEngineProfile& aProfile);

    // The profile's preferences by the runtime's names, dotted names as nested dictionaries.
    [[nodiscard]] static ICefDictionaryValue Read(const QWebEngineProfile& aProfile);
    // One line per value, "full.name : value", lists as "(count){item,item}".
    [[nodiscard]] static QStringList Dump(const ICefDictionaryValue& aRoot);
    // The comma text rules: items split at commas outside double quotes, quotes removed, blanks
    // around items dropped, empty items left out.
    [[nodiscard]] static QStringList SplitCommaText(const QString& aText);

private:
    template <typename T> void Write(T& aField, const T& aValue) {
        const std::lock_guard<std::mutex> lock(FLock);
        if (aField == aValue)
            return;
        aField = aValue;
        FUpdatePending = true;
    }

    mutable std::mutex FLock;
    bool FHyperlinkAuditing {false};
    bool FSpellChecking {true};
    QString FSpellCheckerDicts;
    QString FAcceptLanguageList;
    TCefWebRTCHandlingPolicy FWebRTCIPHandlingPolicy {TCefWebRTCHandlingPolicy::hpDefault};
    bool FSafeSearch {false};
    int32_t FYouTubeRestrict {TSafeSearchRules::YouTubeRestrictOff};
    bool FPrintingEnabled {true};
    bool FUpdatePending {false};
};

} // namespace plat
