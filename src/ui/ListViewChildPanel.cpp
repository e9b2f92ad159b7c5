/*
 * Keeps a message's attachments in FParts and shows one icon item per part. The two grow together
 * in AddAttachmentItem and are emptied together in Reset, so a row number is also an index into
 * FParts. The menu commands ask for a folder, then go through SaveAttachment or SaveAllAttachments
 * to WritePart, which gets its path from AttachmentTargetPath. CreateObjects must have run first:
 * without the list, parts are refused.
 */
#include "ui/ListViewChildPanel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeDatabase>

#include "core/text/TextHelpers.h"
#include "platform/base/SwallowedError.h"
#include "ui/DirectorySelector.h"
#include "ui/PanelEx.h"
#include "ui/UiLog.h"

TListViewChildPanel::TListViewChildPanel(QWidget* aParent) : TSimpleChildPanel(aParent) {}

void TListViewChildPanel::CreateObjects() {
    TSimpleChildPanel::CreateObjects();
    // Without a name label the list and its menu are not made either, so the other methods test
    // their pointers before use.
    if (NameLabel() == nullptr)
        return;
    FAttachmentsLV = new QListWidget(BackgroundPanel());
    FAttachmentsLV->setGeometry(ValueLeft(), 2, 300, LineHeight);
    FAttachmentsLV->setViewMode(QListView::IconMode);
    FAttachmentsLV->setFlow(QListView::LeftToRight);
    FAttachmentsLV->setIconSize(QSize(16, 16));
    FAttachmentsLV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FAttachmentsLV->setFocusPolicy(Qt::NoFocus);
    FAttachmentsLV->setContextMenuPolicy(Qt::CustomContextMenu);
    FAttachmentMenu = new QMenu(this);
    FSaveAttachmentMI = FAttachmentMenu->addAction(QString());
    FSaveAllAttachmentsMI = FAttachmentMenu->addAction(QString());
    QObject::connect(FAttachmentsLV, &QWidget::customContextMenuRequested, this, [this](const QPoint& aAt) {
        // A scroll area gives this position in viewport coordinates, so the viewport maps it, not
        // the list.
        FAttachmentMenu->popup(FAttachmentsLV->viewport()->mapToGlobal(aAt));
    });
    QObject::connect(FSaveAttachmentMI, &QAction::triggered, this, [this] {
        // The last selected item, searching from the end.
        for (int i = FAttachmentsLV->count() - 1; i >= 0; --i) {
            if (!FAttachmentsLV->item(i)->isSelected())
                continue;
            QString folder;
            if (ChooseFolder(folder))
                static_cast<void>(SaveAttachment(i, folder));
            return;
        }
    });
    QObject::connect(FSaveAllAttachmentsMI, &QAction::triggered, this, [this] {
        QString folder;
        if (!FParts.empty() && ChooseFolder(folder))
            static_cast<void>(SaveAllAttachments(folder));
    });
}

void TListViewChildPanel::SetSaveAttCaption(const QString& aValue) {
    if (FSaveAttachmentMI)
        FSaveAttachmentMI->setText(aValue);
}

void TListViewChildPanel::SetSaveAllAttCaption(const QString& aValue) {
    if (FSaveAllAttachmentsMI)
        FSaveAllAttachmentsMI->setText(aValue);
}

bool TListViewChildPanel::AddAttachmentItem(TAttachment aPart, const QString& aFileExt) {
    if (!FAttachmentsLV || !aPart.ContentID.isEmpty())
        return false;
    // The type is looked up by name alone, without opening a file: ".pdf" becomes "pdf", then
    // "a.pdf".
    QString extension = aFileExt;
    if (extension.startsWith(u'.'))
        extension.remove(0, 1);
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("a.") + extension, QMimeDatabase::MatchExtension);
    // Giving the list as parent appends the item. The file name must be read here, before aPart is
    // moved from.
    auto* item =
        new QListWidgetItem(QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName())),
                            aPart.FileName, FAttachmentsLV);
    // Taken before push_back, so it is the index the part is about to get: 0 for the first.
    item->setData(Qt::UserRole, int(FParts.size()));
    FParts.push_back(std::move(aPart));
    return true;
}

QString TListViewChildPanel::AttachmentTargetPath(const QString& aFolder, const QString& aPartFileName) {
    if (aFolder.isEmpty())
        return {};
    // Either separator ends a folder in a name written on another system.
    QString name = aPartFileName;
    // Once both separators are the same, only the text after the last one is kept: "..\docs\a.txt"
    // becomes "../docs/a.txt", then "a.txt".
    name.replace(u'\\', u'/');
    name = name.section(u'/', -1).trimmed();
    name = SanitizeFileName(name);
    if (name.isEmpty())
        return {};
    return UniqueFileName(QDir(aFolder).filePath(name));
}

bool TListViewChildPanel::WritePart(const TAttachment& aPart, const QString& aFolder, QStringList& aWritten) {
    const QString target = AttachmentTargetPath(aFolder, aPart.FileName);
    if (target.isEmpty())
        return false;
    // NewOnly: a file that appeared since the name was chosen is not replaced either.
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // A short count or -1 means the write failed. The partial file is deleted and its path does
    // not enter aWritten.
    if (file.write(aPart.Data) != aPart.Data.size()) {
        file.remove();
        return false;
    }
    aWritten.append(target);
    return true;
}

QStringList TListViewChildPanel::SaveAttachment(int aIndex, const QString& aFolder) const {
    QStringList written;
    if (aIndex >= 0 && aIndex < int(FParts.size()))
        static_cast<void>(WritePart(FParts[size_t(aIndex)], aFolder, written));
    return written;
}

QStringList TListViewChildPanel::SaveAllAttachments(const QString& aFolder) const {
    QStringList written;
    // Each file is on disk before the next name is chosen, so of two parts called "a.txt" the
    // later one gets the name first and the earlier one is numbered. A failed part does not stop
    // the rest.
    for (auto it = FParts.rbegin(); it != FParts.rend(); ++it)
        static_cast<void>(WritePart(*it, aFolder, written));
    return written;
}

// aFolder is set only after the dialog is accepted. The choice is not stored in FDownloadsDir, so
// the next dialog is given the same starting folder.
bool TListViewChildPanel::ChooseFolder(QString& aFolder) const {
    TDirectorySelector selector(const_cast<TListViewChildPanel*>(this));
    selector.SetInitialDir(FDownloadsDir);
    selector.SetCaption(FDownloadsCaption);
    if (!selector.Execute())
        return false;
    aFolder = selector.SelectedDir();
    return !aFolder.isEmpty();
}

void TListViewChildPanel::Reset() {
    if (FAttachmentsLV)
        FAttachmentsLV->clear();
    FParts.clear();
}

void TListViewChildPanel::resizeEvent(QResizeEvent* aEvent) {
    TSimpleChildPanel::resizeEvent(aEvent);
    // The list keeps its corner and fills the rest: a panel width of 400 with the list at x 100
    // gives 298. max stops a small panel from producing a negative size.
    if (FAttachmentsLV)
        FAttachmentsLV->setGeometry(FAttachmentsLV->x(), FAttachmentsLV->y(),
                                    std::max(0, width() - FAttachmentsLV->x() - 2),
                                    std::max(0, height() - FAttachmentsLV->y()));
}
