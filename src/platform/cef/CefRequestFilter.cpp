/*
 * Judges the requests and cookies of one profile through a replaceable policy. A request first
 * meets the policy, which may block it or set headers, then takes the headers queued for its exact
 * address, and last runs the rule of the page it belongs to; cookies are judged by the policy
 * alone. The policy sits in a locked slot, while the page rules and queued headers have no lock
 * and rely on being used from one thread.
 */
#include "platform/cef/CefRequestFilter.h"

#include <algorithm>
#include <exception>

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>

#include "platform/cef/RuntimeHelpers.h"

namespace plat {
namespace {

const char* const FilterName = "CorvaluneRequestFilter";

// A null aError stands for something thrown that is not a std::exception, which has no text to
// report.
void ReportFailure(const QString& aContext, const std::exception* aError) {
    static_cast<void>(ReportCallbackException(aContext, aError != nullptr
                                                            ? QString::fromLocal8Bit(aError->what())
                                                            : QStringLiteral("unknown error")));
}

} // namespace

TCefRequestFilter::TCefRequestFilter(QWebEngineProfile& aProfile)
    : QWebEngineUrlRequestInterceptor(&aProfile) {
    setObjectName(QLatin1String(FilterName));
    aProfile.setUrlRequestInterceptor(this);
    if (QWebEngineCookieStore* store = aProfile.cookieStore()) {
        // The lambda holds its own reference to the slot and not to this, so a cookie call still
        // running when the filter is destroyed reads a live slot. A policy set later is seen
        // without installing the cookie filter again.
        store->setCookieFilter([slot = FSlot](const QWebEngineCookieStore::FilterRequest& aRequest) {
            return FilterCookie(*slot, aRequest);
        });
    }
}

TCefRequestFilter& TCefRequestFilter::Install(QWebEngineProfile& aProfile) {
    if (TCefRequestFilter* filter = Of(aProfile))
        return *filter;
    return *new TCefRequestFilter(aProfile);
}

TCefRequestFilter* TCefRequestFilter::Of(const QWebEngineProfile& aProfile) {
    // The search goes by object name and direct parent, both set in the constructor; if either
    // changed, Install would no longer find the filter and would create a second one.
    return aProfile.findChild<TCefRequestFilter*>(QLatin1String(FilterName), Qt::FindDirectChildrenOnly);
}

void TCefRequestFilter::SetPolicy(std::shared_ptr<TCefRequestPolicy> aPolicy) {
    FSlot->Set(std::move(aPolicy));
}

void TCefRequestFilter::AddPageRule(QWebEnginePage& aPage, QWebEngineUrlRequestInterceptor& aRule) {
    // Taking the rule out first leaves it one entry at most, so adding it again moves it to the
    // new page and to the end of the search order.
    RemovePageRule(aRule);
    FPageRules.push_back({.Page = &aPage, .Rule = &aRule});
}

void TCefRequestFilter::RemovePageRule(const QWebEngineUrlRequestInterceptor& aRule) {
    std::erase_if(FPageRules, [&aRule](const TPageRule& aEntry) {
        // Entries whose page or rule has been destroyed are swept out too, as their QPointer then
        // reads null.
        return aEntry.Rule == nullptr || aEntry.Page == nullptr || aEntry.Rule == &aRule;
    });
}

uint64_t TCefRequestFilter::AddRequestHeaders(const QUrl& aUrl, TCefRequestPolicy::THeaders aHeaders) {
    const uint64_t token = ++FLastToken;
    FRequestHeaders.push_back({.Token = token, .Url = aUrl, .Headers = std::move(aHeaders)});
    return token;
}

void TCefRequestFilter::RemoveRequestHeaders(uint64_t aToken) {
    std::erase_if(FRequestHeaders,
                  [aToken](const TRequestHeaders& aEntry) { return aEntry.Token == aToken; });
}

QWebEngineUrlRequestInterceptor* TCefRequestFilter::PageRuleFor(const QUrl& aFirstParty) {
    if (aFirstParty.isEmpty())
        return nullptr;
    // The shown address lags behind a navigation the program started; the requested one is
    // already the new document's.
    const auto entry = std::find_if(FPageRules.cbegin(), FPageRules.cend(), [&](const TPageRule& aEntry) {
        return aEntry.Page != nullptr && aEntry.Rule != nullptr &&
               (aEntry.Page->requestedUrl() == aFirstParty || aEntry.Page->url() == aFirstParty);
    });
    return entry != FPageRules.cend() ? entry->Rule.data() : nullptr;
}

void TCefRequestFilter::interceptRequest(QWebEngineUrlRequestInfo& aInfo) {
    // The caller is Qt's code, so exceptions from the policy or a page rule are caught and
    // reported here.
    try {
        if (const std::shared_ptr<TCefRequestPolicy> policy = FSlot->Get()) {
            const TCefRequestPolicy::TAnswer answer =
                policy->RequestVerdict(aInfo.requestUrl(), aInfo.firstPartyUrl());
            if (answer.Block) {
                aInfo.block(true);
                // A blocked request leaves before the queued headers are looked up, so those stay
                // for a later request or for RemoveRequestHeaders.
                return;
            }
            for (const auto& [name, value] : answer.Headers)
                aInfo.setHttpHeader(name, value);
        }
        const auto fetch =
            std::find_if(FRequestHeaders.begin(), FRequestHeaders.end(),
                         [&](const TRequestHeaders& aEntry) { return aEntry.Url == aInfo.requestUrl(); });
        if (fetch != FRequestHeaders.end()) {
            for (const auto& [name, value] : fetch->Headers)
                aInfo.setHttpHeader(name, value);
            // Each entry serves one request: two queued for the same address go to two requests,
            // in the order they were added.
            FRequestHeaders.erase(fetch);
        }
        if (QWebEngineUrlRequestInterceptor* rule = PageRuleFor(aInfo.firstPartyUrl()))
            rule->interceptRequest(aInfo);
    } catch (const std::exception& error) {
        ReportFailure(QStringLiteral("TCefRequestFilter.interceptRequest"), &error);
    } catch (...) {
        ReportFailure(QStringLiteral("TCefRequestFilter.interceptRequest"), nullptr);
    }
}

bool TCefRequestFilter::FilterCookie(const TSlot& aSlot,
                                     const QWebEngineCookieStore::FilterRequest& aRequest) {
    const std::shared_ptr<TCefRequestPolicy> policy = aSlot.Get();
    if (policy == nullptr)
        return true;
    try {
        return policy->AllowCookie(aRequest.origin, aRequest.firstPartyUrl, aRequest.thirdParty);
    } catch (const std::exception& error) {
        ReportFailure(QStringLiteral("TCefRequestFilter.FilterCookie"), &error);
    } catch (...) {
        ReportFailure(QStringLiteral("TCefRequestFilter.FilterCookie"), nullptr);
    }
    // A policy that cannot answer keeps the cookie out rather than let a blocked one through.
    return false;
}

} // namespace plat
