#pragma once

#include <cstdint>

#include <QString>

// The Chromium tab's rules about addresses that need no browser: which addresses count as a blank
// page or a web page, the tab's caption, whether a navigation goes into the history, and where an
// address that Chromium hands back opens. Pure functions, any thread.
class TCEFNavigationRules {
public:
    // Chromium's window-open dispositions.
    static constexpr int32_t DispositionCurrentTab = 1;
    static constexpr int32_t DispositionSingletonTab = 2;
    static constexpr int32_t DispositionNewForegroundTab = 3;
    static constexpr int32_t DispositionNewBackgroundTab = 4;
    static constexpr int32_t DispositionNewPopup = 5;
    static constexpr int32_t DispositionNewWindow = 6;

    // The trimmed address is "about:blank", in any case.
    [[nodiscard]] static bool IsBlankPage(const QString& aURI);
    // http or https by the scheme table; false when the address has no such scheme.
    [[nodiscard]] static bool IsWebScheme(const QString& aURI);

    // The title is only the page's address, as written or as the browser shows it.
    [[nodiscard]] static bool TitleIsAddress(const QString& aTitle, const QString& aURI);

    // The pending address first, then the title (marked in a private tab) unless it only repeats the
    // address, then the address; an address that is a blank page gives an empty caption.
    [[nodiscard]] static QString TabCaption(const QString& aPendingURI, const QString& aTitle,
                                            const QString& aCurrentURI, bool aPrivateMode,
                                            const QString& aPrivateModeText);

    // What the history rule looks at when a page of a navigation has its title.
    struct THistoryCandidate {
        QString URI;
        QString Title;
        bool FirstCompleted {false}; // a navigation has started and has no entry yet
        bool HistoryUpdated {false}; // this navigation's entry is written
        bool PrivateMode {false};
        bool DestroyingBrowser {false};
    };
    // One entry per navigation, none for a private tab, a blank page, an address that is not http or
    // https, an empty address or title, or a title that is the address itself.
    [[nodiscard]] static bool MayAddHistoryItem(const THistoryCandidate& aCandidate);

    // The padlock of the address edit: a secure connection whose certificate status carries no error
    // bit. Informational bits (extended validation, revocation checking) never hide an error.
    [[nodiscard]] static bool ShowsSecureLock(bool aHasStatus, bool aSecureConnection, uint32_t aCertStatus);

    // Where an address handed back by Chromium opens.
    enum class TOpenAction { None, ThisTab, ForegroundTab, BackgroundTab, PopupWindow };
    struct TOpenDecision {
        TOpenAction Action {TOpenAction::None};
        int32_t PageType {0}; // of a new tab
        bool operator==(const TOpenDecision&) const = default;
    };
    // aPopUpBlocker 0 blocks every pop-up; aPrivatePageType is the page type of a private Chromium tab.
    [[nodiscard]] static TOpenDecision OpenByDisposition(int32_t aDisposition, bool aForcedPrivateMode,
                                                         int32_t aParentPageType, int32_t aPrivatePageType,
                                                         int32_t aPopUpBlocker, bool aPopUpsAsTabs);
};
