/*
 * Writes PDF attachments to temporary files for the desktop's viewer. WriteAttachmentForViewer
 * checks the kind first, then takes a new numbered folder from NewOpeningFolder and saves into it;
 * a step that fails yields an empty string. The openings share one temporary folder and one
 * counter for the whole process.
 */
#include "mail/viewer/AttachmentOpening.h"

#include <atomic>
#include <memory>

#include <QDir>
#include <QTemporaryDir>

#include "mail/viewer/AttachmentSaving.h"
#include "mail/viewer/MessageDisplay.h"

namespace {

// The run's folder of opened attachments, made on first use and removed at exit.
QTemporaryDir* OpenedAttachmentsFolder() {
    // The static is built once, on the first call. If the folder could not be made then, later
    // calls return nullptr too, without another try.
    static const std::unique_ptr<QTemporaryDir> folder =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/corvalune-attachments-XXXXXX"));
    return folder->isValid() ? folder.get() : nullptr;
}

[[nodiscard]] QString WithPDFExtension(const QString& aName) {
    return aName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? aName
                                                                       : aName + QStringLiteral(".pdf");
}

} // namespace

bool OpensInDesktopViewer(const TShownAttachment& aAttachment) {
    const bool calledPDF =
        aAttachment.ContentType.compare(QStringLiteral("application/pdf"), Qt::CaseInsensitive) == 0 ||
        aAttachment.Extension == QStringLiteral(".pdf");
    // The marker must be at the very start, so a PDF with other bytes before it is refused.
    return calledPDF && aAttachment.Part.FData.startsWith("%PDF-");
}

QString NewOpeningFolder() {
    QTemporaryDir* folder = OpenedAttachmentsFolder();
    if (folder == nullptr)
        return {};
    // A folder of its own for each opening: two files of one name both stay readable.
    static std::atomic<int> openings {0};
    // The first opening gets folder 1, the next 2; the atomic counter gives callers on different
    // threads different numbers.
    const QString target = folder->filePath(QString::number(++openings));
    return QDir().mkpath(target) ? target : QString();
}

QString WriteAttachmentForViewer(const TShownAttachment& aAttachment, const QString& aFallback) {
    if (!OpensInDesktopViewer(aAttachment))
        return {};
    const QString target = NewOpeningFolder();
    if (target.isEmpty())
        return {};
    const QString name = WithPDFExtension(aAttachment.Name);
    const QString fallback = WithPDFExtension(aFallback);
    // Built from the same arguments as the save below, so the path returned is that of the file
    // written.
    const QString path = AttachmentTargetPath(target, name, fallback);
    // The folder is new for this opening, so there is no earlier file to ask about and the
    // callback just agrees.
    const TSaveOutcome outcome = SaveAttachmentInto(target, name, fallback, aAttachment.Part.FData,
                                                    [](const QString& /*aPath*/) { return true; });
    return outcome == TSaveOutcome::Saved ? path : QString();
}
