#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <QIcon>
#include <QTreeWidget>

#include "storage/messages/MailAccount.h"

// The mail tab's accounts with their folders: every account a top node, its folders below it as the
// store keeps them (an IMAP account's mailboxes under its "Remote folders" node). Each node carries
// the store id of its account or folder and its kind, which is also its picture. Beside a node the
// tree shows what its owner counts (unread messages, a check's progress). It takes drops of the
// message list's rows and of its own folders, each as far as its owner allows. GUI thread.
class TMailFolderTree : public QTreeWidget {
    Q_OBJECT

public:
    // The node kinds, each the index of its picture.
    enum TKind : int32_t {
        UserFolder = 0,
        Trash = 1,
        Inbox = 2,
        Draft = 3,
        Sent = 4,
        Account = 5,
        RemoteFolders = 6,
        Template = 7,
        Archive = 8,
    };
    static constexpr int KindCount = 9;
    // The drag formats: the list's selected rows, a folder of this tree.
    static constexpr const char* MessagesMime = "application/x-corvalune-mail-messages";
    static constexpr const char* FolderMime = "application/x-corvalune-mail-folder";

    explicit TMailFolderTree(QWidget* aParent = nullptr);

    void SetImages(const std::array<QIcon, KindCount>& aImages);
    // Builds the nodes anew and selects the node of the account selected before (the first
    // account when it is gone). False without accounts.
    bool Rebuild(const std::vector<TMailAccount>& aAccounts, const std::vector<TEmailFolder>& aFolders);
    // The special folders' captions again, in the interface's language.
    void UpdateCaptions();

    [[nodiscard]] static int32_t KindOf(const QTreeWidgetItem* aNode);
    [[nodiscard]] static int32_t IdOf(const QTreeWidgetItem* aNode);
    [[nodiscard]] static int32_t LevelOf(const QTreeWidgetItem* aNode);
    [[nodiscard]] static QTreeWidgetItem* AccountNodeOf(QTreeWidgetItem* aNode);
    // Any folder below an account, remote folders node included.
    [[nodiscard]] static bool IsFolderNode(const QTreeWidgetItem* aNode);
    [[nodiscard]] static bool IsUserFolder(const QTreeWidgetItem* aNode);
    // The node is the special folder of aKind at the account's top level.
    [[nodiscard]] static bool IsSpecial(const QTreeWidgetItem* aNode, TKind aKind);
    // One of the node's ancestors is the special folder of aKind.
    [[nodiscard]] static bool LiesUnder(const QTreeWidgetItem* aNode, TKind aKind);

    [[nodiscard]] QTreeWidgetItem* SelectedNode() const;
    // The account of the selected node; -1 without one.
    [[nodiscard]] int32_t SelectedAccountID() const;
    // The first node of that kind and id, depth first; nullptr for none.
    [[nodiscard]] QTreeWidgetItem* FindNode(int32_t aId, bool aAccount) const;

    // Where the connect button of a remote folders node is drawn; empty for other nodes.
    [[nodiscard]] QRect ConnectButtonRect(const QTreeWidgetItem* aNode) const;
    void SetConnectGlyph(const QIcon& aGlyph) { FConnectGlyph = aGlyph; }
    [[nodiscard]] const QIcon& ConnectGlyph() const { return FConnectGlyph; }

    // Whether the account of a remote folders node is connected (its button drawn pressed).
    std::function<bool(const QTreeWidgetItem* aNode)> Connected;
    // A click on the connect button of that remote folders node.
    std::function<void(QTreeWidgetItem* aNode)> OnConnectClick;
    // The text drawn beside a node; empty for none.
    std::function<QString(const QTreeWidgetItem* aNode)> CounterText;
    // Whether the drag aMime may end on aTarget.
    std::function<bool(const QMimeData* aMime, QTreeWidgetItem* aTarget)> CanDropOn;
    // A drop that CanDropOn allowed.
    std::function<void(const QMimeData* aMime, QTreeWidgetItem* aTarget)> OnDrop;

Q_SIGNALS:
    // The user gave a node a new caption in place.
    void CaptionEdited(QTreeWidgetItem* aNode);

protected:
    void commitData(QWidget* aEditor) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void startDrag(Qt::DropActions aSupportedActions) override;
    void dragEnterEvent(QDragEnterEvent* aEvent) override;
    void dragMoveEvent(QDragMoveEvent* aEvent) override;
    void dropEvent(QDropEvent* aEvent) override;

private:
    void AddFolderNodes(QTreeWidgetItem* aParent, int32_t aParentID, bool aIMAP,
                        const std::vector<TEmailFolder>& aFolders);
    [[nodiscard]] QTreeWidgetItem* AddNode(QTreeWidgetItem* aParent, const QString& aCaption, int32_t aId,
                                           TKind aKind);

    std::array<QIcon, KindCount> FImages;
    QIcon FConnectGlyph;
};

// The caption of an account's node: its name and address.
[[nodiscard]] QString AccountCaption(const TEmailConfig& aAccount);
