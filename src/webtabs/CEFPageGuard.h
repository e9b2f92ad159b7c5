#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "broker/addresses/AllowedAddresses.h"

class QWidget;
class THubAccess;
class TSafeBrowsingWarning;
class TWebPanelResourceOwner;
namespace plat {
class TCefRequest;
class TMessageReceiver;
} // namespace plat

// The lists' check of a pop-up window's main-frame navigations, as the tab checks its own: an
// address the phishing or safe-browsing lists name is not loaded but covered by the warning, whose
// "Ignore" allows it for the run and loads it; one that needs the online look-up waits for its
// answer and is then checked again. Schemes that no engine opens go to the HandOutside hook, or are
// refused without one. GUI thread.
class TCEFPageGuard : public QObject {
public:
    struct THooks {
        std::function<THubAccess*()> Hub;
        // The lists' verdict on a web address, with the hashes an online look-up needs.
        std::function<TAddressVerdict(const QString& aURL, QStringList& aHashes)> Verdict;
        // Loads an address in the window.
        std::function<void(const QString& aURL)> Load;
        // The window is going: nothing is loaded any more.
        std::function<bool()> Going;
        // An address of an outside scheme, after the engine cancelled it: the opener's scheme check
        // asks the user before any program starts. Without it, such an address is refused.
        std::function<void(const QString& aURL)> HandOutside;
    };

    // The warning covers aPage's area of aParent.
    TCEFPageGuard(QWidget* aParent, QWidget* aPage, THooks aHooks);
    ~TCEFPageGuard() override;

    // True when the engine is to cancel the navigation.
    [[nodiscard]] bool BeforeBrowse(const plat::TCefRequest& aRequest, bool aIsRedirect);

    void ShowWarning(const QString& aURL, int32_t aKind);
    void HideWarning();
    [[nodiscard]] bool WarningVisible() const;
    // Null until a warning was shown.
    [[nodiscard]] TSafeBrowsingWarning* Warning() const { return FWarning; }
    // The page's area moved or changed its size.
    void PlaceWarning();

private:
    void RequestFullHashes(const QString& aURL);
    void Answered(uint32_t aID, int64_t aStatus);

    QWidget* FParent;
    QPointer<QWidget> FPage;
    THooks FHooks;
    TSafeBrowsingWarning* FWarning {nullptr};
    QString FBlockedURI;
    QString FPendingApprovalURI;
    uint32_t FPendingApprovalID {0};
    QStringList FSuspiciousHashes;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::unique_ptr<TWebPanelResourceOwner> FResourceOwner;
};
