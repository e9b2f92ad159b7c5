#pragma once

#include <cstdint>

// Where a third-engine page's request for a new window goes: a background tab, a pop-up window, or
// nowhere. The request is described by the engine's new-window flags; Qt's destinations map onto
// them (FlagsFor).
class TIENewWindowRules {
public:
    static constexpr uint32_t NWMF_UNLOADING = 0x1;
    static constexpr uint32_t NWMF_USERINITED = 0x2;
    static constexpr uint32_t NWMF_USERREQUESTED = 0x80;
    static constexpr uint32_t NWMF_USERALLOWED = 0x100;
    static constexpr uint32_t NWMF_FORCEWINDOW = 0x10000;
    static constexpr uint32_t NWMF_FORCETAB = 0x20000;
    static constexpr uint32_t NWMF_SUGGESTWINDOW = 0x40000;
    static constexpr uint32_t NWMF_SUGGESTTAB = 0x80000;

    // The pop-up blocker's modes.
    static constexpr int32_t BlockAll = 0;
    static constexpr int32_t AllowAll = 1;
    static constexpr int32_t AllowUserGenerated = 2;

    enum class TDecision : uint8_t {
        Refused,         // quietly
        RefusedAndShown, // the status bar names the blocked window
        BackgroundTab,
        PopupWindow,
    };

    struct TRequest {
        uint32_t Flags {0};
        int32_t PopUpBlocker {AllowUserGenerated};
        bool PopUpsAsTabs {false};
        // The tab is stopping or closing.
        bool Busy {false};
    };

    // Qt's destinations (QWebEngineNewWindowRequest::DestinationType, numbered as Qt does).
    enum class TDestination : uint8_t { NewWindow = 0, NewTab = 1, NewDialog = 2, NewBackgroundTab = 3 };

    [[nodiscard]] static TDecision Decide(const TRequest& aRequest);
    [[nodiscard]] static uint32_t FlagsFor(TDestination aDestination, bool aUserInitiated);

private:
    [[nodiscard]] static TDecision PopupRule(const TRequest& aRequest);
};
