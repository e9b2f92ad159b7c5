/*
 * Answers the engine's permission requests at once where the session's rules give a verdict, and
 * otherwise queues a question to the user. A key of origin and feature in the pending set ties the
 * steps together: it goes in when the question is queued, holds back repeats meanwhile, and comes
 * out when the engine withdraws the request or an answer is given. AskUser therefore looks for the
 * key both before and after the box.
 */
#include "webtabs/WebPagePermissions.h"

#include <QUrl>
#include <QWidget>

#include "platform/base/SwallowedError.h"
#include "platform/cef/CefApplicationCore.h"
#include "platform/gui/GuiHelpers.h"
#include "webtabs/PagePermissionRules.h"
#include "webtabs/WebTabsLog.h"

namespace {

// Camera, microphone and screen follow the start-up choice of media streams.
bool MediaStreamsOn() {
    // Without an application object media streams count as off.
    const plat::TCefApplicationCore* app = plat::GlobalCEFApp();
    return app != nullptr && app->Settings().EnableMediaStream;
}

} // namespace

TWebPagePermissions::TWebPagePermissions(QWebEnginePage& aPage, QWidget* aDialogParent, TAsk aAsk)
    : QObject(&aPage), FPage(aPage), FDialogParent(aDialogParent), FAsk(std::move(aAsk)) {
    if (!FAsk)
        FAsk = [](QWidget* aParent, const QString& aTitle, const QString& aText) {
            // The box belongs to the top-level window, not to the tab's widget; if that widget is
            // gone, the box has no parent.
            return ShowYesNoMessageBox(aParent != nullptr ? aParent->window() : nullptr, aTitle, aText);
        };
    connect(&aPage, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& aOrigin, QWebEnginePage::Feature aFeature) { Requested(aOrigin, aFeature); });
    connect(&aPage, &QWebEnginePage::featurePermissionRequestCanceled, this,
            [this](const QUrl& aOrigin, QWebEnginePage::Feature aFeature) {
                FPending.remove(PendingKey(aOrigin, aFeature));
            });
}

QString TWebPagePermissions::PendingKey(const QUrl& aOrigin, QWebEnginePage::Feature aFeature) {
    // Two features of one site are separate requests, as the feature's number is part of the key.
    return aOrigin.toString() + QLatin1Char(' ') + QString::number(static_cast<int>(aFeature));
}

void TWebPagePermissions::Requested(const QUrl& aOrigin, QWebEnginePage::Feature aFeature) {
    switch (TPagePermissionRules::Session().Verdict(aOrigin, aFeature, MediaStreamsOn())) {
    case TPagePermissionRules::TVerdict::Grant:
        FPage.setFeaturePermission(aOrigin, aFeature, QWebEnginePage::PermissionGrantedByUser);
        return;
    case TPagePermissionRules::TVerdict::Deny:
        FPage.setFeaturePermission(aOrigin, aFeature, QWebEnginePage::PermissionDeniedByUser);
        return;
    case TPagePermissionRules::TVerdict::Ask:
        break;
    }
    const QString key = PendingKey(aOrigin, aFeature);
    if (FPending.contains(key))
        return;
    FPending.insert(key);
    QMetaObject::invokeMethod(
        this,
        [this, aOrigin, aFeature] {
            // Qt's event loop does not take exceptions from handlers, so they end here.
            try {
                AskUser(aOrigin, aFeature);
            } catch (...) {
                plat::LogSwallowedError(lcWebTabs());
            }
        },
        Qt::QueuedConnection);
}

void TWebPagePermissions::AskUser(const QUrl& aOrigin, QWebEnginePage::Feature aFeature) {
    const QString key = PendingKey(aOrigin, aFeature);
    // Withdrawn while the call was queued: the engine no longer waits for an answer.
    if (!FPending.contains(key))
        return;
    TPagePermissionRules& rules = TPagePermissionRules::Session();
    bool granted = false;
    // Another page of the site may have been answered while this one waited.
    const TPagePermissionRules::TVerdict verdict = rules.Verdict(aOrigin, aFeature, MediaStreamsOn());
    if (verdict == TPagePermissionRules::TVerdict::Ask) {
        // The page, and this object as its child, can be destroyed while the box is open, so the
        // local guard is tested before a member is touched again.
        const QPointer<TWebPagePermissions> self(this);
        granted = FAsk(FDialogParent, QString::fromLatin1(BoxTitle),
                       TPagePermissionRules::Question(aOrigin, aFeature));
        // The page went while the box showed.
        if (self == nullptr)
            return;
        // Remembered even if this request was withdrawn meanwhile, as the answer holds for the
        // site.
        rules.Remember(aOrigin, aFeature, granted);
    } else {
        granted = verdict == TPagePermissionRules::TVerdict::Grant;
    }
    // False when the request was withdrawn during the box; then the engine is told nothing.
    if (!FPending.remove(key))
        return;
    qCDebug(lcWebTabs) << "permission" << aFeature << "for" << aOrigin.toString()
                       << (granted ? "granted" : "denied");
    FPage.setFeaturePermission(aOrigin, aFeature,
                               granted ? QWebEnginePage::PermissionGrantedByUser
                                       : QWebEnginePage::PermissionDeniedByUser);
}
