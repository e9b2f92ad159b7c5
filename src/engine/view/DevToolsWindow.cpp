/*
 * Shows a document's inspector data in a separate window and keeps the one place through which
 * documents reach that window. The helper opens, reuses or destroys the window; its copy calls
 * pass data in and out under a lock that also guards the window pointer. The window sends numbered
 * requests to the document of its current ID, and each answer comes back as a message that fills
 * one view and, during a full update, sends the next request. Trees, results and node details are
 * stored before the views read them, so a request must not overtake the answer before it. Clicks
 * and searches in the trees store a selection or path first and then request the matching details.
 */
#include "engine/view/DevToolsWindow.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "engine/document/Document.h"
#include "engine/document/DevToolsAnswers.h"
#include "core/images/ImageFrame.h"
#include "engine/view/EngineViewLog.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/SwallowedError.h"

using namespace Qt::StringLiterals;

namespace {

// AddItems and FillTree store a list of internal ID, line ID and left position under this role, in
// that order, and DataOf reads it back. The three must change together.
constexpr int TreeDataRole = Qt::UserRole;

// Keeps a grid's columns fitted to its width: two columns take half each of the room the
// vertical scroll bar and the frame leave, a single column all of it.
class TColumnFitter final : public QObject {
public:
    // The grid is the fitter's parent and deletes it, so callers can create one without keeping
    // the pointer, and FGrid stays valid while the filter is installed.
    explicit TColumnFitter(QTableWidget* aGrid) : QObject(aGrid), FGrid(aGrid) {
        aGrid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aWatched == FGrid && aEvent->type() == QEvent::Resize)
            Fit();
        // The resize is only observed; returning true would keep the event from the grid itself.
        return false;
    }

private:
    // A grid 400 wide with a 16 pixel scroll bar has 400 - 16 - 6 = 378 left, so two columns get
    // 189 each. A grid narrower than the deduction gets width 0 instead of a negative one.
    void Fit() {
        const int room =
            std::max(0, FGrid->width() - FGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 6);
        const int width = FGrid->columnCount() > 1 ? room / 2 : room;
        // The default covers columns added later, the loop below those that exist now.
        FGrid->horizontalHeader()->setDefaultSectionSize(width);
        for (int column = 0; column < FGrid->columnCount(); ++column)
            FGrid->setColumnWidth(column, width);
    }

    QTableWidget* FGrid;
};

// Paints column 0 of the images grid: each row's image fitted into its cell.
class TThumbnailDelegate final : public QStyledItemDelegate {
public:
    TThumbnailDelegate(const std::vector<std::shared_ptr<const TImageFrame>>& aFrames, QObject* aParent)
        : QStyledItemDelegate(aParent), FFrames(aFrames) {}

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        // The base class paints first, so that background and selection lie under the image. The
        // image is inset by one pixel on each side: a cell of 100 by 30 leaves it 98 by 28.
        QStyledItemDelegate::paint(aPainter, aOption, aIndex);
        const auto row = static_cast<std::size_t>(aIndex.row());
        // Rows and frames come from separate lists, so a row may lie past the last frame or have a
        // null one; its cell then shows just the base painting.
        if (aIndex.column() == 0 && row < FFrames.size() && FFrames[row] != nullptr)
            FFrames[row]->FitImageOnRect(*aPainter, aOption.rect.adjusted(1, 1, -1, -1));
    }

private:
    // A reference to the window's own vector, so refilling that vector changes what is painted
    // without a new delegate. The vector must exist whenever the grid paints.
    const std::vector<std::shared_ptr<const TImageFrame>>& FFrames;
};

// Builds a read-only grid without headers and with no rows. With no parent given, the caller must
// put the grid into a tab widget or layout, which then takes ownership.
QTableWidget* MakeGrid(int aColumns, QWidget* aParent = nullptr) {
    auto* grid = new QTableWidget(0, aColumns, aParent);
    new TColumnFitter(grid);
    grid->horizontalHeader()->setVisible(false);
    grid->verticalHeader()->setVisible(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// Makes the row count equal to the number of names, dropping surplus rows, and replaces the items,
// which the grid owns. A value list shorter than the names leaves empty cells, since value()
// returns an empty string past the end; surplus values are ignored.
void SetRows(QTableWidget* aGrid, const QStringList& aNames, const QStringList& aValues) {
    aGrid->setRowCount(static_cast<int>(aNames.size()));
    for (int row = 0; row < aNames.size(); ++row) {
        aGrid->setItem(row, 0, new QTableWidgetItem(aNames.at(row)));
        if (aGrid->columnCount() > 1)
            aGrid->setItem(row, 1, new QTableWidgetItem(aValues.value(row)));
    }
}

// The defaults stand for an item that names no node; DataOf returns them for a null item and for
// items filled without data.
struct TItemData {
    int32_t InternalID = TInspectorTreeItem::NoID;
    int32_t LineID = 0;
    float Left = 0;
};

// Adds the descendants of aItem below aParent, but not aItem itself, so the caller makes the root
// item. The rule trees pass false for aWithData, because their clicks are resolved by position and
// not by ID.
void AddItems(const TInspectorTreeItem& aItem, QTreeWidgetItem* aParent, bool aWithData) {
    for (const auto& child : aItem.Children) {
        auto* item = new QTreeWidgetItem(aParent, QStringList {child->Caption});
        if (aWithData)
            item->setData(0, TreeDataRole,
                          QVariantList {child->InternalID, child->LineID, static_cast<double>(child->Left)});
        AddItems(*child, item, aWithData);
    }
}

TItemData DataOf(const QTreeWidgetItem* aItem) {
    const QVariantList data = aItem != nullptr ? aItem->data(0, TreeDataRole).toList() : QVariantList();
    if (data.size() != 3)
        return {};
    return {data.at(0).toInt(), data.at(1).toInt(), static_cast<float>(data.at(2).toDouble())};
}

// The items of aView depth first, in pre-order.
std::vector<QTreeWidgetItem*> PreOrder(QTreeWidget* aView) {
    // A root A with children B and D, where B has a child C, gives A, B, C, D. Search relies on
    // this order, which is the one seen in the expanded tree from top to bottom.
    std::vector<QTreeWidgetItem*> items;
    // The lambda calls itself through the std::function, which it captures by reference; it must
    // not outlive this call.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* aItem) {
        items.push_back(aItem);
        for (int i = 0; i < aItem->childCount(); ++i)
            walk(aItem->child(i));
    };
    for (int i = 0; i < aView->topLevelItemCount(); ++i)
        walk(aView->topLevelItem(i));
    return items;
}

} // namespace

// ---- The helper ----

TDevHelper::~TDevHelper() {
    DestroyForm();
}

// Opens the window on first use and otherwise points the existing one at the given document. In
// both cases the selection is stored before UpdateAllData, because the answer to its first request
// ends in ShowSelectNode, which looks for that selection.
void TDevHelper::ShowDevHelper(int32_t aDocID, int32_t aInternalID, int32_t aLineID, float aLeft) {
    TDOMInspector* window = Window();
    if (window == nullptr) {
        window = new TDOMInspector(*this, aDocID);
        {
            const std::lock_guard lock(FWindowCS);
            FWindow = window;
        }
        // This is the message receiver's handle, to which answers are addressed, and not that of
        // the visible window.
        FWindowHandle = window->Handle();
        window->SetSelectedNodeData(aInternalID, aLineID, aLeft);
        window->show();
        qCDebug(lcEngineView) << "inspector opens for document" << aDocID;
    } else {
        window->SetSelectedNodeData(aInternalID, aLineID, aLeft);
        window->SetDocID(aDocID);
        window->raise();
    }
    window->UpdateAllData();
}

void TDevHelper::DestroyForm() {
    TDOMInspector* window = nullptr;
    {
        const std::lock_guard lock(FWindowCS);
        // The pointer is taken out under the lock but deleted after it is released, because the
        // window's destructor calls Forget, which takes the same lock. With no window open, the
        // delete gets null and does nothing.
        window = std::exchange(FWindow, nullptr);
        FWindowHandle = 0;
    }
    delete window;
}

TDOMInspector* TDevHelper::Window() const {
    const std::lock_guard lock(FWindowCS);
    return FWindow;
}

// Clears the pointer only if it still refers to aWindow. A closed window is deleted later and
// calls this again from its destructor; by then a new window may be registered, which must stay.
void TDevHelper::Forget(TDOMInspector* aWindow) {
    const std::lock_guard lock(FWindowCS);
    if (FWindow == aWindow) {
        FWindow = nullptr;
        FWindowHandle = 0;
    }
}

// The lock is held for the whole copy, so Forget and DestroyForm wait and the window cannot be
// deleted in the middle of it. This and the three copies below take the helper's lock first and
// the window's own second; code holding one of the window's locks must not call back into the
// helper, or the two could deadlock.
bool TDevHelper::CopyTree(const TInspectorTreeItem& aRoot) {
    const std::lock_guard lock(FWindowCS);
    return FWindow != nullptr && FWindow->CopyTree(aRoot);
}

bool TDevHelper::CopyPathArray(std::vector<int32_t>& aPath) {
    const std::lock_guard lock(FWindowCS);
    return FWindow != nullptr && FWindow->CopyPathArray(aPath);
}

bool TDevHelper::CopySelectedData(int32_t& aInternalID, int32_t& aLineID, float& aLeft) {
    const std::lock_guard lock(FWindowCS);
    return FWindow != nullptr && FWindow->CopySelectedData(aInternalID, aLineID, aLeft);
}

bool TDevHelper::CopyNodeInfo(const TInspectorNodeDetails& aInfo) {
    const std::lock_guard lock(FWindowCS);
    return FWindow != nullptr && FWindow->CopyNodeInfo(aInfo);
}

// ---- The window ----

TDOMInspector::TDOMInspector(TDevHelper& aHelper, int32_t aDocID)
    : QWidget(nullptr, Qt::Window), FHelper(aHelper),
      FReceiver(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              // The lambda uses this window, so the receiver is a member and does not outlive it.
              return HandleMessage(aMsg, aWParam, aLParam);
          })),
      FDocID(aDocID) {
    setWindowTitle(u"DOM Inspector"_s);
    resize(800, 600);
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    layout->addWidget(FPages);

    // "HTML": the tree beside the chosen node's pages.
    auto* html = new QSplitter(FPages);
    FHTMLTree = new QTreeWidget(html);
    FHTMLTree->setHeaderHidden(true);
    auto* nodePanel = new QWidget(html);
    auto* nodeLayout = new QVBoxLayout(nodePanel);
    FNodeName = new QLabel(nodePanel);
    nodeLayout->addWidget(FNodeName);
    FNodePages = new QTabWidget(nodePanel);
    nodeLayout->addWidget(FNodePages);
    // Grids and pages made without a parent here are adopted by the tab widget in addTab.
    FNodeGrid = MakeGrid(2);
    FNodePages->addTab(FNodeGrid, u"Node"_s);
    auto* box = new QWidget;
    auto* boxLayout = new QGridLayout(box);
    FCoord = new QLabel(box);
    FExtDimension = new QLabel(box);
    FDimensions = new QLabel(box);
    boxLayout->addWidget(FCoord, 0, 0, 1, 4);
    boxLayout->addWidget(FExtDimension, 1, 0, 1, 4);
    const QStringList sides {u"margin"_s, u"border"_s, u"padding"_s};
    const QStringList edges {u"left"_s, u"top"_s, u"right"_s, u"bottom"_s};
    // The labels are stored side by side, four edges per side: border-right is 1 * 4 + 2 = index 6
    // and stands in row 3, column 2. ShowNodeInfo lists its captions in the same order, so a
    // change here needs the same change there.
    for (int s = 0; s < sides.size(); ++s)
        for (int e = 0; e < edges.size(); ++e) {
            auto* label = new QLabel(box);
            label->setObjectName(sides.at(s) + u'-' + edges.at(e));
            boxLayout->addWidget(label, 2 + s, e);
            FSideLabels.push_back(label);
        }
    boxLayout->addWidget(FDimensions, 5, 0, 1, 4);
    FNodePages->addTab(box, u"Box"_s);
    FDOMGrid = MakeGrid(2);
    FNodePages->addTab(FDOMGrid, u"DOM"_s);
    FRulePanels = new QWidget;
    FRuleLayout = new QVBoxLayout(FRulePanels);
    FNodePages->addTab(FRulePanels, u"Selected declarations"_s);
    FSpecifiedGrid = MakeGrid(2);
    FComputedGrid = MakeGrid(2);
    FUsedGrid = MakeGrid(2);
    FActualGrid = MakeGrid(2);
    FNodePages->addTab(FSpecifiedGrid, u"Specified"_s);
    FNodePages->addTab(FComputedGrid, u"Computed"_s);
    FNodePages->addTab(FUsedGrid, u"Used"_s);
    FNodePages->addTab(FActualGrid, u"Actual"_s);
    auto* search = new QWidget;
    auto* searchLayout = new QVBoxLayout(search);
    FSearchEdit = new QLineEdit(search);
    auto* searchButton = new QPushButton(u"Search"_s, search);
    searchLayout->addWidget(FSearchEdit);
    searchLayout->addWidget(searchButton);
    searchLayout->addStretch();
    FNodePages->addTab(search, u"Search"_s);
    FPages->addTab(html, u"HTML"_s);

    // Tree and grid are references to the member pointers, so each call sets the two members of
    // its page.
    const auto rulePage = [this](const QString& aTitle, QTreeWidget*& aTree, QTableWidget*& aGrid) {
        auto* page = new QSplitter(FPages);
        aTree = new QTreeWidget(page);
        aTree->setHeaderHidden(true);
        aGrid = MakeGrid(2, page);
        FPages->addTab(page, aTitle);
    };
    rulePage(u"CSS (Rule Search Tree)"_s, FRuleSearchTree, FRuleSearchGrid);
    rulePage(u"CSS (Rule Path Tree)"_s, FRulePathTree, FRulePathGrid);
    FStatisticsGrid = MakeGrid(2);
    FPages->addTab(FStatisticsGrid, u"Statistics"_s);
    FImageGrid = MakeGrid(2);
    // A view does not take ownership of its delegate, so the grid is also made its parent.
    FImageGrid->setItemDelegate(new TThumbnailDelegate(FImageFrames, FImageGrid));
    FPages->addTab(FImageGrid, u"Images"_s);
    FResourceGrid = MakeGrid(1);
    // ExportGrid builds the suggested file name from this object name: ResourceStringGrid.txt.
    FResourceGrid->setObjectName(u"ResourceStringGrid"_s);
    FResourceGrid->installEventFilter(this);
    FPages->addTab(FResourceGrid, u"Resources"_s);
    // ExportGrid gets its file name through this function, so the dialog can be replaced; an empty
    // function or an empty name means that nothing is written.
    AskExportFileName = [this](const QString& aSuggested) {
        return QFileDialog::getSaveFileName(this, QString(), aSuggested, u"Text (*.txt)"_s);
    };

    connect(FHTMLTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* aItem) { HTMLTreeClicked(aItem); });
    connect(FRuleSearchTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* aItem) {
        RuleTreeClicked(FRuleSearchTree, FRuleSearchGrid, TDevToolsAnswers::RuleSearchDetails, aItem);
    });
    connect(FRulePathTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* aItem) {
        RuleTreeClicked(FRulePathTree, FRulePathGrid, TDevToolsAnswers::RulePathDetails, aItem);
    });
    connect(searchButton, &QPushButton::clicked, this, [this] { Search(); });
    connect(FSearchEdit, &QLineEdit::returnPressed, this, [this] { Search(); });
}

TDOMInspector::~TDOMInspector() {
    FHelper.Forget(this);
}

plat::HWND TDOMInspector::Handle() const {
    return FReceiver->Handle();
}

void TDOMInspector::closeEvent(QCloseEvent* aEvent) {
    // The page no longer shows which node was inspected.
    if (TDocument* document = FHelper.DocumentOfID(FDocID.load()))
        document->SetInspectedNode(TInspectorTreeItem::NoID);
    // Forgotten first, so no document copies into a window that is going.
    FHelper.Forget(this);
    aEvent->accept();
    // The close event is still being handled by this object, so deletion has to wait until control
    // is back in the event loop.
    deleteLater();
}

// Looks the document up by its ID each time instead of keeping a pointer. If no document has that
// ID, nothing is sent, and an update chain under way ends here.
void TDOMInspector::Request(int32_t aRequest) {
    if (TDocument* document = FHelper.DocumentOfID(FDocID.load()))
        static_cast<void>(document->RequestInspectorData(aRequest));
}

// Requests just the first tree; HandleMessage asks for the rest, one answer at a time.
void TDOMInspector::UpdateAllData() {
    Request(TDevToolsAnswers::HTMLTree);
}

void TDOMInspector::SetSelectedNodeData(int32_t aInternalID, int32_t aLineID, float aLeft) {
    const std::lock_guard lock(FInspectorTreeCS);
    FSelectedData = {aInternalID, aLineID, aLeft};
}

// One slot serves the HTML tree and both rule trees, so each new tree replaces the last. FillTree
// has to read it before the next tree is requested.
bool TDOMInspector::CopyTree(const TInspectorTreeItem& aRoot) {
    const std::lock_guard lock(FInspectorTreeCS);
    FRootTreeItem = aRoot.Clone();
    return true;
}

// Hands a clicked path over once: the stored path is emptied, and further calls return false until
// RuleTreeClicked stores another. The flag, not the path's length, tells whether one is waiting.
bool TDOMInspector::CopyPathArray(std::vector<int32_t>& aPath) {
    const std::lock_guard lock(FPathCS);
    if (!FHasPath)
        return false;
    aPath = std::exchange(FPath, {});
    FHasPath = false;
    return true;
}

// Returns false and leaves the arguments untouched while no node is selected.
bool TDOMInspector::CopySelectedData(int32_t& aInternalID, int32_t& aLineID, float& aLeft) {
    const std::lock_guard lock(FInspectorTreeCS);
    if (FSelectedData.InternalID == TInspectorTreeItem::NoID)
        return false;
    aInternalID = FSelectedData.InternalID;
    aLineID = FSelectedData.LineID;
    aLeft = FSelectedData.Left;
    return true;
}

bool TDOMInspector::CopyNodeInfo(const TInspectorNodeDetails& aInfo) {
    const std::lock_guard lock(FNodeInfoCS);
    FNodeInfo = std::make_unique<TInspectorNodeDetails>(aInfo);
    return true;
}

// A full update runs as a chain: HTML tree, resources, images, rule path tree, rule search tree,
// statistics, node details. Each case reads its answer before it requests the next, since the
// trees share one slot and the lists are taken from the document by the same call. The two rule
// detail answers belong to single clicks and start nothing further.
plat::LRESULT TDOMInspector::HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM /*aLParam*/) {
    try {
        // The message carries the ID of the document it speaks for; the fill methods compare it
        // with the current ID, so a late answer from a document shown earlier is not displayed.
        const auto docID = static_cast<int32_t>(aWParam);
        using TInspector = TDevToolsAnswers;
        switch (aMsg) {
        case TInspector::AnswerOf(TInspector::HTMLTree):
            FillTree(FHTMLTree, docID, true);
            // Must follow FillTree, which replaces the items and with them the current one.
            ShowSelectNode();
            Request(TInspector::Resources);
            break;
        case TInspector::AnswerOf(TInspector::Resources):
            FillGrid(FResourceGrid, docID, true);
            Request(TInspector::Images);
            break;
        case TInspector::AnswerOf(TInspector::Images):
            FillImageGrid(docID);
            Request(TInspector::RulePathTree);
            break;
        case TInspector::AnswerOf(TInspector::RulePathTree):
            FillTree(FRulePathTree, docID, false);
            Request(TInspector::RuleSearchTree);
            break;
        case TInspector::AnswerOf(TInspector::RuleSearchTree):
            FillTree(FRuleSearchTree, docID, false);
            Request(TInspector::Statistics);
            break;
        case TInspector::AnswerOf(TInspector::Statistics):
            FillGrid(FStatisticsGrid, docID, false);
            Request(TInspector::NodeDetails);
            break;
        case TInspector::AnswerOf(TInspector::RulePathDetails):
            FillGrid(FRulePathGrid, docID, false);
            break;
        case TInspector::AnswerOf(TInspector::RuleSearchDetails):
            FillGrid(FRuleSearchGrid, docID, false);
            break;
        case TInspector::AnswerOf(TInspector::NodeDetails):
            ShowNodeInfo();
            break;
        default:
            break;
        }
    } catch (...) {
        // An exception is logged and goes no further than this handler. As the next request comes
        // after the fill, a fill that throws also ends the chain.
        plat::LogSwallowedError(lcEngineView());
    }
    return 0;
}

void TDOMInspector::FillTree(QTreeWidget* aView, int32_t aDocID, bool aWithData) {
    const std::lock_guard lock(FInspectorTreeCS);
    // A foreign document ID or a missing tree leaves the view as it was, whereas the grids are
    // emptied in that case.
    if (aDocID != FDocID.load() || FRootTreeItem == nullptr)
        return;
    // Painting is suspended while the tree is rebuilt and expanded, so the partly filled states do
    // not show.
    aView->setUpdatesEnabled(false);
    aView->clear();
    auto* root = new QTreeWidgetItem(aView, QStringList {FRootTreeItem->Caption});
    if (aWithData)
        root->setData(0, TreeDataRole,
                      QVariantList {FRootTreeItem->InternalID, FRootTreeItem->LineID,
                                    static_cast<double>(FRootTreeItem->Left)});
    AddItems(*FRootTreeItem, root, aWithData);
    aView->expandAll();
    aView->setUpdatesEnabled(true);
}

// Takes the document's waiting names and values and shows them. If the ID is not the current one,
// the results are not taken at all; then, and when there are no names, the grid is emptied.
void TDOMInspector::FillGrid(QTableWidget* aGrid, int32_t aDocID, bool aNumbered) {
    QStringList names;
    QStringList values;
    TDocument* document = aDocID == FDocID.load() ? FHelper.DocumentOfID(aDocID) : nullptr;
    if (document == nullptr || !document->TakeInspectorResults(names, values) || names.isEmpty()) {
        aGrid->setRowCount(0);
        return;
    }
    // Numbers count from zero: the names a and b become "0 - a" and "1 - b".
    if (aNumbered)
        for (int i = 0; i < names.size(); ++i)
            names[i] = QString::number(i) + u" - "_s + names.at(i);
    SetRows(aGrid, names, values);
}

void TDOMInspector::FillImageGrid(int32_t aDocID) {
    QStringList names;
    QStringList values;
    TDocument* document = aDocID == FDocID.load() ? FHelper.DocumentOfID(aDocID) : nullptr;
    // Cleared before the early return, so that frames of an earlier answer are not kept alive by
    // an empty grid.
    FImageFrames.clear();
    if (document == nullptr || !document->TakeInspectorResults(names, values) || names.isEmpty()) {
        FImageGrid->setRowCount(0);
        return;
    }
    FImageFrames = document->TakeInspectorImageFrames();
    FImageGrid->setRowCount(static_cast<int>(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        // Column 0 gets an empty item; its picture comes from the delegate, which finds the frame
        // by row number.
        FImageGrid->setItem(row, 0, new QTableWidgetItem());
        FImageGrid->setItem(row, 1, new QTableWidgetItem(QString::number(row) + u" - "_s + names.at(row)));
    }
    // The frames are not part of the grid's model, so a repaint is requested explicitly.
    FImageGrid->viewport()->update();
}

bool TDOMInspector::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == FResourceGrid && aEvent->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_F12) {
        // F12 counts as handled even if the export is cancelled or fails, and does not reach the
        // grid.
        static_cast<void>(ExportGrid(FResourceGrid));
        return true;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

bool TDOMInspector::ExportGrid(const QTableWidget* aGrid) {
    // The user names the file; the dialog asks before it replaces one.
    const QString fileName =
        AskExportFileName ? AskExportFileName(aGrid->objectName() + u".txt"_s) : QString();
    if (fileName.isEmpty())
        return false;
    QString text;
    for (int row = 0; row < aGrid->rowCount(); ++row) {
        for (int column = 0; column < aGrid->columnCount(); ++column) {
            const QTableWidgetItem* item = aGrid->item(row, column);
            // Each cell is followed by a tab, the last of a row included, and a missing item
            // counts as empty text. A row with the cells x and y becomes x, tab, y, tab, line
            // feed.
            text += (item != nullptr ? item->text() : QString()) + u'\t';
        }
        text += u'\n';
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        qCWarning(lcEngineView) << "the grid could not be written to" << fileName;
        return false;
    }
    return true;
}

void TDOMInspector::ClearNodeInfo() {
    FNodeName->clear();
    FCoord->clear();
    FExtDimension->clear();
    FDimensions->clear();
    for (QLabel* label : FSideLabels)
        label->clear();
    for (QTableWidget* grid : {FSpecifiedGrid, FComputedGrid, FUsedGrid, FActualGrid, FNodeGrid, FDOMGrid})
        grid->setRowCount(0);
    // Taking an item out of the layout deletes neither it nor its widget, so both are deleted
    // here. The loop ends when takeAt returns null for the empty layout.
    while (QLayoutItem* item = FRuleLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void TDOMInspector::ShowNodeInfo() {
    // Held to the end, because info refers to the stored details and CopyNodeInfo would otherwise
    // replace them while they are being shown.
    const std::lock_guard lock(FNodeInfoCS);
    if (FNodeInfo == nullptr)
        return;
    // The rule panels are appended further down, so without this step those of the previous node
    // would remain above the new ones.
    ClearNodeInfo();
    const TInspectorNodeDetails& info = *FNodeInfo;
    SetRows(FSpecifiedGrid, info.SpecifiedNames, info.SpecifiedValues);
    SetRows(FComputedGrid, info.ComputedNames, info.ComputedValues);
    SetRows(FUsedGrid, info.UsedNames, info.UsedValues);
    SetRows(FActualGrid, info.ActualNames, info.ActualValues);
    SetRows(FNodeGrid, info.NodeNames, info.NodeValues);
    SetRows(FDOMGrid, info.AttribNames, info.AttribValues);
    FNodeName->setText(info.NodeNamePanelCaption);
    FCoord->setText(info.CoordCaption);
    FExtDimension->setText(info.ExtDimensionCaption);
    FDimensions->setText(info.DimensionsCaption);
    // Same order as FSideLabels, left, top, right and bottom within each side; the loop below
    // pairs the two by index.
    const QString sides[] = {info.MarginLeftCaption,   info.MarginTopCaption,    info.MarginRightCaption,
                             info.MarginBottomCaption, info.BorderLeftCaption,   info.BorderTopCaption,
                             info.BorderRightCaption,  info.BorderBottomCaption, info.PaddingLeftCaption,
                             info.PaddingTopCaption,   info.PaddingRightCaption, info.PaddingBottomCaption};
    for (std::size_t i = 0; i < FSideLabels.size(); ++i) {
        FSideLabels[i]->setText(sides[i]);
        FSideLabels[i]->setToolTip(sides[i]);
    }
    const auto panel = [this](const QString& aTitle, const QStringList& aNames, const QStringList& aValues) {
        auto* group = new QGroupBox(aTitle, FRulePanels);
        auto* layout = new QVBoxLayout(group);
        QTableWidget* grid = MakeGrid(2, group);
        SetRows(grid, aNames, aValues);
        layout->addWidget(grid);
        FRuleLayout->addWidget(group);
    };
    // The inline style, if it has declarations, stands above the rules. Rule entries without a
    // value get no panel.
    if (!info.InlineNames.isEmpty())
        panel(u"Inline style"_s, info.InlineNames, info.InlineValues);
    for (const auto& rule : info.Rules)
        if (rule.has_value())
            panel(rule->Caption, rule->Names, rule->Values);
}

void TDOMInspector::ShowSelectNode() {
    TSelected selected;
    {
        const std::lock_guard lock(FInspectorTreeCS);
        // Copied under the lock, which is released before the tree is searched and its current
        // item changed.
        selected = FSelectedData;
    }
    for (QTreeWidgetItem* item : PreOrder(FHTMLTree)) {
        const TItemData data = DataOf(item);
        // Comparing the floats exactly works because the position went from float to double and
        // back, which does not change it. All three values must match; if no item does, the
        // current item stays as it is.
        if (data.InternalID == selected.InternalID && data.LineID == selected.LineID &&
            data.Left == selected.Left) {
            FHTMLTree->setCurrentItem(item);
            // A hidden window does not ask for the focus.
            if (isVisible())
                FHTMLTree->setFocus();
            return;
        }
    }
}

// An item without a node ID empties the node pages. Otherwise the selection is stored before the
// request, so that CopySelectedData already returns the clicked node; the pages change when the
// answer arrives.
void TDOMInspector::HTMLTreeClicked(QTreeWidgetItem* aItem) {
    const TItemData data = DataOf(aItem);
    if (aItem == nullptr || data.InternalID == TInspectorTreeItem::NoID) {
        ClearNodeInfo();
        return;
    }
    SetSelectedNodeData(data.InternalID, data.LineID, data.Left);
    Request(TDevToolsAnswers::NodeDetails);
}

void TDOMInspector::RuleTreeClicked(QTreeWidget* aView, QTableWidget* aGrid, int32_t aRequest,
                                    QTreeWidgetItem* aItem) {
    // Only an entry at least two levels below the root names a rule; in the search tree only a
    // leaf does.
    std::vector<int32_t> path;
    // Climbs from the clicked item and puts each child index in front, stopping at the root, which
    // adds none. The first child of the root's second child gives {1, 0}; a direct child of the
    // root gives one index and the root itself an empty path, and both just empty the grid.
    for (QTreeWidgetItem* item = aItem; item != nullptr && item->parent() != nullptr; item = item->parent())
        path.insert(path.begin(), item->parent()->indexOfChild(item));
    const bool searchTree = aView == FRuleSearchTree;
    if (aItem == nullptr || path.size() < 2 || (searchTree && aItem->childCount() > 0)) {
        aGrid->setRowCount(0);
        return;
    }
    // The search tree's root stands for the manager itself: its path starts below it. The path
    // tree's root is the cache's root.
    {
        // The path has to be in place before the request, and the lock is released by then so that
        // CopyPathArray can take it.
        const std::lock_guard lock(FPathCS);
        FPath = path;
        FHasPath = true;
    }
    Request(aRequest);
}

void TDOMInspector::Search() {
    const QString text = FSearchEdit->text();
    if (text.isEmpty())
        return;
    const std::vector<QTreeWidgetItem*> items = PreOrder(FHTMLTree);
    if (items.empty())
        return;
    // The search begins with the current item itself, or at the top if there is none, and runs to
    // the end of the tree without wrapping round. Without a match the selection stays as it is.
    auto start = std::find(items.begin(), items.end(), FHTMLTree->currentItem());
    if (start == items.end())
        start = items.begin();
    for (auto it = start; it != items.end(); ++it)
        if ((*it)->text(0).contains(text, Qt::CaseSensitive)) {
            FHTMLTree->setCurrentItem(*it);
            FHTMLTree->setFocus();
            // Setting the current item does not emit itemClicked, so the click handler is called
            // directly to load the node's details.
            HTMLTreeClicked(*it);
            return;
        }
}
