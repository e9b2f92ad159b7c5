/*
 * Finds a page's icons and feeds by running a script in the page and receiving its report over a
 * web channel. The constructor registers this object on the channel and then installs the script;
 * when a document is ready the script calls headLinks, which passes the raw attributes to Take and
 * the result to the FFound callback. Take is static and depends on its arguments alone, so it can
 * be used without a page.
 */
#include "webtabs/CEFPageScan.h"

#include <vector>

#include <QVariantMap>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "platform/base/SwallowedError.h"
#include "platform/cef/CefPageScript.h"
#include "webtabs/CEFNavigationRules.h"
#include "webtabs/WebTabsLog.h"

namespace {

// Reports the head's LINK elements and its BASE address as the page wrote them.
constexpr const char* ScanScript = R"(
(function () {
  corvaluneChannel.then(function (channel) {
    const scan = channel.objects.corvaluneScan;
    const head = document.head;
    if (!head) { scan.headLinks([], ''); return; }
    const attribute = function (element, name) { return element.getAttribute(name) || ''; };
    const links = Array.prototype.map.call(head.querySelectorAll('link'), function (link) {
      return {rel: attribute(link, 'rel'), type: attribute(link, 'type'), href: attribute(link, 'href'),
              title: attribute(link, 'title'), sizes: attribute(link, 'sizes')};
    });
    const base = head.querySelector('base[href]');
    scan.headLinks(links, base ? attribute(base, 'href') : '');
  });
})();
)";

} // namespace

TCEFPageScan::TCEFPageScan(QWebEnginePage* aPage, TFound aFound, QObject* aParent)
    : QObject(aParent), FPage(aPage), FFound(std::move(aFound)) {
    if (FPage == nullptr || !plat::TCefPageChannel::Register(FPage, QString::fromLatin1(ChannelName), this))
        return;
    // The script is installed only after registration has succeeded, because it looks this object
    // up on the channel. The name it uses there has to match ChannelName.
    QWebEngineScript script;
    script.setName(QStringLiteral("corvalune-head-scan"));
    script.setWorldId(plat::TCefPageScript::WorldId());
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    // Icons and feeds named inside a frame are not those of the page, so the main frame alone is
    // scanned.
    script.setRunsOnSubFrames(false);
    script.setSourceCode(PageScript());
    FPage->scripts().insert(script);
}

TCEFPageScan::~TCEFPageScan() {
    // FPage is already null here if the page was deleted first.
    plat::TCefPageChannel::Deregister(FPage, this);
}

QString TCEFPageScan::PageScript() {
    return QString::fromLatin1(ScanScript);
}

TPageHeadLinks::TResult TCEFPageScan::Take(const QVariantList& aLinks, const QString& aBaseHref,
                                           const QString& aPageURI) {
    std::vector<TPageHeadLinks::TLink> links;
    for (const QVariant& value : aLinks) {
        // The limit counts links in document order: of 300 reported, the first 256 are kept.
        if (links.size() >= size_t(MaxLinks))
            break;
        // The report comes from outside, so its shape is not assumed: an entry that is not a map
        // becomes an empty one, and its fields become empty strings.
        const QVariantMap link = value.toMap();
        links.push_back({.Rel = link.value(QStringLiteral("rel")).toString(),
                         .Type = link.value(QStringLiteral("type")).toString(),
                         .Href = link.value(QStringLiteral("href")).toString(),
                         .Title = link.value(QStringLiteral("title")).toString(),
                         .Sizes = link.value(QStringLiteral("sizes")).toString()});
    }
    // The choice is made before the scheme check, so an icon dropped below is not replaced by one
    // from another link.
    TPageHeadLinks::TResult result = TPageHeadLinks::Choose(links, aBaseHref, aPageURI);
    // Only web addresses are fetched or offered: a script address or a local file is dropped.
    const auto web = [](const QString& aURI) { return TCEFNavigationRules::IsWebScheme(aURI); };
    if (!web(result.SmallIcon))
        result.SmallIcon.clear();
    if (!web(result.LargeIcon))
        result.LargeIcon.clear();
    // Walks backwards so that a removal shifts only entries already checked. Address and title go
    // at the same index, because the two lists are matched by position.
    for (qsizetype i = result.FeedURIs.size() - 1; i >= 0; --i) {
        if (!web(result.FeedURIs.at(i))) {
            result.FeedURIs.removeAt(i);
            result.FeedTitles.removeAt(i);
        }
    }
    return result;
}

void TCEFPageScan::headLinks(const QVariantList& aLinks, const QString& aBaseHref) {
    try {
        if (FPage == nullptr || !FFound)
            return;
        const QString page = FPage->url().toString();
        // A page that is not on the web gives no report at all, not even an empty one.
        if (!TCEFNavigationRules::IsWebScheme(page))
            return;
        const TPageHeadLinks::TResult result = Take(aLinks, aBaseHref, page);
        qCDebug(lcWebTabs).noquote() << "head scan:" << result.FeedURIs.size() << "feeds, icon"
                                     << (result.SmallIcon.isEmpty() ? "none" : "found");
        // Also called with an empty result, for instance when the document has no head, so the
        // receiver must expect blank icons and no feeds.
        FFound(result);
    } catch (...) {
        // The call arrives through Qt's meta-object system, so exceptions, including those from
        // FFound, are logged and stopped here.
        plat::LogSwallowedError(lcWebTabs());
    }
}
