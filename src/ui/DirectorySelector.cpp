#include "ui/DirectorySelector.h"

#include <QFileDialog>
#include <QPointer>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

bool TDirectorySelector::Execute() {
    QPointer<QFileDialog> dialog = new QFileDialog(FOwner, FCaption, FInitialDir);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    const bool chosen = dialog->exec() == QDialog::Accepted && dialog != nullptr;
    const QString selected = chosen ? dialog->selectedFiles().value(0) : QString();
    delete dialog.data();
    if (selected.isEmpty())
        return false;
    FSelectedDir = selected;
    return true;
}
