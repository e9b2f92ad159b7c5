#pragma once

// A settings dialog against a real hub whose settings go through the real settings store: values
// stored, shown, changed, confirmed or cancelled, saved at the end of the run and read again by the
// next.

#include <functional>
#include <optional>
#include <vector>

#include <QCheckBox>
#include <QComboBox>

#include <gtest/gtest.h>

#include "../SettingsStoreHub.h"

// A setting as text: a number, "true" or "false", the text itself, or "?" when there is none.
inline QString SettingText(TEngineSettingsAccess& aHub, const QString& aName) {
    const std::optional<TSettingValue> value = aHub.SettingValue(aName);
    if (!value)
        return QStringLiteral("?");
    if (const auto* number = std::get_if<int32_t>(&*value))
        return QString::number(*number);
    if (const auto* flag = std::get_if<bool>(&*value))
        return *flag ? QStringLiteral("true") : QStringLiteral("false");
    if (const auto* text = std::get_if<QString>(&*value))
        return *text;
    return QStringLiteral("?");
}

inline QString Current(QComboBox* aCombo) {
    return aCombo->currentText();
}

inline QString Checked(QCheckBox* aBox) {
    return aBox->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
}

// One setting: the value stored before the run (none leaves the default), what the dialog shows for
// it, what the user does (nothing for most), and what the next run reads.
template <typename TDialog> struct TRoundTripRow {
    const char* Name;
    QString Setting;
    std::optional<TSettingValue> Stored;
    std::function<QString(TDialog&)> Shown;
    QString ExpectedShown;
    std::function<void(TDialog&)> Edit;
    QString ExpectedRead;
};

// Stores every row's value, runs the dialog made by aOpen on the next run, confirms it with OK (or
// cancels it), and checks what the run after that reads: each row's expected value after OK, the
// value as it was before the dialog after Cancel.
template <typename TDialog>
void RunRoundTrip(TSettingsStoreHub& aHub, const std::vector<TRoundTripRow<TDialog>>& aRows,
                  const std::function<std::unique_ptr<TDialog>(THubAccess*)>& aOpen, bool aConfirm = true) {
    ASSERT_TRUE(aHub.Start());
    for (const TRoundTripRow<TDialog>& row : aRows)
        if (row.Stored)
            aHub.Hub()->EngineSettings().WriteSetting(row.Setting, *row.Stored);
    ASSERT_TRUE(aHub.Start());
    QStringList before;
    for (const TRoundTripRow<TDialog>& row : aRows)
        before.append(SettingText(aHub.Hub()->EngineSettings(), row.Setting));
    {
        const std::unique_ptr<TDialog> dialog = aOpen(aHub.Hub());
        for (const TRoundTripRow<TDialog>& row : aRows) {
            EXPECT_EQ(row.Shown(*dialog), row.ExpectedShown) << row.Name;
            if (row.Edit)
                row.Edit(*dialog);
        }
        if (aConfirm)
            dialog->OKBtnClick();
        else
            dialog->CancelBtn->click();
        ASSERT_FALSE(dialog->isVisible());
    }
    ASSERT_TRUE(aHub.Start());
    for (size_t i = 0; i < aRows.size(); ++i)
        EXPECT_EQ(SettingText(aHub.Hub()->EngineSettings(), aRows[i].Setting),
                  aConfirm ? aRows[i].ExpectedRead : before[qsizetype(i)])
            << aRows[i].Name << (aConfirm ? " after OK" : " after Cancel");
}
