#pragma once

#include <cstdint>

#include <QObject>
#include <QPoint>
#include <QPointer>

class QMimeData;
class QListView;
class QTreeWidget;
class TContactsManagerFrm;

// Mouse drags in the address book: the selected contact rows from the list, or a folder from the
// tree, dropped on a folder of the tree. Only drags that began in the same window are taken;
// what a drop may do and does is the window's. GUI thread.
class TContactsDragDrop : public QObject {
public:
    enum class TKind : uint8_t { Contacts, Folder };

    TContactsDragDrop(TContactsManagerFrm& aWindow, QListView& aList, QTreeWidget& aTree);

    // What a drag of this window carries: its kind and, for a folder, the folder's id.
    [[nodiscard]] QMimeData* NewDragData(TKind aKind, int32_t aFolderID) const;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    [[nodiscard]] bool ReadDragData(const QMimeData* aData, TKind& aKind, int32_t& aFolderID) const;
    // The folder under aPos of the tree's viewport; NoID for none.
    [[nodiscard]] int32_t FolderAt(const QPoint& aPos) const;
    void StartDrag(QWidget* aSource, TKind aKind, int32_t aFolderID);

    TContactsManagerFrm& FWindow;
    QPointer<QListView> FList;
    QPointer<QTreeWidget> FTree;
    QPoint FPressPos;
    int32_t FPressFolderID;
    bool FArmed = false;
};
