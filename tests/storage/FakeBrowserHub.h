#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include <QStringList>

#include "storage/CacheStoreServices.h"
#include "storage/CookieStoreServices.h"
#include "storage/FakeDownloadManager.h"

// Stands in for the hub in tests of the cache and cookie stores: the settings they read are plain
// values a test sets, and the third-party test allows only the hosts a test lists.
class TFakeBrowserHub : public TFakeDownloadManager, public TCacheStoreServices, public TCookieStoreServices {
public:
    TFakeBrowserHub() = default;
    ~TFakeBrowserHub() override = default;

    [[nodiscard]] int64_t MaxDatabaseSize() const override { return FMaxDatabaseSize; }
    [[nodiscard]] int64_t MaxCacheItemSize() const override { return FMaxCacheItemSize; }
    [[nodiscard]] int32_t MaxHistoryLongevity() const override { return FMaxHistoryLongevity; }
    [[nodiscard]] bool UseGDIPlus() const override { return FUseGDIPlus; }
    // False for an empty host list and for a cookie domain refused with RefuseCookieDomain.
    [[nodiscard]] bool Check3rdPtyDomain(const QString& aCookieHost, const QStringList& aDocHosts) override;
    [[nodiscard]] bool Check3rdPtyDomain(const QString& aCookieHost, const QString& aDocHost) override;

    std::atomic<int64_t> FMaxDatabaseSize {0};
    std::atomic<int64_t> FMaxCacheItemSize {50 * 1024 * 1024};
    std::atomic<int32_t> FMaxHistoryLongevity {1};
    std::atomic<bool> FUseGDIPlus {false};

    void RefuseCookieDomain(const QString& aDomain);

private:
    std::mutex FLock;
    QStringList FRefused;
};
