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

std::vector<TExpected>& Expected() {
    static std::vector<TExpected> expected;
    return expected;
}

} // namespace

void TCefDownloadOrigin::Expect(QWebEnginePage& aPage, const QUrl& aUrl) {
    std::vector<TExpected>& expected = Expected();
    // A download that never came (refused before it started) leaves its entry until its profile goes.
    std::erase_if(expected, [](const TExpected& aEntry) { return aEntry.Profile == nullptr; });
    expected.push_back({.Page = &aPage, .Profile = aPage.profile(), .Url = Comparable(aUrl)});
}

QWebEnginePage* TCefDownloadOrigin::PageOf(QWebEngineDownloadRequest& aDownload) {
    const QVariant settled = aDownload.property(PageProperty);
    if (settled.isValid())
        return settled.value<QPointer<QWebEnginePage>>();
    // The profile owns its download requests.
    const auto* profile = qobject_cast<QWebEngineProfile*>(aDownload.parent());
    std::vector<TExpected>& expected = Expected();
    const QUrl url = Comparable(aDownload.url());
    const auto entry = std::find_if(expected.begin(), expected.end(), [&](const TExpected& aEntry) {
        return aEntry.Profile == profile && aEntry.Url == url;
    });
    QPointer<QWebEnginePage> page;
    if (entry != expected.end()) {
        page = entry->Page;
        expected.erase(entry);
    } else {
        page = aDownload.page();
    }
    aDownload.setProperty(PageProperty, QVariant::fromValue(page));
    return page;
}

} // namespace plat
