#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

#include "core/MessageConfigRecords.h"
#include "storage/contacts/SignatureDBThread.h"
#include "news/NewsAddress.h"
#include "platform/base/WinTypes.h"
#include "storage/messages/NewsStoreRecords.h"

class TResourceOwner;

// A change of a stored server waiting for the worker, and the window that hears how it went.
struct TNewsServerUpdate {
    int32_t ServerID = 0;
    int32_t Port = 0;
    QString Host;
    QString Username;
    QString Password;
    plat::HWND Handle = 0;
};

// The news tab as its worker sees it. Each call guards the tab's data with the tab's own lock, so
// the worker makes them from its own thread.
class TNewsWorkerTab {
public:
    virtual ~TNewsWorkerTab() = default;

    // Where answers go; 0 while the tab has no window.
    [[nodiscard]] virtual plat::HWND WindowHandle() const = 0;
    // The tab as the owner of its news requests, which report to the worker's thread.
    [[nodiscard]] virtual TResourceOwner* RequestOwner() = 0;
    // The server, newsgroup and article the tab shows or asks for, with the login typed or stored.
    [[nodiscard]] virtual TNewsAddress Address() const = 0;
    // The store's header order of the tab's list.
    [[nodiscard]] virtual int32_t HeaderOrder() const = 0;

    virtual void SetNewsGroupList(const std::vector<TNewsgroupInfo>& aGroups, const QString& aHost) = 0;
    virtual void SetHeaderArray(const QString& aHost, const QString& aNewsgroup,
                                std::vector<TNNTPArticleHeader> aHeaders, int32_t aFolderID) = 0;
    virtual void SetArticle(const QByteArray& aArticle, const QString& aMessageID) = 0;
    // A local article read from the store, with its flags (read now) and the address it was written for.
    virtual void SetLocalArticle(const QByteArray& aArticle, int32_t aArticleID, int32_t aFlags,
                                 const QString& aURI) = 0;
    virtual void SetSubscriptionArray(const std::vector<TNNTPSubscriptionInfo>& aSubscriptions) = 0;
    virtual void SetLocalFoldersArray(const std::vector<TNNTPLocalFolderInfo>& aFolders) = 0;
    // The server change waiting for the worker, when it is the one for that server.
    [[nodiscard]] virtual bool CopyUpdateServerInfo(int32_t aServerID, TNewsServerUpdate& aUpdate) = 0;
    virtual void SetLabels(const TArticlesFlagsCfgArray& aLabels) = 0;
    // The label rules the tab asked to keep.
    [[nodiscard]] virtual TArticlesFlagsCfgArray LabelsToSave() const = 0;
    virtual void SetSignatures(const TSignatureInfoArray& aSignatures) = 0;
    [[nodiscard]] virtual TSignatureInfoArray SignaturesToSave() const = 0;
    // The header rows a change applies to, taken when the tab asked for it: their store ids, and
    // for a newsgroup's rows their message ids.
    [[nodiscard]] virtual std::vector<int32_t> SelectedArticles() const = 0;
    [[nodiscard]] virtual std::vector<QString> SelectedMessageIDs() const = 0;
    // The name the tab gave a folder to add under aFolderID or to rename aFolderID to; false when
    // the tab's pending folder change is not for that folder.
    [[nodiscard]] virtual bool PendingFolderName(int32_t aFolderID, QString& aName) const = 0;
    // The server's last answers, shown under the next error.
    virtual void SetResponseText(const QString& aText) = 0;
};
