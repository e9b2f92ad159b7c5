#include "engine/layout/ListInfo.h"

#include "core/FastStringList.h"
#include "engine/layout/NodeReportText.h"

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
