#include "shell/SaveFailureNotice.h"

#include <QDir>
#include <QFile>
#include <QString>

#include "platform/gui/GuiHelpers.h"

namespace {

// Why the file cannot be written, as the system says it; empty when it can be now. Opening it to
// append changes nothing in a file that exists, and a file made only to ask goes again.
QString WriteFailure(const QString& aFileName) {
    QFile file(aFileName);
    const bool existed = file.exists();
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.close();
        if (!existed)
            static_cast<void>(file.remove());
        return {};
    }
    return file.errorString();
}

} // namespace

void TellSaveFailed(QWidget* aOwner, const QString& aCaption, const QString& aFileName) {
    const QString reason = WriteFailure(aFileName);
    const QString file = QDir::toNativeSeparators(aFileName);
    ShowErrorMessageBox(aOwner, aCaption, reason.isEmpty() ? file : file + QStringLiteral("\n\n") + reason);
}
