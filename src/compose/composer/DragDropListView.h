#pragma once

#include <QListWidget>
#include <QStringList>

// A list that takes files dropped on it from the desktop while AcceptFileDrop holds: every dropped
// local path that names an existing file (not a folder), whatever its length, reaches FileDropped,
// in the order dropped. What becomes of a file is the owner's business.
class TDragDropListView : public QListWidget {
    Q_OBJECT

public:
    explicit TDragDropListView(QWidget* aParent = nullptr);

    [[nodiscard]] bool AcceptFileDrop() const { return FAcceptFileDrop; }
    void SetAcceptFileDrop(bool aValue);

    // The existing files among dropped addresses, in order.
    [[nodiscard]] static QStringList DroppedFiles(const QMimeData* aData);

Q_SIGNALS:
    void FileDropped(const QString& aFilePath);

protected:
    void dragEnterEvent(QDragEnterEvent* aEvent) override;
    void dragMoveEvent(QDragMoveEvent* aEvent) override;
    void dropEvent(QDropEvent* aEvent) override;
    [[nodiscard]] QStringList mimeTypes() const override;
    [[nodiscard]] Qt::DropActions supportedDropActions() const override;

private:
    bool FAcceptFileDrop = false;
};
