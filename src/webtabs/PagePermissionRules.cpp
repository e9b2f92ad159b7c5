/*
 * Verdict turns the origin into a site, refuses what has no site or no known use, and otherwise
 * looks for an answer in FAnswers. After an Ask, the answer given to Remember settles later
 * verdicts, because both build their key with SiteOf and KeyOf. The answers live in memory only.
 */
#include "webtabs/PagePermissionRules.h"

#include <QUrl>

#include "webtabs/CEFPageDialogs.h"

namespace {

// Each feature has its own key, so a yes to the camera alone does not answer a request for camera
// and microphone together.
QString KeyOf(const QString& aSite, QWebEnginePage::Feature aFeature) {
    return aSite + QLatin1Char(' ') + QString::number(static_cast<int>(aFeature));
}

bool IsMedia(QWebEnginePage::Feature aFeature) {
    // Without a default label, a compiler that checks enumerations can point out a feature missing
    // here.
    switch (aFeature) {
    case QWebEnginePage::MediaAudioCapture:
    case QWebEnginePage::MediaVideoCapture:
    case QWebEnginePage::MediaAudioVideoCapture:
    case QWebEnginePage::DesktopVideoCapture:
    case QWebEnginePage::DesktopAudioVideoCapture:
        return true;
    case QWebEnginePage::Notifications:
    case QWebEnginePage::Geolocation:
    case QWebEnginePage::MouseLock:
        break;
    }
    return false;
}

// This is also the list of known uses: an empty text makes Verdict deny and Question return
// nothing, so a new feature needs its words here before it can be asked.
QString UseOf(QWebEnginePage::Feature aFeature) {
    switch (aFeature) {
    case QWebEnginePage::Notifications:
        return QStringLiteral("show you notifications");
    case QWebEnginePage::Geolocation:
        return QStringLiteral("know your location");
    case QWebEnginePage::MediaAudioCapture:
        return QStringLiteral("use your microphone");
    case QWebEnginePage::MediaVideoCapture:
        return QStringLiteral("use your camera");
    case QWebEnginePage::MediaAudioVideoCapture:
        return QStringLiteral("use your camera and microphone");
    case QWebEnginePage::MouseLock:
        return QStringLiteral("hide and hold the mouse pointer");
    case QWebEnginePage::DesktopVideoCapture:
        return QStringLiteral("see your screen");
    case QWebEnginePage::DesktopAudioVideoCapture:
        return QStringLiteral("see your screen and hear its sound");
    }
    return {};
}

} // namespace

QString TPagePermissionRules::SiteOf(const QUrl& aOrigin) {
    // An origin without a host, such as a file address, gives no site: Verdict denies it and
    // Remember stores nothing.
    if (!aOrigin.isValid() || aOrigin.host().isEmpty())
        return {};
    return aOrigin.scheme().toLower() + QStringLiteral("://") + aOrigin.host().toLower() + QLatin1Char(':') +
           QString::number(aOrigin.port(-1));
}

TPagePermissionRules::TVerdict TPagePermissionRules::Verdict(const QUrl& aOrigin,
                                                             QWebEnginePage::Feature aFeature,
                                                             bool aMediaStreams) const {
    const QString site = SiteOf(aOrigin);
    // Tested before the stored answers, so a remembered grant for the camera yields Deny while
    // media streams are off, and counts again once they are on.
    if (site.isEmpty() || UseOf(aFeature).isEmpty() || (IsMedia(aFeature) && !aMediaStreams))
        return TVerdict::Deny;
    const auto answer = FAnswers.constFind(KeyOf(site, aFeature));
    if (answer == FAnswers.cend())
        return TVerdict::Ask;
    return *answer ? TVerdict::Grant : TVerdict::Deny;
}

void TPagePermissionRules::Remember(const QUrl& aOrigin, QWebEnginePage::Feature aFeature, bool aGranted) {
    const QString site = SiteOf(aOrigin);
    if (!site.isEmpty())
        FAnswers.insert(KeyOf(site, aFeature), aGranted);
}

QString TPagePermissionRules::Question(const QUrl& aOrigin, QWebEnginePage::Feature aFeature) {
    const QString use = UseOf(aFeature);
    if (use.isEmpty())
        return {};
    const QString site =
        TCEFPageDialogs::CutOrigin(aOrigin.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath).toString());
    // Both texts go in with one call, so a "%2" inside the site would not be taken for a place
    // marker.
    return QStringLiteral("%1 wants to %2. Allow it?").arg(site, use);
}

TPagePermissionRules& TPagePermissionRules::Session() {
    static TPagePermissionRules rules;
    return rules;
}
