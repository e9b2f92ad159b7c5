#include "webtabs/PagePermissionRules.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace {

using F = QWebEnginePage::Feature;
using V = TPagePermissionRules::TVerdict;

const QUrl Site(QStringLiteral("https://maps.example:8443"));

// Nothing is granted before the user answered, and camera, microphone and screen are refused
// without a question while media streams are off.
TEST(PagePermissionRulesTest, EveryUseIsAskedUnlessRefusedOutright) {
    struct TCase {
        F Feature;
        V WithMedia;
        V WithoutMedia;
    };
    const TCase cases[] = {
        {F::Notifications, V::Ask, V::Ask},
        {F::Geolocation, V::Ask, V::Ask},
        {F::MouseLock, V::Ask, V::Ask},
        {F::MediaAudioCapture, V::Ask, V::Deny},
        {F::MediaVideoCapture, V::Ask, V::Deny},
        {F::MediaAudioVideoCapture, V::Ask, V::Deny},
        {F::DesktopVideoCapture, V::Ask, V::Deny},
        {F::DesktopAudioVideoCapture, V::Ask, V::Deny},
        {static_cast<F>(99), V::Deny, V::Deny},
    };
    const TPagePermissionRules rules;
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Feature));
        EXPECT_EQ(rules.Verdict(Site, c.Feature, true), c.WithMedia);
        EXPECT_EQ(rules.Verdict(Site, c.Feature, false), c.WithoutMedia);
        EXPECT_EQ(TPagePermissionRules::Question(Site, c.Feature).isEmpty(), c.WithMedia == V::Deny);
    }
    EXPECT_EQ(rules.Verdict(QUrl(), F::Notifications, true), V::Deny) << "no site, no question";
}

// An answer counts for that site and use only: another port, scheme or use is asked again, and
// letter case of the host does not make another site.
TEST(PagePermissionRulesTest, AnAnswerCountsForItsSiteAndUseOnly) {
    TPagePermissionRules rules;
    rules.Remember(Site, F::Geolocation, true);
    rules.Remember(Site, F::Notifications, false);
    struct TCase {
        const char* Origin;
        F Feature;
        V Expected;
    };
    const TCase cases[] = {
        {"https://maps.example:8443", F::Geolocation, V::Grant},
        {"https://MAPS.example:8443", F::Geolocation, V::Grant},
        {"https://maps.example:8443", F::Notifications, V::Deny},
        {"https://maps.example:8443", F::MouseLock, V::Ask},
        {"https://maps.example", F::Geolocation, V::Ask},
        {"http://maps.example:8443", F::Geolocation, V::Ask},
        {"https://other.example:8443", F::Geolocation, V::Ask},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Origin);
        EXPECT_EQ(rules.Verdict(QUrl(QString::fromLatin1(c.Origin)), c.Feature, true), c.Expected);
    }
    // A refusal of the camera stays a refusal even once media streams are on.
    rules.Remember(Site, F::MediaVideoCapture, false);
    EXPECT_EQ(rules.Verdict(Site, F::MediaVideoCapture, true), V::Deny);
    // A grant of the camera is not used while media streams are off.
    rules.Remember(Site, F::MediaAudioCapture, true);
    EXPECT_EQ(rules.Verdict(Site, F::MediaAudioCapture, false), V::Deny);
}

TEST(PagePermissionRulesTest, TheQuestionNamesTheSiteAndTheUse) {
    const QString question = TPagePermissionRules::Question(
        QUrl(QStringLiteral("https://user:pw@maps.example:8443/x")), F::Geolocation);
    EXPECT_TRUE(question.contains(QStringLiteral("https://maps.example:8443"))) << question.toStdString();
    EXPECT_FALSE(question.contains(QStringLiteral("pw"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("location"))) << question.toStdString();
}

} // namespace
