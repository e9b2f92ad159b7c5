/*
 * Names an attachment and loads it from disk, keeping the type description in step with the name.
 */
#include "storage/messages/AttachmentItem.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

void TAttachmentItem::SetFileName(const QString& aFileName) {
    FFileName = aFileName;
    FDescription.clear();
    if (FileExtension().isEmpty())
        return;
    // By the name alone: the file may not exist here.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(aFileName, QMimeDatabase::MatchExtension);
    // An unknown extension yields the database's default type, whose generic comment would tell
    // the user nothing.
    if (!type.isDefault())
        FDescription = type.comment().left(80);
}

QString TAttachmentItem::FileExtension() const {
    // Only what follows the last dot counts: "a.tar.gz" gives ".gz".
    const QString suffix = QFileInfo(FFileName).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

bool TAttachmentItem::LoadFromFile(const QString& aFilePath) {
    QFile file(aFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Read into a local first, so that a read broken off halfway leaves FData and the name
    // untouched.
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    FData = std::move(data);
    SetFileName(QFileInfo(aFilePath).fileName());
    return true;
}
