#pragma once

#include <cstdint>

#include <QString>

// One user download request as the hub records it: which address goes to which file, whether it
// still waits for the file download manager, and what happens when it is done. A plain value; the
// hub's list of them (TDownloaderList) guards it.
class TDownloaderListItem {
public:
    // The values of Status.
    static constexpr int32_t PENDING = 0;
    static constexpr int32_t TAKEN = 1;
    static constexpr int32_t ENDED = 2;

    // How the bytes are carried (see TFileDownloaderThreadListItem).
    static constexpr int32_t OWN_WORKER = 0;
    static constexpr int32_t BACKGROUND_BROWSER = 1;

    TDownloaderListItem() = default;
    TDownloaderListItem(uint16_t aID, const QString& aURI, const QString& aFileName,
                        const QString& aDirectory, bool aAutoExecute, int32_t aType);

    [[nodiscard]] uint16_t ID() const { return FID; }
    // The address in its canonical form; empty when none was given.
    [[nodiscard]] QString URI() const;
    // The address exactly as given.
    [[nodiscard]] const QString& OrigURI() const { return FOrigURI; }
    [[nodiscard]] const QString& FileName() const { return FFileName; }
    [[nodiscard]] const QString& Directory() const { return FDirectory; }
    // Directory with a trailing "/", then FileName.
    [[nodiscard]] QString Path() const;
    [[nodiscard]] int32_t Status() const { return FStatus; }
    void SetStatus(int32_t aValue) { FStatus = aValue; }
    [[nodiscard]] bool AutoExecute() const { return FAutoExecute; }
    void SetAutoExecute(bool aValue) { FAutoExecute = aValue; }
    [[nodiscard]] int32_t ItemType() const { return FItemType; }
    // The page the address was found on, kept with the finished file; empty when unknown.
    [[nodiscard]] const QString& Referrer() const { return FReferrer; }
    void SetReferrer(const QString& aValue) { FReferrer = aValue; }
    // Where the finished file went: its name may have changed to stay clear of an existing file.
    void SetPath(const QString& aPath);

private:
    uint16_t FID = 0;
    QString FOrigURI;
    QString FFileName;
    QString FDirectory;
    QString FReferrer;
    int32_t FStatus = PENDING;
    int32_t FItemType = OWN_WORKER;
    bool FAutoExecute = false;
};
