#pragma once

#include <cstdint>
#include <functional>

#include <QString>
#include <QStringList>

#include "resources/ResourceElement.h"

// A file the hub downloads for a job: the public-suffix list, a spelling dictionary, the phishing
// list. Processing writes the answer into FilePath: unpacked from a ZIP archive (dictionaries), from
// a zlib or gzip stream, or as it came, when a bzip2 answer (told by its "BZh" start) is unpacked
// first. A file replaces the earlier one only once it was written whole. The phishing list is not
// written: its bzip2 text is read into addresses for the import call.
class TFileResourceElement : public TResourceElement {
public:
    static constexpr int32_t CompressionNone = 0;
    static constexpr int32_t CompressionZIP = 1;
    static constexpr int32_t CompressionZLIB = 2;
    static constexpr int32_t CompressionPhishingList = 3;
    // A list larger than this once unpacked is refused.
    static constexpr int64_t MaxUnpackedSize = int64_t(64) * 1024 * 1024;

    explicit TFileResourceElement(uint32_t aID);

    [[nodiscard]] int32_t ResourceType() const override { return 14; }
    [[nodiscard]] bool IsFile() const override { return true; }
    [[nodiscard]] QString DefaultExtension() const override;
    [[nodiscard]] QString DisplayCaption() const override { return FFileName; }
    void ProcessElement() override;
    void OwnerSetCompleted() override;

    // A bare name: one with a path separator or "..", or an empty one, is never written.
    [[nodiscard]] const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& aValue) { FFileName = aValue; }
    // The folder, with or without a trailing separator.
    [[nodiscard]] const QString& FilePath() const { return FFilePath; }
    void SetFilePath(const QString& aValue) { FFilePath = aValue; }
    [[nodiscard]] int32_t CompressionType() const { return FCompressionType; }
    void SetCompressionType(int32_t aValue) { FCompressionType = aValue; }
    // Takes the phishing list's addresses (one entry per line after the header); its answer is the
    // processing's.
    using TImportCall = std::function<bool(const QStringList& aAddresses)>;
    void SetImportCall(TImportCall aCall) { FImportCall = std::move(aCall); }

private:
    [[nodiscard]] bool SafeFileName() const;
    [[nodiscard]] bool SaveFile() const;
    [[nodiscard]] bool ImportPhishingList() const;

    QString FFileName;
    QString FFilePath;
    int32_t FCompressionType = CompressionZIP;
    TImportCall FImportCall;
};
