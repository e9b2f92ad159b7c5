#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

enum class TSaveOutcome { Saved, Declined, Failed };

// Writes an attachment's bytes into aFolder under its safe name (AttachmentFileName.h); aFallback,
// made safe too, when the message names it with nothing usable. An existing file is replaced only
// when aConfirmReplace, asked with its path, says yes. The file appears whole or not at all: the
// bytes go to a temporary file that then takes the name.
[[nodiscard]] TSaveOutcome
SaveAttachmentInto(const QString& aFolder, const QString& aName, const QString& aFallback,
                   const QByteArray& aBytes,
                   const std::function<bool(const QString& aPath)>& aConfirmReplace);

// The folder a save dialog starts in: aFolder when it exists, else its nearest existing parent (a
// dialog started in a missing folder cannot choose it), else the home folder.
[[nodiscard]] QString ExistingFolderFor(const QString& aFolder);

// The path SaveAttachmentInto writes to; empty when neither name is usable.
[[nodiscard]] QString AttachmentTargetPath(const QString& aFolder, const QString& aName,
                                           const QString& aFallback);
