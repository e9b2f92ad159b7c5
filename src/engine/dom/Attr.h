#pragma once

#include <cstdint>
#include <memory>

#include <QString>
#include <QStringView>

#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/Node.h"

// An attribute of an element, kept in the element's attribute list. A plain TAttr has no attribute
// number and answers the name it was created with; the numbered classes below answer their number
// and their fixed lower-case name.
class TAttr : public TNode {
public:
    static constexpr int32_t NoNumber = 0;
    static constexpr int32_t HighestNumber = 148;

    TAttr(TNode* aOwnerDocument, const QString& aName) : TNode(aOwnerDocument, aName) {
        SetNodeType(NodeType::Attribute);
    }

    // The lower-case name of attribute number aNumber (1 .. 148); empty for any other number.
    [[nodiscard]] static QStringView NameOfNumber(int32_t aNumber);

    [[nodiscard]] QString name() const { return nodeName(); }
    [[nodiscard]] const QString& value() const { return nodeValue(); }
    void SetValue(const QString& aValue) { SetNodeValue(aValue); }
    // The element that carries the attribute.
    [[nodiscard]] TNode* ownerNode() const { return parentNode(); }

    [[nodiscard]] bool IsAttribute() const override { return true; }
    void FillStatisticsSingleNode(TStatisticsRecord& TempStatistics) const override;
    [[nodiscard]] std::unique_ptr<TNode> CloneNode() const override { return CloneAttr(); }

    // Virtual operations added after those of the node.
    [[nodiscard]] virtual int32_t TagNumber() const { return NoNumber; }
    [[nodiscard]] virtual bool IsClassAttr() const { return false; }
    [[nodiscard]] virtual bool IsIDAttr() const { return false; }
    // A detached copy of this attribute node, of its own class.
    [[nodiscard]] virtual std::unique_ptr<TAttr> CloneAttr() const;

protected:
    // For the numbered classes: fills a copy made by their constructor.
    void CopyAttrDataTo(TAttr& aCopy) const { CopyNodeDataTo(aCopy); }
};

// The class of attribute number Number: its stored name stays empty and the class gives the name.
// "class" (26) and "id" (66) also say so, which is how the tree builder finds them.
template <int32_t Number> class TNumberedAttr final : public TAttr {
    static_assert(Number >= 1 && Number <= HighestNumber);

public:
    explicit TNumberedAttr(TNode* aOwnerDocument) : TAttr(aOwnerDocument, QString()) {}

    [[nodiscard]] QString nodeName() const override {
        const QStringView name = NameOfNumber(Number);
        return QString::fromRawData(name.data(), name.size());
    }
    [[nodiscard]] int32_t TagNumber() const override { return Number; }
    [[nodiscard]] bool IsClassAttr() const override { return Number == 26; }
    [[nodiscard]] bool IsIDAttr() const override { return Number == 66; }
    [[nodiscard]] std::unique_ptr<TAttr> CloneAttr() const override {
        auto copy = std::make_unique<TNumberedAttr>(ownerDocument());
        CopyAttrDataTo(*copy);
        return copy;
    }
};

// The 148 classes under their names: THREF_Attr, TACCEPTCHARSET_Attr, TCLASS_Attr ...
#define CORVALUNE_ATTRIBUTE_CLASS(Number, Class, Name) using T##Class##_Attr = TNumberedAttr<Number>;
CORVALUNE_HTML_ATTRIBUTES(CORVALUNE_ATTRIBUTE_CLASS)
#undef CORVALUNE_ATTRIBUTE_CLASS
