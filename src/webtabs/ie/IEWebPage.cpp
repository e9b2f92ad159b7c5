/*
 * Puts the owner's check and the silent switch in front of the engine's own handling of
 * navigations and script dialogs; without a check, and while not silent, the engine's behaviour
 * stands.
 */
#include "webtabs/ie/IEWebPage.h"

#include "platform/base/SwallowedError.h"
#include "webtabs/WebTabsLog.h"

TIEWebPage::TIEWebPage(QWebEngineProfile* aProfile, QObject* aParent) : QWebEnginePage(aProfile, aParent) {}

bool TIEWebPage::acceptNavigationRequest(const QUrl& aURL, NavigationType aType, bool aIsMainFrame) {
    try {
        if (FNavigationCheck)
            return FNavigationCheck(aURL, aType, aIsMainFrame);
    } catch (...) {
        // The exception must not travel on into the engine that called this override; a check that
        // fails counts as a refusal.
        plat::LogSwallowedError(lcWebTabs());
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(aURL, aType, aIsMainFrame);
}

void TIEWebPage::javaScriptAlert(const QUrl& aOrigin, const QString& aMessage) {
    if (!FSilent)
        QWebEnginePage::javaScriptAlert(aOrigin, aMessage);
}

bool TIEWebPage::javaScriptConfirm(const QUrl& aOrigin, const QString& aMessage) {
    return !FSilent && QWebEnginePage::javaScriptConfirm(aOrigin, aMessage);
}

bool TIEWebPage::javaScriptPrompt(const QUrl& aOrigin, const QString& aMessage, const QString& aDefaultValue,
                                  QString* aResult) {
    // While silent the script gets its refusal at once and aResult stays untouched.
    return !FSilent && QWebEnginePage::javaScriptPrompt(aOrigin, aMessage, aDefaultValue, aResult);
}
