#pragma once

class THubSettings;
struct THTTPConfigInfo;

// Hands the own engine's settings dialog its settings (THTTPConfigInfo) and takes them back. One
// table ties each field of the record to its stored setting and drives both directions. Any thread.
class THubConfigExchange {
public:
    explicit THubConfigExchange(THubSettings& aSettings) : FSettings(aSettings) {}

    // Every field but InitialPage, from one consistent copy of the settings.
    void GetConfigInfo(THTTPConfigInfo& aInfo) const;
    // Every field but InitialPage, each through its setting's writer; the minimum font height is
    // switched on exactly when the height is 7 or more, and the settings are marked modified.
    void SetConfigInfo(const THTTPConfigInfo& aInfo);

private:
    THubSettings& FSettings;
};
