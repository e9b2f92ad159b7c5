#pragma once

#include <cstdint>

class QString;
class TTabInfoList;

// The tabs of the last run and the start-up pages, as the tab header opens and saves them through
// the hub. This run's tabs are saved or deleted once.
class TTabInfoAccess {
public:
    [[nodiscard]] virtual bool SaveOpenTabInfo(const TTabInfoList* aList) = 0;
    [[nodiscard]] virtual bool DeleteTabInfoList() = 0;
    [[nodiscard]] virtual bool ReadTabInfo(int32_t aIndex, int32_t& aPageType, int32_t& aPageIndex,
                                           QString& aURI, uint32_t& aColor) = 0;
    [[nodiscard]] virtual int32_t TabInfoMaxIndex() = 0;
    virtual void DestroyTabInfoFromList() = 0;
    [[nodiscard]] virtual bool ReadStartupPage(int32_t aIndex, QString& aURI) = 0;
    [[nodiscard]] virtual int32_t StartupPageCount() = 0;

protected:
    ~TTabInfoAccess() = default;
};
