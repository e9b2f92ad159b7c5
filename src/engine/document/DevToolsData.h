#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/base/WinTypes.h"

class TDocumentFontNames;
class TNode;
class TNodeExt;
class TRuleSearchManager;

// What the DOM inspector shows of a document, built on the document's engine thread and handed to
// the inspector window. A tree item stands for a node of the page (its internal id, line id and
// left) or for nothing (-2, -2 and 0), and owns its children.
struct TInspectorTreeItem {
    static constexpr int32_t NoID = -2;

    QString Caption;
    int32_t InternalID = NoID;
    int32_t LineID = NoID;
    float Left = 0;
    std::vector<std::unique_ptr<TInspectorTreeItem>> Children;

    TInspectorTreeItem* Add(const QString& aCaption);
    // A deep copy: captions and numbers of every item, children in order.
    [[nodiscard]] std::unique_ptr<TInspectorTreeItem> Clone() const;
};

// One style rule that matched a node: its declarations and the rule as text.
struct TRuleInfo {
    QStringList Names;
    QStringList Values;
    QString Caption;
};

// Everything the inspector shows of one node: its style at the four stages, its inline style, its
// own properties and attributes as name and value lists, the rules that matched it (an entry the
// rule tree no longer has stays empty) and the captions of the box page.
struct TInspectorNodeDetails {
    QStringList SpecifiedNames, SpecifiedValues;
    QStringList ComputedNames, ComputedValues;
    QStringList UsedNames, UsedValues;
    QStringList ActualNames, ActualValues;
    QStringList InlineNames, InlineValues;
    QStringList NodeNames, NodeValues;
    QStringList AttribNames, AttribValues;
    std::vector<std::optional<TRuleInfo>> Rules;
    QString NodeNamePanelCaption;
    QString CoordCaption;
    QString MarginLeftCaption, MarginTopCaption, MarginRightCaption, MarginBottomCaption;
    QString BorderLeftCaption, BorderTopCaption, BorderRightCaption, BorderBottomCaption;
    QString PaddingLeftCaption, PaddingTopCaption, PaddingRightCaption, PaddingBottomCaption;
    QString DimensionsCaption;
    QString ExtDimensionCaption;

    // Fills everything from aNode; aRules gives the matched rules (none: no rule panels). False
    // for no node.
    bool SetInfo(const TNodeExt* aNode, const TDocumentFontNames& aFonts, const TRuleSearchManager* aRules);
};

// The inspector's side as a document sees it: the host panel's helper, which passes the data to
// the inspector window while one is open. Any thread; each call answers false when no window
// takes it.
class TInspectorHost {
public:
    virtual ~TInspectorHost() = default;
    // The window the document's answers are posted to; 0 without one.
    [[nodiscard]] virtual plat::HWND InspectorWindow() const = 0;
    virtual bool CopyTree(const TInspectorTreeItem& aRoot) = 0;
    // Takes the path of the entry chosen in a rule tree: its index within its parent at each level
    // below the root.
    virtual bool CopyPathArray(std::vector<int32_t>& aPath) = 0;
    virtual bool CopySelectedData(int32_t& aInternalID, int32_t& aLineID, float& aLeft) = 0;
    virtual bool CopyNodeInfo(const TInspectorNodeDetails& aInfo) = 0;

protected:
    TInspectorHost() = default;
};
