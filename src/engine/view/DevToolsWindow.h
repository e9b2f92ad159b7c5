#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QWidget>

#include "engine/document/DevToolsData.h"
#include "platform/base/WinTypes.h"

class QVBoxLayout;
class TImageFrame;
class TDocument;
class TDOMInspector;
namespace plat {
class TMessageReceiver;
}

// The link between a host window and its one DOM inspector window: it opens the window (or
// re-targets the open one) and passes the data a document makes on its engine thread to it. Owned
// by the host window; the inspector window frees itself when closed. Show and destroy on the
// interface thread; the copies on any thread.
class TDevHelper final : public TInspectorHost {
public:
    using TDocumentOfID = std::function<TDocument*(int32_t aDocID)>;

    explicit TDevHelper(TDocumentOfID aDocumentOfID) : FDocumentOfID(std::move(aDocumentOfID)) {}
    ~TDevHelper() override;
    TDevHelper(const TDevHelper&) = delete;
    TDevHelper& operator=(const TDevHelper&) = delete;

    // The inspector for document aDocID with that node chosen: an open window takes the document
    // and refreshes everything, else a new one opens.
    void ShowDevHelper(int32_t aDocID, int32_t aInternalID, int32_t aLineID, float aLeft);
    void DestroyForm();
    [[nodiscard]] TDOMInspector* Window() const;
    [[nodiscard]] TDocument* DocumentOfID(int32_t aDocID) const { return FDocumentOfID(aDocID); }

    // TInspectorHost.
    [[nodiscard]] plat::HWND InspectorWindow() const override { return FWindowHandle.load(); }
    bool CopyTree(const TInspectorTreeItem& aRoot) override;
    bool CopyPathArray(std::vector<int32_t>& aPath) override;
    bool CopySelectedData(int32_t& aInternalID, int32_t& aLineID, float& aLeft) override;
    bool CopyNodeInfo(const TInspectorNodeDetails& aInfo) override;

private:
    friend class TDOMInspector;
    // The window is closing: it is forgotten before it goes.
    void Forget(TDOMInspector* aWindow);

    TDocumentOfID FDocumentOfID;
    mutable std::mutex FWindowCS;
    TDOMInspector* FWindow = nullptr;
    std::atomic<plat::HWND> FWindowHandle = 0;
};

// The DOM inspector window: the page's node tree with the chosen node's properties, attributes,
// style at the four stages, inline style, matched rules and box; the two rule trees with the
// details of a chosen entry; statistics, images and resources. It asks the document for each in
// turn (tree, resources, images, rule-path tree, rule-search tree, statistics, then the chosen
// node) and fills its pages from the answers. Interface thread, apart from the Copy methods.
class TDOMInspector final : public QWidget {
public:
    TDOMInspector(TDevHelper& aHelper, int32_t aDocID);
    ~TDOMInspector() override;

    [[nodiscard]] plat::HWND Handle() const;
    [[nodiscard]] int32_t DocID() const { return FDocID.load(); }
    void SetDocID(int32_t aDocID) { FDocID = aDocID; }
    // Asks for everything again, starting with the node tree.
    void UpdateAllData();
    void SetSelectedNodeData(int32_t aInternalID, int32_t aLineID, float aLeft);

    // Called by documents on their engine threads, through the helper.
    bool CopyTree(const TInspectorTreeItem& aRoot);
    bool CopyPathArray(std::vector<int32_t>& aPath);
    bool CopySelectedData(int32_t& aInternalID, int32_t& aLineID, float& aLeft);
    bool CopyNodeInfo(const TInspectorNodeDetails& aInfo);

    // The pages and their views, for the tests and the user alike.
    [[nodiscard]] QTabWidget* Pages() const { return FPages; }
    [[nodiscard]] QTreeWidget* HTMLTree() const { return FHTMLTree; }
    [[nodiscard]] QTreeWidget* RuleSearchTree() const { return FRuleSearchTree; }
    [[nodiscard]] QTreeWidget* RulePathTree() const { return FRulePathTree; }
    [[nodiscard]] QTableWidget* RuleSearchGrid() const { return FRuleSearchGrid; }
    [[nodiscard]] QTableWidget* RulePathGrid() const { return FRulePathGrid; }
    [[nodiscard]] QTableWidget* StatisticsGrid() const { return FStatisticsGrid; }
    [[nodiscard]] QTableWidget* ImageGrid() const { return FImageGrid; }
    [[nodiscard]] QTableWidget* ResourceGrid() const { return FResourceGrid; }
    [[nodiscard]] QTableWidget* NodeGrid() const { return FNodeGrid; }
    [[nodiscard]] QTableWidget* DOMGrid() const { return FDOMGrid; }
    [[nodiscard]] QTableWidget* ComputedGrid() const { return FComputedGrid; }
    [[nodiscard]] QLabel* NodeNameLabel() const { return FNodeName; }
    [[nodiscard]] QLabel* CoordLabel() const { return FCoord; }
    [[nodiscard]] QWidget* RulePanels() const { return FRulePanels; }
    [[nodiscard]] QLineEdit* SearchEdit() const { return FSearchEdit; }
    // Runs the search of the search page.
    void Search();
    // F12 in the resources grid writes it as text, a tab after each cell, a line per row, to the
    // file this answers for a suggested name; empty writes nothing.
    std::function<QString(const QString& aSuggested)> AskExportFileName;
    bool ExportGrid(const QTableWidget* aGrid);

protected:
    void closeEvent(QCloseEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    [[nodiscard]] plat::LRESULT HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void Request(int32_t aRequest);
    // Fills aView from the tree a document handed over, when aDocID is the inspected document.
    void FillTree(QTreeWidget* aView, int32_t aDocID, bool aWithData);
    // Fills aGrid from the answering document's result lists; a row index before each name when
    // aNumbered.
    void FillGrid(QTableWidget* aGrid, int32_t aDocID, bool aNumbered);
    // The images: each row's address in column 1, its picture painted in column 0.
    void FillImageGrid(int32_t aDocID);
    void ShowNodeInfo();
    void ClearNodeInfo();
    void ShowSelectNode();
    void HTMLTreeClicked(QTreeWidgetItem* aItem);
    void RuleTreeClicked(QTreeWidget* aView, QTableWidget* aGrid, int32_t aRequest, QTreeWidgetItem* aItem);

    TDevHelper& FHelper;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::atomic<int32_t> FDocID;

    std::mutex FInspectorTreeCS;
    std::unique_ptr<TInspectorTreeItem> FRootTreeItem;
    struct TSelected {
        int32_t InternalID = TInspectorTreeItem::NoID;
        int32_t LineID = 0;
        float Left = 0;
    } FSelectedData;
    std::mutex FPathCS;
    std::vector<int32_t> FPath;
    bool FHasPath = false;
    std::mutex FNodeInfoCS;
    std::unique_ptr<TInspectorNodeDetails> FNodeInfo;

    QTabWidget* FPages = nullptr;
    QTreeWidget* FHTMLTree = nullptr;
    QLabel* FNodeName = nullptr;
    QTabWidget* FNodePages = nullptr;
    QTableWidget* FNodeGrid = nullptr;
    QLabel* FCoord = nullptr;
    QLabel* FExtDimension = nullptr;
    QLabel* FDimensions = nullptr;
    std::vector<QLabel*> FSideLabels;
    QTableWidget* FDOMGrid = nullptr;
    QWidget* FRulePanels = nullptr;
    QVBoxLayout* FRuleLayout = nullptr;
    QTableWidget* FSpecifiedGrid = nullptr;
    QTableWidget* FComputedGrid = nullptr;
    QTableWidget* FUsedGrid = nullptr;
    QTableWidget* FActualGrid = nullptr;
    QLineEdit* FSearchEdit = nullptr;
    QTreeWidget* FRuleSearchTree = nullptr;
    QTableWidget* FRuleSearchGrid = nullptr;
    QTreeWidget* FRulePathTree = nullptr;
    QTableWidget* FRulePathGrid = nullptr;
    QTableWidget* FStatisticsGrid = nullptr;
    QTableWidget* FImageGrid = nullptr;
    QTableWidget* FResourceGrid = nullptr;
    std::vector<std::shared_ptr<const TImageFrame>> FImageFrames;
};
