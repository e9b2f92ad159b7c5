/*
 * Writes a viewer's bytes to a file the user picks and reports how that went. AskAndSave obtains
 * the path and passes it to SaveTo, which settles the overwrite question, calls SaveViewerBytes
 * and shows a failure. SaveViewerBytes opens no window, so it can be used without a user at hand.
 */
#include "viewers/ViewerFileSave.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

#include "core/text/Compression.h"
#include "i18n/TranslationsEx.h"
#include "viewers/ViewerLog.h"

namespace {

// Indexes passed to GetItem; they must match the entries of the translation table.
enum Text : int32_t {
    TextSavingFile = 398,
    TextFileExists = 399,
    TextReplaceIt = 400,
    TextAllFiles = 580,
    TextSave = 1164,
};

QString Tr(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

} // namespace

TViewerSaveResult SaveViewerBytes(const QString& aFileName, const QByteArray& aBytes,
                                  const QString& aOrigin) {
    QSaveFile file(aFileName);
    // The order matters: the target stays untouched until commit puts the temporary file in its
    // place. When any step fails, the short circuit skips the rest and QSaveFile discards the
    // temporary file on destruction. A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(aBytes) != aBytes.size() || !file.commit()) {
        qCWarning(lcViewers).noquote() << "could not save" << aFileName << ":" << file.errorString();
        return {.Saved = false, .Error = file.errorString()};
    }
    // Marked only after commit, when the new file bears its final name. The outcome changes only
    // the log text.
    if (MarkDownloadedFile(aFileName, aOrigin))
        qCDebug(lcViewers).noquote() << "saved" << aFileName << "marked as from" << aOrigin;
    else
        qCDebug(lcViewers).noquote() << "saved" << aFileName << "without the origin mark";
    return {.Saved = true, .Error = {}};
}

void TViewerSaveAction::AskAndSave(QWidget* aParent, const QString& aFolder, const QString& aFileName,
                                   const QByteArray& aBytes, const QString& aOrigin) {
    const QString proposed = aFolder.isEmpty() ? aFileName : QDir(aFolder).filePath(aFileName);
    // The dialog's own overwrite question is switched off because SaveTo asks it; otherwise the
    // user would be asked twice.
    const QString path = QFileDialog::getSaveFileName(aParent, Tr(TextSave), proposed,
                                                      Tr(TextAllFiles) + QStringLiteral(" (*)"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    // An empty path means the dialog was cancelled. The result can be dropped, as SaveTo has
    // already told the user of a failure.
    if (!path.isEmpty())
        static_cast<void>(SaveTo(aParent, path, aBytes, aOrigin));
}

TViewerSaveResult TViewerSaveAction::SaveTo(QWidget* aParent, const QString& aFileName,
                                            const QByteArray& aBytes, const QString& aOrigin) {
    if (QFileInfo::exists(aFileName)) {
        // No is the default button, so pressing Enter keeps the existing file.
        const bool replace =
            FReplaceQuestion
                ? FReplaceQuestion(aFileName)
                : QMessageBox::question(aParent, Tr(TextSavingFile),
                                        Tr(TextFileExists) + QStringLiteral("\r\n\r\n") + Tr(TextReplaceIt),
                                        QMessageBox::Yes | QMessageBox::No,
                                        QMessageBox::No) == QMessageBox::Yes;
        // The empty result has Saved false and no Error, which tells a refusal from a failed
        // write; no failure is reported for it.
        if (!replace)
            return {};
    }
    TViewerSaveResult result = SaveViewerBytes(aFileName, aBytes, aOrigin);
    if (result.Saved)
        return result;
    if (FFailureReport) {
        FFailureReport(aFileName, result.Error);
    } else {
        // Built as an object instead of through the static call so that it can carry an object
        // name. exec waits until the user closes it.
        QMessageBox box(
            QMessageBox::Warning, Tr(TextSavingFile),
            QStringLiteral("The file could not be saved.\n\n%1\n\n%2").arg(aFileName, result.Error),
            QMessageBox::Ok, aParent);
        box.setObjectName(QStringLiteral("ViewerSaveFailure"));
        box.exec();
    }
    return result;
}
