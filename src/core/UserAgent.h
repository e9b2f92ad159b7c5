#pragma once

// The product's name, version and token, and the default user agents of the three engines. Where
// a Windows agent names its Windows version, these name "X11; Linux x86_64".

#include <cstdint>

#include <QString>

inline constexpr int32_t ProductVersionMajor = 1;
inline constexpr int32_t ProductVersionMinor = 8;
inline constexpr int32_t ProductVersionRelease = 4;

// The Chromium version named before the runtime is loaded.
inline constexpr char16_t BuiltInChromeVersion[] = u"79.0.3945.88";

// "Corvalune/1.8.4".
[[nodiscard]] QString GetProductToken();
// "Corvalune 1.8.4": also the mail and news agent.
[[nodiscard]] QString GetProductNameAndVersion();

// The loaded runtime's version (GlobalCEFApp's ChromeVersion) once its major part is not 0, the
// built-in version before.
[[nodiscard]] QString GetChromeVersionStr();

// "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/<version>
// Safari/537.36".
[[nodiscard]] QString BuildChromeUserAgent();
// "Mozilla/5.0 (X11; Linux x86_64; rv:1.8) Corvalune/1.8.4".
[[nodiscard]] QString BuildOwnUserAgent();

// aSystemAgent with the product token added inside its last parenthesis (or after it when it has
// none), as it is when it already names the product, and the own agent when it is empty. Linux
// has no system-wide agent, so the IE-engine kind gives the own agent.
[[nodiscard]] QString GetSystemUserAgentWithToken(const QString& aSystemAgent = QString());

// 1 the system agent with the token (the IE engine); 2 the Chromium-style agent, a blank and the
// token (Chromium); any other kind the own agent (the own engine).
[[nodiscard]] QString GetUserAgentString(int32_t aKind);
