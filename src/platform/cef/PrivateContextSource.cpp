#include "platform/cef/PrivateContextSource.h"

#include <atomic>
#include <memory>

#include <QCoreApplication>
#include <QWebEngineProfile>

#include "platform/cef/CefApplicationCore.h"

namespace plat {

namespace {

std::atomic<TPrivateContextSource*> ProgramSourceObj {nullptr};

// Owns the profile behind a context handed out; the context is an alias into it.
struct TPrivateProfile {
    std::unique_ptr<QWebEngineProfile> Profile;
    TCefRequestContextRef Context {nullptr};

    TPrivateProfile() = default;
    TPrivateProfile(const TPrivateProfile&) = delete;
    TPrivateProfile& operator=(const TPrivateProfile&) = delete;
    ~TPrivateProfile() {
        // Pages of the profile are freed from the event loop; the profile goes after them.
        if (QCoreApplication::instance() != nullptr && !QCoreApplication::closingDown())
            Profile.release()->deleteLater();
    }
};

} // namespace

void TPrivateContextSource::SetProgramSource(TPrivateContextSource* aSource) {
    ProgramSourceObj = aSource;
}

TPrivateContextSource* TPrivateContextSource::ProgramSource() {
    return ProgramSourceObj.load();
}

bool TPrivateContextSource::SharedPrivateContext(ICefRequestContext& aContext) {
    aContext.reset();
    TPrivateContextSource* source = ProgramSource();
    return source != nullptr && source->CreateSharedPrvCtxt(aContext);
}

ICefRequestContext TPrivateContextSource::NewPrivateContext() {
    const TCefApplicationCore* chromium = GlobalCEFApp();
    if (chromium == nullptr || chromium->Profile() == nullptr)
        return nullptr;
    auto owner = std::make_shared<TPrivateProfile>();
    // A profile without a storage name keeps everything in memory.
    owner->Profile = std::make_unique<QWebEngineProfile>();
    owner->Profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    owner->Profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    owner->Profile->setHttpUserAgent(chromium->Profile()->httpUserAgent());
    owner->Profile->setHttpAcceptLanguage(chromium->Profile()->httpAcceptLanguage());
    owner->Context = TCefRequestContextRef(owner->Profile.get());
    return {owner, &owner->Context};
}

} // namespace plat
