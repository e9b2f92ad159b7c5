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

struct TCarrier {
    // Deleted once its download arrived. Never given the profile for parent: a page must go before
    // its profile, and one whose download never comes (its profile went first) is left alone.
    QPointer<QWebEnginePage> Carrier;
    QPointer<QWebEnginePage> Asker;
};

// The first handler of a download settles its page; the others read it here.
constexpr char PageProperty[] = "corvalune.downloadPage";

std::vector<TCarrier>& Carriers() {
    static std::vector<TCarrier> carriers;
    return carriers;
}

QPointer<QWebEnginePage> Settle(QWebEngineDownloadRequest& aDownload) {
    // Every page the engine may name here is alive: a carrier until its download came, any other
    // page because the engine drops the downloads its content started when it goes.
    const QPointer<QWebEnginePage> page = aDownload.page();
    std::vector<TCarrier>& carriers = Carriers();
    const auto carrier = std::find_if(carriers.begin(), carriers.end(), [&](const TCarrier& aEntry) {
        return page != nullptr && aEntry.Carrier == page;
    });
    if (carrier == carriers.end())
        return page;
    const QPointer<QWebEnginePage> asker = carrier->Asker;
    // Later handlers of this download read the settled answer, never the carrier.
    carrier->Carrier->deleteLater();
    carriers.erase(carrier);
    return asker;
}

} // namespace

void TCefDownloadOrigin::Download(QWebEnginePage& aPage, const QUrl& aUrl, const QString& aFileName) {
    std::vector<TCarrier>& carriers = Carriers();
    std::erase_if(carriers, [](const TCarrier& aEntry) { return aEntry.Carrier == nullptr; });
    auto* carrier = new QWebEnginePage(aPage.profile());
    carriers.push_back({.Carrier = carrier, .Asker = &aPage});
    carrier->download(aUrl, aFileName);
}

QWebEnginePage* TCefDownloadOrigin::PageOf(QWebEngineDownloadRequest& aDownload) {
    const QVariant settled = aDownload.property(PageProperty);
    if (settled.isValid())
        return settled.value<QPointer<QWebEnginePage>>();
    const QPointer<QWebEnginePage> page = Settle(aDownload);
    aDownload.setProperty(PageProperty, QVariant::fromValue(page));
    return page;
}

} // namespace plat
