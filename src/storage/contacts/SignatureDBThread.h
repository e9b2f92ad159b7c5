#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QString>

#include "core/CriticalSectionWrapper.h"
#include "storage/DatabaseThread.h"

// One signature as the windows edit it.
struct TSignatureInfo {
    // Below 1 for a signature not stored yet.
    int32_t id = 0;
    QString name;
    QString contents;
    // Removed, or written, by the next save.
    bool deleted = false;
    bool modified = false;
};
using TSignatureInfoArray = std::vector<TSignatureInfo>;

// The signatures store ("signatures.db"): the signatures mail and news messages can end with.
// The list is read and saved whole on the caller's thread, a save being one transaction; a window
// may instead post SDB_GET_SIGNATURES and take the list the store's thread read for it.
class TSignatureDBThread : public TDatabaseThread {
public:
    static constexpr uint32_t READY_BIT = 2048;
    // wParam: the window that gets SDB_GOT_SIGNATURES (wParam 1 when the list was read).
    static constexpr plat::UINT SDB_GET_SIGNATURES = 0x8290;
    static constexpr plat::UINT SDB_GOT_SIGNATURES = 0x8292;

    // aDBPath: DatabasePath(data folder, FileName()).
    TSignatureDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath);
    ~TSignatureDBThread() override;

    [[nodiscard]] static QString FileName() { return QStringLiteral("signatures.db"); }

    // The stored list in table order, appended to aSignatureInfoArray.
    [[nodiscard]] bool GetSignatureInfoArray(TSignatureInfoArray& aSignatureInfoArray);
    // Inserts the new, writes the modified and deletes the deleted entries, all or none.
    [[nodiscard]] bool SetSignatureInfoArray(const TSignatureInfoArray& aSignatureInfoArray);
    // The list the store's thread read for the last window request.
    [[nodiscard]] bool CopyToSignatureInfoArray(TSignatureInfoArray& aRsltArray);
    [[nodiscard]] bool CopyFromSignatureInfoArray(const TSignatureInfoArray& aSrcArray);

    // Told of each deleted signature once its deletion is committed, so that no mail account
    // keeps pointing at it. Set before the thread starts.
    void SetOnSignatureDeleted(std::function<void(int32_t aSignatureID)> aHandler) {
        FOnSignatureDeleted = std::move(aHandler);
    }

protected:
    void Execute() override;
    [[nodiscard]] QString GetThreadsInfo() const override;
    [[nodiscard]] bool CreateTables() override;
    [[nodiscard]] QString GetMutexName() const override;
    bool HandleRequest(const plat::MSG& aMsg) override;

private:
    [[nodiscard]] bool SaveEntry(const TSignatureInfo& aEntry, std::vector<int32_t>& aDeleted);

    mutable TCriticalSectionWrapper SignatureInfoArrayCS;
    TSignatureInfoArray FSignatureInfoArray;
    std::function<void(int32_t)> FOnSignatureDeleted;
};
