#pragma once

#include <cstdint>

#include <QString>

#include "shell/SchemeCheck.h"

// What a Chromium tab answers when its browser asks before a main-frame navigation, from the
// navigation's kind, the address's scheme and the lists' verdict on it. Every main-frame
// navigation of a web address is checked against the lists: a form sent, a reload and a step back
// or forward included, so a listed address cannot be reached by posting a form to it. Pure, any
// thread.
class TCEFBrowseRules {
public:
    // Chromium's transition: the source in the low byte, qualifiers as flags.
    static constexpr uint32_t SourceMask = 0xFF;
    static constexpr uint32_t SourceLink = 0;
    static constexpr uint32_t SourceSubFrameAuto = 3;
    static constexpr uint32_t SourceSubFrameManual = 4;
    static constexpr uint32_t SourceFormSubmit = 7;
    static constexpr uint32_t SourceReload = 8;
    static constexpr uint32_t BlockedFlag = 0x00800000;
    static constexpr uint32_t ForwardBackFlag = 0x01000000;
    static constexpr uint32_t ClientRedirectFlag = 0x40000000;
    static constexpr uint32_t ServerRedirectFlag = 0x80000000;

    // The lists' verdict on a web address (the hub's numbers).
    enum class TVerdict : int32_t {
        Allowed = 0,
        PhishingListed = 1,
        SafeBrowsingListed = 2,
        NeedsFullHash = 3
    };

    struct TNavigation {
        bool WaitingDestruction {false};
        // A request of the main frame, whose frame is valid.
        bool MainFrame {true};
        uint32_t Transition {SourceLink};
        bool IsRedirect {false};
        QString URL;
        // The address equals the pop-up the tab has just refused.
        bool BlockedPopUp {false};
        bool OpenLinksAsTabs {false};
        TSchemeCheck::TOpener Opener {TSchemeCheck::TOpener::Web};
        // Read for web addresses only.
        TVerdict Verdict {TVerdict::Allowed};
    };

    enum class TAction {
        Allow,          // the browser goes on; a main-frame web address clears the lists' state
        Cancel,         // the browser stays where it is
        ClearAndCancel, // the tab is going: the lists' state is cleared too
        OpenInNewTab,   // cancelled here, opened in a new foreground tab
        HandOutside,    // cancelled here, offered to the program registered for the scheme
        ShowWarning,    // cancelled; the address is listed (the warning kind is the verdict)
        AwaitApproval,  // cancelled until the full-hash look-up has answered
    };

    [[nodiscard]] static TAction Decide(const TNavigation& aNavigation);
};
