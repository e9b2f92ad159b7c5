#pragma once

#include <QByteArray>
#include <QString>

// One attachment of a message being composed or shown: its bytes, its file name (without a
// folder), a description of its file type, its MIME type and, for a picture the HTML text shows,
// its Content-ID.
class TAttachmentItem {
public:
    // Also sets the description from the name's extension.
    void SetFileName(const QString& aFileName);
    [[nodiscard]] const QString& FileName() const { return FFileName; }
    // The type of the file's extension as the MIME database names it; empty without one.
    [[nodiscard]] const QString& Description() const { return FDescription; }
    // The extension with its dot; empty without one.
    [[nodiscard]] QString FileExtension() const;
    // Takes the whole file and its name; false (the item unchanged) when it cannot be read.
    [[nodiscard]] bool LoadFromFile(const QString& aFilePath);

    bool operator==(const TAttachmentItem&) const = default;

    QByteArray FData;
    // Empty leaves the choice to the message writer.
    QString FContentType;
    // Without angle brackets; empty for an ordinary attachment.
    QString FContentID;

private:
    QString FFileName;
    QString FDescription;
};
