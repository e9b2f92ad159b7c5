/*
 * Decides from addresses, titles and flags alone what a browser tab does with them, keeping no
 * state between calls. The caption and the history rule share two tests: TitleIsAddress, which
 * tells a page's own title from its address shown as a title, and IsBlankPage. The history rule
 * also asks IsWebScheme. OpenByDisposition and ShowsSecureLock stand apart and turn the engine's
 * numbers into an action or a yes or no.
 */
#include "webtabs/CEFNavigationRules.h"

#include <algorithm>

#include <QUrl>

#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "platform/cef/CefTypes.h"

bool TCEFNavigationRules::IsBlankPage(const QString& aURI) {
    return aURI.trimmed().compare(QStringLiteral("about:blank"), Qt::CaseInsensitive) == 0;
}

bool TCEFNavigationRules::IsWebScheme(const QString& aURI) {
    TURI uri;
    uri.SetURI(aURI);
    return uri.Scheme() == SchemeNumber::Http || uri.Scheme() == SchemeNumber::Https;
}

QString TCEFNavigationRules::TabCaption(const QString& aPendingURI, const QString& aTitle,
                                        const QString& aCurrentURI, bool aPrivateMode,
                                        const QString& aPrivateModeText) {
    // A title that only repeats the address is no title of the page's own.
    if (aPendingURI.isEmpty() && !aTitle.isEmpty() && !TitleIsAddress(aTitle, aCurrentURI))
        return aPrivateMode ? aTitle + QStringLiteral(" - ") + aPrivateModeText : aTitle;
    // A pending address wins even over a good title, so the old page's title does not stay up
    // while another address loads. The private marker goes only on titles, not on an address.
    const QString& address = aPendingURI.isEmpty() ? aCurrentURI : aPendingURI;
    return IsBlankPage(address) ? QString() : address;
}

bool TCEFNavigationRules::TitleIsAddress(const QString& aTitle, const QString& aURI) {
    if (aTitle == aURI)
        return true;
    // Until a page has a title of its own, the browser reports its address shown without the
    // http scheme, without a login, without the slash after a bare host name, and with some escapes
    // decoded: "127.0.0.1:8080" for "http://127.0.0.1:8080/".
    const auto shown = [](const QString& aText) {
        QString text = QUrl::fromPercentEncoding(aText.toUtf8());
        if (text.endsWith(u'/'))
            text.chop(1);
        return text;
    };
    const QString address = shown(aURI);
    const QString title = shown(aTitle);
    if (title == address)
        return true;
    const qsizetype schemeEnd = address.indexOf(QStringLiteral("://"));
    // Without "://", as in "about:blank", there is no scheme or login to cut, and the full
    // comparison above has settled it.
    if (schemeEnd <= 0)
        return false;
    QString rest = address.mid(schemeEnd + 3);
    qsizetype authorityEnd = rest.size();
    for (const QChar end : {u'/', u'?', u'#'}) {
        const qsizetype at = rest.indexOf(end);
        if (at >= 0)
            authorityEnd = std::min(authorityEnd, at);
    }
    const qsizetype login = rest.lastIndexOf(u'@', authorityEnd - 1);
    if (authorityEnd > 0 && login >= 0)
        rest = rest.mid(login + 1);
    return title == rest || title == address.left(schemeEnd + 3) + rest;
}

bool TCEFNavigationRules::MayAddHistoryItem(const THistoryCandidate& aCandidate) {
    return aCandidate.FirstCompleted && !aCandidate.HistoryUpdated && !aCandidate.PrivateMode &&
           !aCandidate.DestroyingBrowser && !aCandidate.URI.isEmpty() && !aCandidate.Title.isEmpty() &&
           !TitleIsAddress(aCandidate.Title, aCandidate.URI) && !IsBlankPage(aCandidate.URI) &&
           IsWebScheme(aCandidate.URI);
}

TCEFNavigationRules::TOpenDecision
TCEFNavigationRules::OpenByDisposition(int32_t aDisposition, bool aForcedPrivateMode, int32_t aParentPageType,
                                       int32_t aPrivatePageType, int32_t aPopUpBlocker, bool aPopUpsAsTabs) {
    switch (aDisposition) {
    case DispositionCurrentTab:
    case DispositionSingletonTab:
        return {.Action = TOpenAction::ThisTab};
    case DispositionNewForegroundTab:
        return {.Action = TOpenAction::ForegroundTab,
                .PageType = aForcedPrivateMode ? aPrivatePageType : aParentPageType};
    case DispositionNewBackgroundTab:
        return {.Action = TOpenAction::BackgroundTab, .PageType = aParentPageType};
    case DispositionNewPopup:
    case DispositionNewWindow:
        // Tested before aPopUpsAsTabs, so a blocked pop-up does not come back as a tab.
        if (aPopUpBlocker == 0)
            return {};
        if (aPopUpsAsTabs)
            return {.Action = TOpenAction::BackgroundTab, .PageType = aParentPageType};
        return {.Action = TOpenAction::PopupWindow};
    default:
        return {};
    }
}

bool TCEFNavigationRules::ShowsSecureLock(bool aHasStatus, bool aSecureConnection, uint32_t aCertStatus) {
    return aHasStatus && aSecureConnection && !plat::IsCertStatusError(aCertStatus);
}
