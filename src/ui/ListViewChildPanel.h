#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QMenu>
#include <QListWidget>
#include <QAction>

#include "ui/SimpleChildPanel.h"

// A labelled row listing a message's attachments, with commands to save the selected one or all of
// them into a folder the user picks. Names come from the message, so only their sanitised base
// name reaches the file system, and a file already there is never replaced: the saved copy takes
// the next free "name (n).ext".
class TListViewChildPanel : public TSimpleChildPanel {
    Q_OBJECT

public:
    struct TAttachment {
        QString ContentID;
        QString FileName;
        QByteArray Data;
    };

    explicit TListViewChildPanel(QWidget* aParent = nullptr);

    [[nodiscard]] const QString& DownloadsDir() const { return FDownloadsDir; }
    void SetDownloadsDir(const QString& aValue) { FDownloadsDir = aValue; }
    [[nodiscard]] const QString& DownloadsCaption() const { return FDownloadsCaption; }
    void SetDownloadsCaption(const QString& aValue) { FDownloadsCaption = aValue; }
    void SetSaveAttCaption(const QString& aValue);
    void SetSaveAllAttCaption(const QString& aValue);

    // Parts referenced inline by a content id are not listed; false for them.
    bool AddAttachmentItem(TAttachment aPart, const QString& aFileExt);
    [[nodiscard]] int AttachmentCount() const { return int(FParts.size()); }

    // Writes one listed part, or every part (the last first), into aFolder; the paths written.
    [[nodiscard]] QStringList SaveAttachment(int aIndex, const QString& aFolder) const;
    [[nodiscard]] QStringList SaveAllAttachments(const QString& aFolder) const;
    // Where a part named aPartFileName is saved in aFolder: its sanitised base name, numbered when
    // a file of that name exists; empty when nothing safe is left of the name.
    [[nodiscard]] static QString AttachmentTargetPath(const QString& aFolder, const QString& aPartFileName);

    void Reset() override;

    [[nodiscard]] QListWidget* ListView() const { return FAttachmentsLV; }

protected:
    void CreateObjects() override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    [[nodiscard]] static bool WritePart(const TAttachment& aPart, const QString& aFolder,
                                        QStringList& aWritten);
    [[nodiscard]] bool ChooseFolder(QString& aFolder) const;

    QPointer<QListWidget> FAttachmentsLV;
    QPointer<QMenu> FAttachmentMenu;
    QPointer<QAction> FSaveAttachmentMI;
    QPointer<QAction> FSaveAllAttachmentsMI;
    std::vector<TAttachment> FParts;
    QString FDownloadsDir;
    QString FDownloadsCaption;
};
