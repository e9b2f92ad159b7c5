#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include <QStringList>

#include "core/CriticalSectionWrapper.h"

class QString;
class THubStoreAccess;
class TTabInfoList;

// The tabs saved at the last shutdown and the start-up pages, as the settings store hands them to
// the hub at its start, and the saving of this run's tabs. Both lists share one lock. Any thread.
class THubTabInfo {
public:
    explicit THubTabInfo(const THubStoreAccess& aStores);
    ~THubTabInfo();
    THubTabInfo(const THubTabInfo&) = delete;
    THubTabInfo& operator=(const THubTabInfo&) = delete;

    // Once per run: the first save or deletion that succeeds is the run's last word, and every
    // later call answers false without touching the store. A failed call leaves the way open. The
    // store writes on the caller's thread and never writes private tabs.
    [[nodiscard]] bool SaveOpenTabInfo(const TTabInfoList* aList);
    [[nodiscard]] bool DeleteTabInfoList();

    // Replaces the saved tabs by a copy of aList; false for a null list.
    bool CopyTabInfoFromList(const TTabInfoList* aList);
    // The saved tab with page index aIndex (the last such when several have it); the outputs stay
    // untouched when there is none.
    [[nodiscard]] bool ReadTabInfo(int32_t aIndex, int32_t& aPageType, int32_t& aPageIndex, QString& aURI,
                                   uint32_t& aColor);
    [[nodiscard]] int32_t TabInfoCount();
    // The largest page index of the saved tabs, at least 0.
    [[nodiscard]] int32_t TabInfoMaxIndex();
    // Frees the saved tabs and the start-up pages, once the tabs have been reopened.
    void DestroyTabInfoFromList();

    bool CopyStartupPagesFromList(const QStringList& aList);
    // Replaces aList by the pages; true also without pages.
    bool CopyStartupPagesToList(QStringList& aList);
    // The output stays untouched for an index outside the list.
    [[nodiscard]] bool ReadStartupPage(int32_t aIndex, QString& aURI);
    [[nodiscard]] int32_t StartupPageCount();
    // Asks the settings store to take the pages and rewrite its table; no answer.
    bool SaveStartupPages();

private:
    template <typename TWrite> [[nodiscard]] bool WriteOnce(TWrite aWrite);

    const THubStoreAccess& FStores;
    TCriticalSectionWrapper TabInfoListCS;
    std::unique_ptr<TTabInfoList> FTabInfoList;
    std::unique_ptr<QStringList> FStartupPages;
    // Serialises the run's one save, so two callers cannot both write.
    std::mutex FSaveLock;
    bool FSavedTabInfo = false;
};
