/*
 * Shows accounts and their folders as a tree, built by Rebuild from flat lists in which each
 * folder names its parent. AddNode stores an id and a kind on every node, and the static helpers
 * answer questions about a node from these two and its depth alone. The tree changes no stored
 * data: counters, connection state and drop permission are asked of the owner through callbacks,
 * while clicks, drops and renames are reported to it. Rebuild deletes all nodes, so node pointers
 * must not be kept across it.
 */
#include "mail/tab/MailFolderTree.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include "i18n/TranslationsEx.h"

namespace {

// Both values lie in column 0 of each node; KindOf and IdOf read them back.
constexpr int IdRole = Qt::UserRole;
constexpr int KindRole = Qt::UserRole + 1;
constexpr int ItemHeight = 20;
constexpr int CounterGap = 9;

// Store folder types.
constexpr int32_t FolderOrdinary = 0;
// The types with a case in AddFolderNodes get a node. The root type has none: its folder only
// serves as the starting point below an account.
constexpr int32_t FolderInbox = 1;
constexpr int32_t FolderSent = 2;
constexpr int32_t FolderDraft = 3;
constexpr int32_t FolderTemplate = 4;
constexpr int32_t FolderTrash = 5;
constexpr int32_t FolderRoot = 7;
constexpr int32_t FolderArchive = 8;

[[nodiscard]] QString Text(int32_t aNumber) {
    return GlobalTranslations().GetItem(aNumber);
}

// The caption text of each special kind; 0 for the kinds that keep their own names.
[[nodiscard]] int32_t CaptionNumber(int32_t aKind) {
    switch (aKind) {
    case TMailFolderTree::Trash:
        return 472;
    case TMailFolderTree::Inbox:
        return 475;
    case TMailFolderTree::Draft:
        return 474;
    case TMailFolderTree::Sent:
        return 473;
    case TMailFolderTree::RemoteFolders:
        return 479;
    case TMailFolderTree::Template:
        return 476;
    case TMailFolderTree::Archive:
        return 1136;
    default:
        return 0;
    }
}

// Draws the owner's counter in bold right of a node's caption.
class TCounterDelegate final : public QStyledItemDelegate {
public:
    explicit TCounterDelegate(TMailFolderTree& aTree) : QStyledItemDelegate(&aTree), FTree(aTree) {}

    // The base class draws the row first, and the extras go on top. A node with a connect button
    // gets no counter. The owner's callbacks are asked on each paint, so a changed count or
    // connection shows only once the tree is repainted.
    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        QStyledItemDelegate::paint(aPainter, aOption, aIndex);
        const QTreeWidgetItem* node = FTree.itemFromIndex(aIndex);
        if (node == nullptr)
            return;
        if (const QRect button = FTree.ConnectButtonRect(node); !button.isEmpty()) {
            QStyleOptionButton frame;
            frame.rect = button;
            frame.state =
                QStyle::State_Enabled |
                (FTree.Connected && FTree.Connected(node) ? QStyle::State_Sunken : QStyle::State_Raised);
            FTree.style()->drawControl(QStyle::CE_PushButtonBevel, &frame, aPainter, &FTree);
            // The glyph keeps 3 pixels from each edge: a button of 19 by 19 leaves it 13 by 13.
            FTree.ConnectGlyph().paint(aPainter, button.adjusted(3, 3, -3, -3));
            return;
        }
        if (!FTree.CounterText)
            return;
        const QString counter = FTree.CounterText(node);
        if (counter.isEmpty())
            return;
        QStyleOptionViewItem option = aOption;
        // Fills in the node's text, icon and font; without them the style could not tell where the
        // caption starts.
        initStyleOption(&option, aIndex);
        const QRect textRect =
            FTree.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
        const int captionEnd = textRect.left() + option.fontMetrics.horizontalAdvance(option.text);
        QFont bold = option.font;
        bold.setBold(true);
        aPainter->save();
        // The counter's box is a fixed 200 pixels wide and may reach past the row, so drawing is
        // clipped to the row.
        aPainter->setClipRect(option.rect);
        aPainter->setFont(bold);
        aPainter->setPen(option.palette.color(QPalette::Text));
        // A caption ending at x = 120 puts the counter at 129.
        aPainter->drawText(QRect(captionEnd + CounterGap, option.rect.top(), 200, option.rect.height()),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, counter);
        aPainter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override {
        QSize size = QStyledItemDelegate::sizeHint(aOption, aIndex);
        // The height is a minimum: a style or font that needs more than 20 pixels still gets it.
        size.setHeight(std::max(size.height(), ItemHeight));
        return size;
    }

private:
    TMailFolderTree& FTree;
};

} // namespace

// Name "Work" with address "a" gives "Work (a)"; if one of them is empty the other stands alone,
// without brackets.
QString AccountCaption(const TEmailConfig& aAccount) {
    if (aAccount.Address.isEmpty())
        return aAccount.Name;
    if (aAccount.Name.isEmpty())
        return aAccount.Address;
    return aAccount.Name + QStringLiteral(" (") + aAccount.Address + QLatin1Char(')');
}

TMailFolderTree::TMailFolderTree(QWidget* aParent) : QTreeWidget(aParent) {
    setObjectName(QStringLiteral("AccountsTV"));
    setHeaderHidden(true);
    setColumnCount(1);
    setFrameShape(QFrame::NoFrame);
    // The view does not take ownership of a delegate; the delegate's constructor makes the tree
    // its parent, which deletes it.
    setItemDelegate(new TCounterDelegate(*this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts only with the platform's edit key, and only on nodes AddNode made editable,
    // so a click or double click never opens an editor.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

// Keeps the pictures for nodes added later and also updates those already there, so it may be
// called before or after Rebuild.
void TMailFolderTree::SetImages(const std::array<QIcon, KindCount>& aImages) {
    FImages = aImages;
    QTreeWidgetItemIterator it(this);
    for (; *it != nullptr; ++it)
        (*it)->setIcon(0, FImages[static_cast<size_t>(KindOf(*it))]);
}

QTreeWidgetItem* TMailFolderTree::AddNode(QTreeWidgetItem* aParent, const QString& aCaption, int32_t aId,
                                          TKind aKind) {
    auto* node = aParent != nullptr ? new QTreeWidgetItem(aParent) : new QTreeWidgetItem(this);
    node->setText(0, aCaption);
    node->setData(0, IdRole, aId);
    node->setData(0, KindRole, static_cast<int32_t>(aKind));
    node->setIcon(0, FImages[static_cast<size_t>(aKind)]);
    // Every node is open to drops here, because the real decision is made by CanDropOn during the
    // drag. Only user folders can be dragged or renamed.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (aKind == UserFolder)
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsEditable;
    node->setFlags(flags);
    return node;
}

bool TMailFolderTree::Rebuild(const std::vector<TMailAccount>& aAccounts,
                              const std::vector<TEmailFolder>& aFolders) {
    // Has to be read before clear() deletes the nodes. Only the account is remembered: a selected
    // folder gives way to its account's node.
    const int32_t selectedAccount = SelectedAccountID();
    // Keeps selection signals from firing during the rebuild and for the final selection too, so
    // the caller must refresh whatever depends on the selection itself.
    const QSignalBlocker blocker(this);
    setUpdatesEnabled(false);
    clear();
    for (const TMailAccount& account : aAccounts) {
        QTreeWidgetItem* node = AddNode(nullptr, AccountCaption(account.Config), account.Config.ID, Account);
        // An account without a root folder in the list stays a bare node.
        const auto root = std::find_if(aFolders.begin(), aFolders.end(), [&](const TEmailFolder& aFolder) {
            return aFolder.accountid == account.Config.ID && aFolder.FldrType == FolderRoot;
        });
        if (root != aFolders.end())
            AddFolderNodes(node, root->id, account.Config.Incoming.acctype == TEmailConfig::AccountIMAP,
                           aFolders);
    }
    expandAll();
    QTreeWidgetItem* selected = FindNode(selectedAccount, true);
    // Reached when the account is gone or nothing was selected (-1). In an empty tree topLevelItem
    // gives nullptr and nothing is selected.
    if (selected == nullptr)
        selected = topLevelItem(0);
    if (selected != nullptr) {
        setCurrentItem(selected);
        scrollToItem(selected);
    }
    setUpdatesEnabled(true);
    // Also false when there are accounts but no folders at all, although the account nodes are
    // then shown.
    return !aAccounts.empty() && !aFolders.empty();
}

// Adds the folders whose parent is aParentID, in list order, then calls itself for each node made.
// Only ids are compared, not accounts, so folder ids must be unique across all accounts. The whole
// list is scanned once per node.
void TMailFolderTree::AddFolderNodes(QTreeWidgetItem* aParent, int32_t aParentID, bool aIMAP,
                                     const std::vector<TEmailFolder>& aFolders) {
    for (const TEmailFolder& folder : aFolders) {
        // A folder that names itself as parent would otherwise recurse without end.
        if (folder.parentid != aParentID || folder.id == aParentID)
            continue;
        QTreeWidgetItem* node = nullptr;
        switch (folder.FldrType) {
        case FolderOrdinary:
            // On IMAP an ordinary folder called "INBOX", in any letter case, gets the Inbox kind
            // and picture but keeps its own name. As Inbox it can be neither dragged nor renamed.
            node = AddNode(aParent, folder.name, folder.id,
                           aIMAP && folder.name.compare(QStringLiteral("INBOX"), Qt::CaseInsensitive) == 0
                               ? Inbox
                               : UserFolder);
            break;
        case FolderInbox:
            // For IMAP the store's inbox folder serves as the parent of the mailboxes; for other
            // accounts it is the inbox itself.
            node = aIMAP ? AddNode(aParent, Text(479), folder.id, RemoteFolders)
                         : AddNode(aParent, Text(475), folder.id, Inbox);
            break;
        case FolderSent:
            node = AddNode(aParent, Text(473), folder.id, Sent);
            break;
        case FolderDraft:
            node = AddNode(aParent, Text(474), folder.id, Draft);
            break;
        case FolderTemplate:
            node = AddNode(aParent, Text(476), folder.id, Template);
            break;
        case FolderTrash:
            node = AddNode(aParent, Text(472), folder.id, Trash);
            break;
        case FolderArchive:
            node = AddNode(aParent, Text(1136), folder.id, Archive);
            break;
        // A type without a case gets no node, and the folders below it are then not visited
        // either.
        default:
            break;
        }
        if (node != nullptr)
            AddFolderNodes(node, folder.id, aIMAP, aFolders);
    }
}

void TMailFolderTree::UpdateCaptions() {
    // setText would otherwise emit itemChanged for each node.
    const QSignalBlocker blocker(this);
    QTreeWidgetItemIterator it(this);
    for (; *it != nullptr; ++it) {
        const int32_t kind = KindOf(*it);
        // A mailbox named INBOX keeps its own name.
        if (LevelOf(*it) == 1 || kind == RemoteFolders)
            if (const int32_t number = CaptionNumber(kind); number != 0)
                (*it)->setText(0, Text(number));
    }
}

// nullptr gives -1, which matches no kind, so callers may pass a missing node.
int32_t TMailFolderTree::KindOf(const QTreeWidgetItem* aNode) {
    return aNode != nullptr ? aNode->data(0, KindRole).toInt() : -1;
}

int32_t TMailFolderTree::IdOf(const QTreeWidgetItem* aNode) {
    return aNode != nullptr ? aNode->data(0, IdRole).toInt() : 0;
}

// An account is at level 0 and a folder directly below it at level 1. nullptr also gives 0, hence
// the separate null checks in the callers.
int32_t TMailFolderTree::LevelOf(const QTreeWidgetItem* aNode) {
    int32_t level = 0;
    for (const QTreeWidgetItem* parent = aNode != nullptr ? aNode->parent() : nullptr; parent != nullptr;
         parent = parent->parent())
        ++level;
    return level;
}

// Starts with the node itself, so an account node yields itself.
QTreeWidgetItem* TMailFolderTree::AccountNodeOf(QTreeWidgetItem* aNode) {
    for (QTreeWidgetItem* node = aNode; node != nullptr; node = node->parent())
        if (KindOf(node) == Account)
            return node;
    return nullptr;
}

bool TMailFolderTree::IsFolderNode(const QTreeWidgetItem* aNode) {
    const int32_t kind = KindOf(aNode);
    return aNode != nullptr && LevelOf(aNode) > 0 && kind >= 0 && kind < KindCount && kind != Account;
}

bool TMailFolderTree::IsUserFolder(const QTreeWidgetItem* aNode) {
    return aNode != nullptr && LevelOf(aNode) > 0 && KindOf(aNode) == UserFolder;
}

// The level test matters for IMAP: a mailbox "INBOX" below the remote folders node has the Inbox
// kind at level 2 and is not the special inbox.
bool TMailFolderTree::IsSpecial(const QTreeWidgetItem* aNode, TKind aKind) {
    return aNode != nullptr && LevelOf(aNode) == 1 && KindOf(aNode) == aKind;
}

// Looks at ancestors only: a folder two levels below the archive counts, the archive node itself
// does not.
bool TMailFolderTree::LiesUnder(const QTreeWidgetItem* aNode, TKind aKind) {
    for (const QTreeWidgetItem* parent = aNode != nullptr ? aNode->parent() : nullptr; parent != nullptr;
         parent = parent->parent())
        if (IsSpecial(parent, aKind))
            return true;
    return false;
}

QTreeWidgetItem* TMailFolderTree::SelectedNode() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

int32_t TMailFolderTree::SelectedAccountID() const {
    const QTreeWidgetItem* account = AccountNodeOf(SelectedNode());
    return account != nullptr ? IdOf(account) : -1;
}

QTreeWidgetItem* TMailFolderTree::FindNode(int32_t aId, bool aAccount) const {
    QTreeWidgetItemIterator it(const_cast<TMailFolderTree*>(this));
    // Account and folder ids may coincide, so the flag is part of the key: account 3 and folder 3
    // are different nodes.
    for (; *it != nullptr; ++it)
        if (IdOf(*it) == aId && (KindOf(*it) == Account) == aAccount)
            return *it;
    return nullptr;
}

void TMailFolderTree::commitData(QWidget* aEditor) {
    // The base class writes the editor's text into the node first, so a receiver of CaptionEdited
    // reads the new caption from it. The signal also comes when the text was left unchanged.
    QTreeWidget::commitData(aEditor);
    if (QTreeWidgetItem* node = currentItem())
        Q_EMIT CaptionEdited(node);
}

// Serves both the painting and the click test, so the button reacts exactly where it is drawn. The
// result is in viewport coordinates.
QRect TMailFolderTree::ConnectButtonRect(const QTreeWidgetItem* aNode) const {
    if (KindOf(aNode) != RemoteFolders)
        return {};
    const QModelIndex index = indexFromItem(aNode);
    const QRect row = visualRect(index);
    // The row has no rectangle while it is not shown, for example below a collapsed node.
    if (row.isEmpty())
        return {};
    // Where the style draws the caption: a style sheet's padding moves it from the icon.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = row;
    option.text = aNode->text(0);
    option.icon = aNode->icon(0);
    // The style reserves room for text and icon only when these flags are set; without them the
    // caption's position would come out wrong.
    option.features |= QStyleOptionViewItem::HasDisplay;
    if (!option.icon.isNull())
        option.features |= QStyleOptionViewItem::HasDecoration;
    const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
    const int captionEnd = text.left() + fontMetrics().horizontalAdvance(aNode->text(0));
    const int side = row.height() - 1;
    // With a row 20 pixels high and a caption ending at x = 120, the button starts at 124 and is
    // 19 pixels square.
    return {captionEnd + 4, row.top(), side, side};
}

void TMailFolderTree::mousePressEvent(QMouseEvent* aEvent) {
    if (aEvent->button() == Qt::LeftButton) {
        const QPoint point = aEvent->position().toPoint();
        // The button lies right of its node's caption, where the row ends for the view.
        for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it)
            if (ConnectButtonRect(*it).contains(point)) {
                if (OnConnectClick)
                    OnConnectClick(*it);
                // The base class is skipped, so a press on the button neither selects the node nor
                // starts a drag. This holds even if OnConnectClick is not set.
                aEvent->accept();
                return;
            }
    }
    QTreeWidget::mousePressEvent(aEvent);
}

// Replaces the base version, which would pack the item's own data and remove the row after a move.
// Here only the folder's id travels, as decimal text: folder 42 becomes "42". Moving the folder is
// left to the receiver of the drop.
void TMailFolderTree::startDrag(Qt::DropActions /*aSupportedActions*/) {
    QTreeWidgetItem* node = SelectedNode();
    if (!IsUserFolder(node))
        return;
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(FolderMime), QByteArray::number(IdOf(node)));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    // Blocks until the drag ends, and a drop on this tree runs OnDrop meanwhile, so node may be
    // gone afterwards and must not be used. The drag owns the mime data, and Qt deletes the drag.
    drag->exec(Qt::MoveAction);
}

// Checks the format only, as the target is not settled yet. Without acceptance here Qt would send
// no move events for this drag.
void TMailFolderTree::dragEnterEvent(QDragEnterEvent* aEvent) {
    const QMimeData* mime = aEvent->mimeData();
    if (mime->hasFormat(QString::fromLatin1(MessagesMime)) ||
        mime->hasFormat(QString::fromLatin1(FolderMime)))
        aEvent->acceptProposedAction();
    else
        aEvent->ignore();
}

void TMailFolderTree::dragMoveEvent(QDragMoveEvent* aEvent) {
    // Is nullptr over the empty area below the last row; CanDropOn has to cope with that. If
    // CanDropOn is not set, every target is refused.
    QTreeWidgetItem* target = itemAt(aEvent->position().toPoint());
    if (CanDropOn && CanDropOn(aEvent->mimeData(), target)) {
        aEvent->setDropAction(Qt::MoveAction);
        aEvent->accept();
    } else {
        aEvent->ignore();
    }
}

void TMailFolderTree::dropEvent(QDropEvent* aEvent) {
    QTreeWidgetItem* target = itemAt(aEvent->position().toPoint());
    // Asks again for the final position instead of relying on the last move event. The base class
    // is not called, as it would try to insert the data into the tree itself.
    if (CanDropOn && CanDropOn(aEvent->mimeData(), target)) {
        aEvent->setDropAction(Qt::MoveAction);
        // The event is settled before OnDrop runs, and target is not touched after it, so the
        // owner may rebuild the tree from the callback.
        aEvent->accept();
        if (OnDrop)
            OnDrop(aEvent->mimeData(), target);
    } else {
        aEvent->ignore();
    }
}
