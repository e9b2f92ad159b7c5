#include "webtabs/CEFPrivateContext.h"

#include <QWebEngineProfile>

#include "platform/cef/CefApplicationCore.h"

namespace {

std::weak_ptr<TCEFPrivateContext>& SharedContext() {
    static std::weak_ptr<TCEFPrivateContext> context;
    return context;
}

} // namespace

std::shared_ptr<TCEFPrivateContext> TCEFPrivateContext::Share() {
    std::shared_ptr<TCEFPrivateContext> context = SharedContext().lock();
    if (context == nullptr) {
        context = std::make_shared<TCEFPrivateContext>();
        SharedContext() = context;
    }
    return context;
}

TCEFPrivateContext::TCEFPrivateContext() : FProfile(new QWebEngineProfile()) {
    // A profile without a storage name is off the record: its cache is in memory and its cookies
    // die with it. It speaks as the program's own profile does.
    FProfile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    FProfile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    if (const plat::TCefApplicationCore* app = plat::GlobalCEFApp();
        app != nullptr && app->Profile() != nullptr) {
        FProfile->setHttpUserAgent(app->Profile()->httpUserAgent());
        FProfile->setHttpAcceptLanguage(app->Profile()->httpAcceptLanguage());
    }
    FContext = std::make_shared<plat::TCefRequestContextRef>(FProfile);
}

TCEFPrivateContext::~TCEFPrivateContext() {
    // The tabs' pages are freed by the event loop; freeing the profile the same way keeps it
    // alive until after them.
    FProfile->deleteLater();
}
