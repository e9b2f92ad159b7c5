#pragma once

#include <QHash>
#include <QString>
#include <QWebEnginePage>

class QUrl;

// What a page may use of the machine (notifications, location, camera, microphone, screen, the
// mouse pointer) is the user's to say, site by site: an answer is kept for that site and use for
// the program's run, anything else is asked. Camera, microphone and screen are refused without a
// question while media streams are off, and a use this program does not know is refused. GUI thread.
class TPagePermissionRules {
public:
    enum class TVerdict { Grant, Deny, Ask };

    [[nodiscard]] TVerdict Verdict(const QUrl& aOrigin, QWebEnginePage::Feature aFeature,
                                   bool aMediaStreams) const;
    void Remember(const QUrl& aOrigin, QWebEnginePage::Feature aFeature, bool aGranted);
    // The question naming the site and what it asks for; empty for a use that is never asked.
    [[nodiscard]] static QString Question(const QUrl& aOrigin, QWebEnginePage::Feature aFeature);

    // The answers of this run, shared by every web tab and pop-up.
    [[nodiscard]] static TPagePermissionRules& Session();

private:
    // Scheme, host and port: what a page's origin is.
    [[nodiscard]] static QString SiteOf(const QUrl& aOrigin);

    QHash<QString, bool> FAnswers;
};
