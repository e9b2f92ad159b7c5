#pragma once

#include <cstdint>

#include <QString>

#include "core/FastList.h"

// One name and value of an HTML form's data set.
class TFormDataSetItem {
public:
    TFormDataSetItem(const QString& aName, const QString& aValue, uint8_t aValueType);

    [[nodiscard]] const QString& Name() const { return FName; }
    [[nodiscard]] const QString& Value() const { return FValue; }
    // 1 when Value is the path of a file chosen in a file-selection input, 0 for other controls.
    [[nodiscard]] uint8_t ValueType() const { return FValueType; }

private:
    QString FName;
    QString FValue;
    uint8_t FValueType {0};
};

// The data set of an HTML form on its way from the form controls to the submission. Owns its items.
class TFormDataSetList : public TFastList<TFormDataSetItem> {
public:
    TFormDataSetList() = default;
    ~TFormDataSetList();

    // Whether the data set already holds the value of a submit button.
    [[nodiscard]] bool HasSubmit() const { return FHasSubmit; }
    void SetHasSubmit(bool aValue) { FHasSubmit = aValue; }

    void AddFormDataSet(const QString& aName, const QString& aValue, uint8_t aValueType);
    // Replaces the items by copies of aSource's items in order; HasSubmit() stays as it is.
    // Nothing for an absent source.
    void CopyFrom(const TFormDataSetList* aSource);

private:
    bool FHasSubmit {false};
};
