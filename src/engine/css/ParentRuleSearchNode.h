#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>
#include <QStringView>

#include "core/URI.h"
#include "engine/css/RuleSearchNode.h"

class TMediaCondition;
class TStyleDocument;
struct TStyleSheetAnswer;

// A node with children: the root, the user-agent sheet, and the sheets of STYLE elements, linked
// sheets and imports. A sheet holds its rules as leaves and its imports as child sheets, in the
// order the sheet gives them. Everything here runs on the document's engine thread, downloaded
// sheets included: the hub hands their text over and never writes into the tree.
class TParentRuleSearchNode : public TRuleSearchNode {
public:
    // The status of a sheet: nothing read yet, being read, read (rule selection looks in), failed.
    static constexpr int32_t Idle = 0;
    static constexpr int32_t Processing = 1;
    static constexpr int32_t Ok = 2;
    static constexpr int32_t Error = 3;

    explicit TParentRuleSearchNode(TParentRuleSearchNode* aParentRule);

    [[nodiscard]] bool IsParent() const override { return true; }
    // The address the sheet's rules resolve against; nullptr when it has none.
    [[nodiscard]] virtual const TURI* URI() const;

    [[nodiscard]] TParentRuleSearchNode* ParentRule() const { return FParentRule; }
    [[nodiscard]] uint32_t Level() const { return FLevel; }
    [[nodiscard]] int32_t Status() const { return FStatus; }
    void SetStatus(int32_t aStatus) { FStatus = aStatus; }
    [[nodiscard]] const std::vector<std::unique_ptr<TRuleSearchNode>>& Children() const { return FChildren; }
    [[nodiscard]] bool HasChildren() const { return !FChildren.empty(); }
    // The children that are sheets, in order: what the selection's index must follow, without a
    // pass over every rule.
    [[nodiscard]] const std::vector<const TParentRuleSearchNode*>& ChildSheets() const {
        return FChildSheets;
    }
    // The hash of the sheet's address; 0 without a sheet.
    [[nodiscard]] uint64_t URI_hash() const { return FHasSheet ? FSheetURI.Hash() : 0; }
    // The hub's number of the sheet; 0 until it was asked for.
    [[nodiscard]] uint32_t ResourceID() const { return FResourceID; }

    int32_t AddChild(std::unique_ptr<TRuleSearchNode> aNode);
    TParentRuleSearchNode* AddStyle();
    TParentRuleSearchNode* AddLink();
    TParentRuleSearchNode* AddImport();

    // Reads a sheet's text (comments already removed) into this node. True when the text was not
    // empty.
    bool ParseStyleText(TStyleDocument& aDocument, const QString& StyleText, int32_t aMediaType,
                        bool aLoadInstantly);
    // Makes this node the sheet at aURI (resolved against the parent's address). False when it is
    // refused: too deep, an ancestor's own address, a second sheet for the node, an empty address
    // or one sheet more than the document may have.
    bool ImportStyleText(TStyleDocument& aDocument, const QString& aURI, bool aLoadInstantly);
    // Asks for a sheet that was put off while a downloaded sheet was read.
    void LoadPendingStyle(TStyleDocument& aDocument, const QString& aURI);
    // Reads the sheet the hub answered for this node, once.
    void ReadAnswer(TStyleDocument& aDocument, const TStyleSheetAnswer& aAnswer, bool aLoadInstantly);

    int32_t FMediaType = 0;
    std::shared_ptr<const TMediaCondition> FMediaCondition; // the sheet's media queries; none without

protected:
    void SetSheetURI(const TURI& aURI);

private:
    class TSheetReader;

    [[nodiscard]] bool HasAncestorURIHash(uint64_t aHash) const;
    void Load(TStyleDocument& aDocument);
    void ProcessStyleText(TStyleDocument& aDocument, const QString& aText, bool aLoadInstantly);

    TParentRuleSearchNode* FParentRule;
    uint32_t FLevel;
    int32_t FStatus = Idle;
    std::vector<std::unique_ptr<TRuleSearchNode>> FChildren;
    std::vector<const TParentRuleSearchNode*> FChildSheets;
    TURI FSheetURI;
    bool FHasSheet = false;
    uint32_t FResourceID = 0;
};

// The user-agent sheet: the rules the element classes build in code; read from the start.
class TUARuleSearchNode final : public TParentRuleSearchNode {
public:
    explicit TUARuleSearchNode(TParentRuleSearchNode* aParent) : TParentRuleSearchNode(aParent) {
        SetStatus(Ok);
    }
    [[nodiscard]] bool IsUserAgent() const override { return true; }
    [[nodiscard]] const TURI* URI() const override { return ParentRule()->URI(); }
};

// The sheet of a STYLE element: resolves against the document's address.
class TStyleRuleSearchNode final : public TParentRuleSearchNode {
public:
    using TParentRuleSearchNode::TParentRuleSearchNode;
    [[nodiscard]] bool IsStyle() const override { return true; }
    [[nodiscard]] const TURI* URI() const override { return ParentRule()->URI(); }
};

// The sheet of a LINK element.
class TLinkRuleSearchNode final : public TParentRuleSearchNode {
public:
    using TParentRuleSearchNode::TParentRuleSearchNode;
    [[nodiscard]] bool IsLink() const override { return true; }
};

// A sheet an "@import" brought in.
class TImportRuleSearchNode final : public TParentRuleSearchNode {
public:
    using TParentRuleSearchNode::TParentRuleSearchNode;
    [[nodiscard]] bool IsImport() const override { return true; }
};
