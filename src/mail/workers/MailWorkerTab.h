#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/MessageConfigRecords.h"
#include "platform/base/WinTypes.h"

class TArticle;
struct TIMAPCustomDownload;
namespace plat {
struct TCertificateCheck;
}
class TResourceOwner;
struct TMailAccount;
struct TSignatureInfo;

// The mail tab as its worker threads see it. The tab guards each call with its own locks, so the
// workers call them from their own threads; SelectedMessageIDs is the one that runs on the
// user-interface thread (the worker waits for it).
class TMailWorkerTab {
public:
    virtual ~TMailWorkerTab() = default;

    // Where replies go; 0 while the tab has no window.
    [[nodiscard]] virtual plat::HWND WindowHandle() const = 0;
    // The tab as the owner of the check requests it hears from.
    [[nodiscard]] virtual TResourceOwner* CheckOwner() = 0;

    virtual void SetEmailConfigList(const std::vector<TMailAccount>& aAccounts) = 0;
    [[nodiscard]] virtual std::vector<TMailAccount> CopyToEmailConfigList() = 0;
    virtual void SetEmailFolderArray(const std::vector<TEmailFolder>& aFolders) = 0;
    [[nodiscard]] virtual TFilterParameters CopyToFilterParameters() = 0;
    virtual void SetHeaderArray(int32_t aFolderID, const std::vector<TEmailHeaderInfo>& aHeaders) = 0;
    // Shows the message when the tab still waits for it; false leaves aMessage with the caller.
    // aFlags KeepListFlags leaves the list row's flags as they are.
    [[nodiscard]] virtual bool SetMessage(std::unique_ptr<TArticle>& aMessage, int32_t aMessageID,
                                          int32_t aSignatureID, int32_t aFlags) = 0;
    // The names the tab registered for the rename of that folder or the add below that parent.
    [[nodiscard]] virtual bool GetRenameFolderInfo(int32_t aFolderID, QString& aOldName,
                                                   QString& aNewName) = 0;
    [[nodiscard]] virtual bool GetAddFolderInfo(int32_t aParentFolderID, int32_t aAccountID,
                                                QString& aName) = 0;
    [[nodiscard]] virtual std::vector<TSignatureInfo> CopyToSignatureInfoArray() = 0;
    virtual void CopyFromSignatureInfoArray(const std::vector<TSignatureInfo>& aSignatures) = 0;
    // The store ids of the selected rows, read on the user-interface thread.
    [[nodiscard]] virtual std::vector<int32_t> SelectedMessageIDs() = 0;
    // The server ids of the selected rows and the folder they lie in, read on the same thread.
    [[nodiscard]] virtual QStringList SelectedMessageUIDs(int32_t& aFolderID) = 0;

    // The custom download chosen for the next download of a server folder: taken once, and reset
    // when taken.
    [[nodiscard]] virtual bool TakeCustomDownload(TIMAPCustomDownload& aDownload) = 0;
    // The text of the server's last answers, shown under the next failure notice.
    virtual void SetResponseText(const QString& aText) = 0;
    // Asks the user, on the user-interface thread, whether a server certificate that failed its
    // check is accepted for that host; the calling thread waits for the answer.
    [[nodiscard]] virtual bool AskCertificate(const plat::TCertificateCheck& aCheck) = 0;
};
