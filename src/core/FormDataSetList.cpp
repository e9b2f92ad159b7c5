#include "core/FormDataSetList.h"

#include <memory>

TFormDataSetItem::TFormDataSetItem(const QString& aName, const QString& aValue, uint8_t aValueType)
    : FName(aName), FValue(aValue), FValueType(aValueType) {}

TFormDataSetList::~TFormDataSetList() {
    ClearAndFree();
}

void TFormDataSetList::AddFormDataSet(const QString& aName, const QString& aValue, uint8_t aValueType) {
    AddOwned(std::make_unique<TFormDataSetItem>(aName, aValue, aValueType));
}

void TFormDataSetList::CopyFrom(const TFormDataSetList* aSource) {
    // Copying a list onto itself would free the items before reading them.
    if (aSource == nullptr || aSource == this)
        return;
    ClearAndFree();
    for (int32_t i = 0; i < aSource->Count(); ++i) {
        const TFormDataSetItem* item = aSource->Items[i];
        // An entry emptied by FreeRange ends the copy there, as any other failure does.
        if (item == nullptr)
            break;
        AddFormDataSet(item->Name(), item->Value(), item->ValueType());
    }
}
