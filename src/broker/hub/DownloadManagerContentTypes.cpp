// The hub's content-type actions and protocol programs.
#include "broker/hub/DownloadManager.h"

#include <mutex>
#include <shared_mutex>
#include <utility>

#include "broker/hub/BrokerLog.h"
#include "broker/hub/FacadeCall.h"
#include "core/ContentType.h"
#include "core/CriticalSectionLock.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "storage/settings/ContentTypeActionList.h"
#include "storage/settings/ProtocolList.h"
#include "storage/settings/SettingsDBThread.h"
#include "storage/settings/SettingsMessages.h"

int32_t TDownloadManager::GetContentTypeAction(const TContentType& aContentType) {
    return FacadeCall<int32_t>(0, [&]() -> int32_t {
        const std::shared_lock lock(ContentTypeActionList_MREW);
        if (!FContentTypeActionList)
            return 0;
        return FContentTypeActionList->SearchAction(aContentType);
    });
}

bool TDownloadManager::GetContentTypeActionInfo(QString& aName, int32_t& aAction, int32_t aIndex) const {
    const std::shared_lock lock(ContentTypeActionList_MREW);
    if (!FContentTypeActionList || aIndex < 0 || aIndex >= FContentTypeActionList->Count())
        return false;
    const TContentTypeAction* action = FContentTypeActionList->Items[static_cast<size_t>(aIndex)];
    aName = action->AsString();
    aAction = action->Action();
    return true;
}

bool TDownloadManager::CreateContentTypeAction(const QString& aContentType, int32_t aAction) {
    const bool created = FacadeCall<bool>(false, [&]() -> bool {
        const std::unique_lock lock(ContentTypeActionList_MREW);
        auto action = std::make_unique<TContentTypeAction>();
        action->SetAsString(aContentType);
        action->SetAction(aAction);
        if (FContentTypeActionList && FContentTypeActionList->SearchOther(*action, -1) < 0) {
            FContentTypeActionList->AddOwned(std::move(action));
            FContentTypeActionList->SortList();
            return true;
        }
        return false;
    });
    // Outside the list's lock: the configuration lock is never taken inside it.
    if (created)
        SetConfigModified(true);
    return created;
}

bool TDownloadManager::EditContentTypeAction(const QString& aContentType, int32_t aAction, int32_t aIndex) {
    const bool edited = FacadeCall<bool>(false, [&]() -> bool {
        const std::unique_lock lock(ContentTypeActionList_MREW);
        if (FContentTypeActionList && aIndex >= 0 && aIndex < FContentTypeActionList->Count()) {
            TContentType wanted;
            wanted.SetAsString(aContentType);
            if (FContentTypeActionList->SearchOther(wanted, aIndex) < 0) {
                TContentTypeAction* action = FContentTypeActionList->Items[static_cast<size_t>(aIndex)];
                action->SetAsString(aContentType);
                action->SetAction(aAction);
                // A renamed entry may belong elsewhere; look-ups search by halves.
                FContentTypeActionList->SortList();
                return true;
            }
        }
        return false;
    });
    if (edited)
        SetConfigModified(true);
    return edited;
}

bool TDownloadManager::DeleteContentTypeAction(int32_t aIndex) {
    const bool deleted = FacadeCall<bool>(false, [&]() -> bool {
        const std::unique_lock lock(ContentTypeActionList_MREW);
        if (FContentTypeActionList && aIndex >= 0 && aIndex < FContentTypeActionList->Count()) {
            delete FContentTypeActionList->Items[static_cast<size_t>(aIndex)];
            FContentTypeActionList->Delete(aIndex);
        }
        return true;
    });
    if (deleted)
        SetConfigModified(true);
    return deleted;
}

bool TDownloadManager::SortContentTypeAction() {
    const bool sorted = FacadeCall<bool>(false, [&]() -> bool {
        const std::unique_lock lock(ContentTypeActionList_MREW);
        if (FContentTypeActionList) {
            FContentTypeActionList->SortList();
            return true;
        }
        return false;
    });
    if (sorted)
        SetConfigModified(true);
    return sorted;
}

bool TDownloadManager::SaveContentTypeActionList() {
    return FacadeCall<bool>(false, [&]() -> bool {
        const std::unique_lock lock(ContentTypeActionList_MREW);
        TSettingsDBThread* store = SettingsStore();
        if (store != nullptr && store->CopyFromContenTypesList(FContentTypeActionList.get()))
            static_cast<void>(
                PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_SAVE_CONTENT_TYPES, 0, 0));
        return true;
    });
}

QString TDownloadManager::SearchProtocolPath(int32_t aScheme) const {
    QString path;
    static_cast<void>(SearchProtocolScheme(aScheme, path));
    return path;
}

bool TDownloadManager::CopyToProtocolList(TProtocolList& aList) const {
    const TCriticalSectionLock lock(ProtocolListCS);
    aList.ClearAndFree();
    return lock.Owned() && FProtocolList && aList.CopyFrom(FProtocolList.get());
}

bool TDownloadManager::SaveProtocolList(const TProtocolList& aList) {
    return FacadeCall<bool>(false, [&]() -> bool {
        TSettingsDBThread* store = SettingsStore();
        if (store == nullptr)
            return true;
        if (store->CopyFromProtocolList(&aList))
            static_cast<void>(
                PostToThread(ThreadID(THubThread::htSettingsStore), SDBM_SAVE_PROTOCOLS, FWindowHandle, 0));
        return true;
    });
}

int32_t TDownloadManager::ContentTypeActionListCount() const {
    const std::shared_lock lock(ContentTypeActionList_MREW);
    return FContentTypeActionList ? FContentTypeActionList->Count() : 0;
}
