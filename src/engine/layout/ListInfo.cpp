#include "engine/layout/ListInfo.h"

#include "core/FastStringList.h"
#include "engine/dom/Style.h"
#include "engine/layout/NodeReportText.h"
#include "engine/parser/Element.h"

void TListInfo::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    const auto add = [&](const char* aName, const QString& aValue) {
        NamesSL.Add(QString::fromLatin1(aName));
        PropertiesSL.Add(aValue);
    };
    add("ListInfo.ItemValue", QString::number(ItemValue));
    add("ListInfo.x_offset", TNodeReportText::PlainFloat(x_offset));
    add("ListInfo.IdxWidth", TNodeReportText::PlainFloat(IdxWidth));
    add("ListInfo.ItemString", u'\'' + QString(ItemString).replace(u'\'', QStringLiteral("''")) + u'\'');
}

void CreateListInfos(TNode* aFirst) {
    WalkChain(aFirst, [](TNode* aNode) {
        auto* element = dynamic_cast<TElement*>(aNode);
        if (element == nullptr || aNode->nodeType() != NodeType::Element)
            return TWalkStep::Skip;
        const bool item = element->Style()->Sp_IsListItem;
        const bool has = element->NodeInfo && element->NodeInfo->IsListInfo();
        if (item && !has && !element->NodeInfo)
            element->NodeInfo = std::make_unique<TListInfo>();
        else if (!item && has)
            element->NodeInfo.reset();
        return TWalkStep::Descend;
    });
}
