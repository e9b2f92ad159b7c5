#pragma once

#include <cstdint>
#include <memory>

#include <QString>

class QFile;

// The file a download writes: bytes go to a temporary file beside the target, which becomes the
// target only when the download is complete, under the wished name or, when a file of that name
// exists by then, a numbered one (an existing file is never replaced). A partial file never stays
// behind: the destructor removes it unless it was committed.
class TDownloadTargetFile {
public:
    // aDirectory is the target folder, aFileName the wished name (already made safe).
    TDownloadTargetFile(QString aDirectory, QString aFileName);
    ~TDownloadTargetFile();
    TDownloadTargetFile(const TDownloadTargetFile&) = delete;
    TDownloadTargetFile& operator=(const TDownloadTargetFile&) = delete;

    // A name from outside (an address, a server's suggestion) made safe for the file system: only
    // its last path segment, without the characters a file name may not hold; empty when nothing
    // safe is left (no name, a device name, "." or "..").
    [[nodiscard]] static QString SafeFileName(const QString& aSuggested);

    // Creates the temporary file; false (with ErrorText) when the folder cannot take it.
    [[nodiscard]] bool Open();
    // The open temporary file; null before Open and after Commit or Discard.
    [[nodiscard]] QFile* File() const { return FFile.get(); }
    // Empties the temporary file, for a transfer that starts again from the first byte.
    [[nodiscard]] bool Restart();
    // Bytes written so far.
    [[nodiscard]] int64_t Size() const;
    // Closes the temporary file and gives it its final name, which aFinalPath receives; marks it
    // with the address it came from (and the referring page, when known). False (with ErrorText)
    // when it cannot be named; the partial file is then removed.
    [[nodiscard]] bool Commit(const QString& aOrigin, const QString& aReferrer, QString& aFinalPath);
    // The name Commit gives the file (a server's suggestion that came with the answer).
    void SetFileName(const QString& aFileName) { FFileName = aFileName; }
    [[nodiscard]] const QString& FileName() const { return FFileName; }
    // Closes and removes the temporary file.
    void Discard();
    [[nodiscard]] const QString& ErrorText() const { return FErrorText; }
    // The wished name with a suffix that no other download of the same name uses.
    [[nodiscard]] const QString& TemporaryPath() const { return FTemporaryPath; }

private:
    QString FDirectory;
    QString FFileName;
    QString FTemporaryPath;
    QString FErrorText;
    std::unique_ptr<QFile> FFile;
};
