#pragma once

// What the buttons of the Chromium tab's developer-tools panel ask of the tab. GUI thread.
class TCEFDevToolsHost {
public:
    virtual ~TCEFDevToolsHost() = default;

    // New tabs with the look-ups of the page's host.
    virtual void RequestWhois() = 0;
    virtual void RequestDNS() = 0;
    virtual void PingDomain() = 0;
    virtual void HideDevTools() = 0;

protected:
    TCEFDevToolsHost() = default;
    TCEFDevToolsHost(const TCEFDevToolsHost&) = default;
    TCEFDevToolsHost& operator=(const TCEFDevToolsHost&) = default;
};
