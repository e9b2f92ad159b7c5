#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include "broker/settings/EngineSettingsAccess.h"
#include "shell/settings/ColourButton.h"
#include "shell/settings/HTTPConfigConversions.h"

// What the pages both settings dialogs show alike store and load.

// The texts of a list's items, in order.
[[nodiscard]] inline QStringList ListTexts(const QListWidget& aList) {
    QStringList texts;
    texts.reserve(aList.count());
    for (int i = 0; i < aList.count(); ++i)
        texts.append(aList.item(i)->text());
    return texts;
}

// Hands the start-up pages the list shows to the hub, which saves them when it took them.
inline void StoreStartupPages(const QListWidget& aList, TEngineSettingsAccess& aHub) {
    if (aHub.CopyStartupPagesFromList(ListTexts(aList)))
        aHub.SaveStartupPages();
}

// The speed-dial page both settings dialogs show with the same controls: what is stored for it and
// how its controls show that. The background choice is left to the dialog, whose radio buttons
// keep their exclusivity each in their own way: the dialog selects the stored one itself.

template <typename TDialog> void LoadSpeedDialPage(TDialog& aDialog, TEngineSettingsAccess& aHub) {
    namespace conv = HTTPConfigConversions;
    constexpr int32_t Silver = 0xC0C0C0;
    aDialog.ColorBkgCbx->SetColour(conv::IntSetting(aHub, u"SpeedDialBkgColor", Silver));
    aDialog.ImageBkgEdt->setText(conv::StringSetting(aHub, u"SpeedDialBkgImage"));
    aDialog.StretchBkgImgChk->setChecked(conv::BoolSetting(aHub, u"SpeedDialBkgStretch", false));
    aDialog.ProportionalBkgImgChk->setChecked(conv::BoolSetting(aHub, u"SpeedDialBkgProportional", false));
    aDialog.CenterBkgImgChk->setChecked(conv::BoolSetting(aHub, u"SpeedDialBkgCenter", false));
    aDialog.EntriesColorCbx->SetColour(conv::IntSetting(aHub, u"SpeedDialItemColor", Silver));
    aDialog.EntriesColumnsCbx->setCurrentIndex(conv::GridIndex(conv::IntSetting(aHub, u"SpeedDialCols", 4)));
    aDialog.EntriesRowsCbx->setCurrentIndex(conv::GridIndex(conv::IntSetting(aHub, u"SpeedDialRows", 3)));
    aDialog.TransparencyEdt->setValue(
        conv::Clamped(conv::IntSetting(aHub, u"SpeedDialItemAlfa", 120), 0, 255));
    aDialog.SizeCbx->setCurrentIndex(conv::Clamped(conv::IntSetting(aHub, u"SpeedDialItemSize", 1), 0, 2));
    aDialog.ImgQualityCbx->setCurrentIndex(
        conv::Clamped(conv::IntSetting(aHub, u"SpeedDialImgQuality", 1), 0, 3));
}

template <typename TDialog> void StoreSpeedDialPage(const TDialog& aDialog, TEngineSettingsAccess& aHub) {
    const int32_t background = aDialog.ColorBkgRbt->isChecked()    ? 1
                               : aDialog.ImageBkgRbtn->isChecked() ? 2
                                                                   : 0;
    aHub.WriteSetting(u"SpeedDialBkgType", background);
    aHub.WriteSetting(u"SpeedDialBkgColor", aDialog.ColorBkgCbx->Colour());
    aHub.WriteSetting(u"SpeedDialBkgImage", aDialog.ImageBkgEdt->text());
    aHub.WriteSetting(u"SpeedDialBkgStretch", aDialog.StretchBkgImgChk->isChecked());
    aHub.WriteSetting(u"SpeedDialBkgProportional", aDialog.ProportionalBkgImgChk->isChecked());
    aHub.WriteSetting(u"SpeedDialBkgCenter", aDialog.CenterBkgImgChk->isChecked());
    aHub.WriteSetting(u"SpeedDialItemColor", aDialog.EntriesColorCbx->Colour());
    aHub.WriteSetting(u"SpeedDialRows", aDialog.EntriesRowsCbx->currentIndex() + 1);
    aHub.WriteSetting(u"SpeedDialCols", aDialog.EntriesColumnsCbx->currentIndex() + 1);
    aHub.WriteSetting(u"SpeedDialItemAlfa", aDialog.TransparencyEdt->value());
    aHub.WriteSetting(u"SpeedDialImgQuality", aDialog.ImgQualityCbx->currentIndex());
    aHub.WriteSetting(u"SpeedDialItemSize", aDialog.SizeCbx->currentIndex());
}
