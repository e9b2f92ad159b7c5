#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

// How the Chromium settings dialog turns stored settings into its controls' choices and back, and
// how it reads and writes the ad blocker's host files. The conversions it shares with the own
// engine's dialog live in HTTPConfigConversions.
namespace CEFConfigConversions {

// Proxy type: items 0 to 3 store their index, item 4 ("Tor network") stores 100; every stored value
// of 100 or more goes through Tor, so it shows that item.
inline constexpr int32_t TorProxyType = 100;
inline constexpr int32_t TorProxyItem = 4;
[[nodiscard]] int32_t ProxyTypeItem(int32_t aValue);
[[nodiscard]] int32_t ProxyTypeValue(int32_t aItem);
[[nodiscard]] bool IsTorProxy(int32_t aValue);

// What a change of the proxy type asks of the local Tor client.
enum class TTorSwitch { None, Start, Shutdown };
[[nodiscard]] TTorSwitch TorSwitchFor(int32_t aOldType, int32_t aNewType);

// The WebRTC quick setting the three lists show: 0 "Default" (all three at their default), 2 "Stop
// IP leak" (non-proxied UDP off for the policy, the other two disabled), else 1 "Custom".
enum TWebRTCQuick : int32_t { WebRTCDefault = 0, WebRTCCustom = 1, WebRTCStopIPLeak = 2 };
[[nodiscard]] int32_t WebRTCQuickSetting(int32_t aPolicy, int32_t aMultipleRoutes, int32_t aNonProxiedUDP);

// Font sizes: item 0 "Default" (0), items 1 to 14 the sizes 7 to 20.
[[nodiscard]] int32_t FontSizeIndex(int32_t aSize);
[[nodiscard]] int32_t FontSizeValue(int32_t aIndex);

// Tor bridges: stored as lines each ended by CR LF, edited as plain lines.
[[nodiscard]] QString BridgesText(const QString& aStored);
[[nodiscard]] QString StoredBridges(const QString& aText);

// The spell-checker dictionaries as stored: commas and blanks separate, double quotes group.
[[nodiscard]] QStringList SplitDictionaryList(const QString& aText);

// A host name as the ad-blocker list keeps it.
[[nodiscard]] QString HostEntry(const QString& aText);
// Adds aName to a list kept sorted without regard to case; false when it was there already.
bool AddSortedHost(QStringList& aSorted, const QString& aName);
// The names of HOSTS-file lines blocked through "127.0.0.1", "10.0.0.1" or "0.0.0.0", one entry
// per name, added to aSorted. Blanks and tabs separate; "#" starts a comment; "localhost" and
// "local" are never blocked.
void AddHostsFileLines(QStringList& aSorted, const QStringList& aLines);
// One name per non-blank line, added to aSorted.
void AddPlainListLines(QStringList& aSorted, const QStringList& aLines);
// The lines of a text file in the encoding its byte-order mark names (UTF-8 or UTF-16), else in
// the system's encoding; false when it cannot be read.
[[nodiscard]] bool ReadTextLines(const QString& aFileName, QStringList& aLines);
// One name per line, each ended by CR LF, in the system's encoding without a byte-order mark;
// false when the file could not be written whole.
[[nodiscard]] bool WritePlainList(const QString& aFileName, const QStringList& aNames);

} // namespace CEFConfigConversions
