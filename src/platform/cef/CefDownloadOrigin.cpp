#include "platform/cef/CefDownloadOrigin.h"

#include <algorithm>
#include <vector>

#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace plat {

namespace {

// The engine hands back the address in its own canonical form.
QUrl Comparable(const QUrl& aUrl) {
    return aUrl.adjusted(QUrl::NormalizePathSegments | QUrl::StripTrailingSlash);
}

struct TExpected {
    QPointer<QWebEnginePage> Page;
    // Kept apart from the page, which may be gone when the answer comes.
    QPointer<QWebEngineProfile> Profile;
    QUrl Url;
};

// The first handler of a download settles its page; the others read it here.
constexpr char PageProperty[] = "corvalune.downloadPage";

// Oldest first.
std::vector<TExpected>& Expected() {
    static std::vector<TExpected> expected;
    return expected;
}

// The page of aDownload as the names tell it; nullptr when they cannot say it is a live one.
QPointer<QWebEnginePage> Named(QWebEngineDownloadRequest& aDownload) {
    // The profile owns its download requests.
    const auto* profile = qobject_cast<QWebEngineProfile*>(aDownload.parent());
    std::vector<TExpected>& expected = Expected();
    const QUrl url = Comparable(aDownload.url());
    const auto ofProfile = [profile](const TExpected& aEntry) {
        return profile != nullptr && aEntry.Profile == profile;
    };
    auto entry = std::find_if(expected.begin(), expected.end(), [&](const TExpected& aEntry) {
        return ofProfile(aEntry) && aEntry.Url == url;
    });
    // A redirected download of a page that went: the engine has lost that page.
    if (entry == expected.end())
        entry = std::find_if(expected.begin(), expected.end(), [&](const TExpected& aEntry) {
            return ofProfile(aEntry) && aEntry.Page == nullptr;
        });
    if (entry != expected.end()) {
        const QPointer<QWebEnginePage> page = entry->Page;
        expected.erase(entry);
        return page;
    }
    const QPointer<QWebEnginePage> page = aDownload.page();
    // Most likely the page's own download that a redirect moved: its name must not outlive the page
    // and take another page's download for it.
    const auto own = std::find_if(expected.begin(), expected.end(), [&](const TExpected& aEntry) {
        return page != nullptr && aEntry.Page == page;
    });
    if (own != expected.end())
        expected.erase(own);
    return page;
}

} // namespace

void TCefDownloadOrigin::Download(QWebEnginePage& aPage, const QUrl& aUrl, const QString& aFileName) {
    std::vector<TExpected>& expected = Expected();
    // A download that never came (refused before it started) leaves its entry until its profile goes.
    std::erase_if(expected, [](const TExpected& aEntry) { return aEntry.Profile == nullptr; });
    expected.push_back({.Page = &aPage, .Profile = aPage.profile(), .Url = Comparable(aUrl)});
    aPage.download(aUrl, aFileName);
}

QWebEnginePage* TCefDownloadOrigin::PageOf(QWebEngineDownloadRequest& aDownload) {
    const QVariant settled = aDownload.property(PageProperty);
    if (settled.isValid())
        return settled.value<QPointer<QWebEnginePage>>();
    const QPointer<QWebEnginePage> page = Named(aDownload);
    aDownload.setProperty(PageProperty, QVariant::fromValue(page));
    return page;
}

} // namespace plat
