#pragma once

#include <cstdint>
#include <vector>

#include <QPointer>
#include <QString>

#include "storage/contacts/VCardParameter.h"
#include "ui/ChildPanel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class TLanguageCodeList;
class TTimeZonePicker;
class TVCard;
class TVCardProperty;

// One property of the contact editor: a row of a TVCardPanelManager with the preference slider
// and the Home and Work boxes on its first line, and the value controls a subclass adds below.
// A row may also show the Language list (the LANGUAGE parameter), chosen before AfterCreation.
// The row remembers what it loaded; an edit that leaves it different commits the contact, and
// from then on the row is written at every commit, so an edit back to the loaded value is
// written too. Parameters the row has no control for are left as the property had them.
class TVCardChildPanel : public TChildPanel {
public:
    TVCardChildPanel(QWidget* aParent, bool aShowPref, bool aShowType);

    // Loads the property (identifier and values) and ends the row's initializing state.
    void SetVCardProp(const TVCardProperty& aProperty);
    // The values differ from the loaded ones.
    [[nodiscard]] virtual bool HasChanged() const;
    // The row has to be written at the next commit: changed now, or written since it was loaded.
    [[nodiscard]] bool NeedsWrite() const { return HasChanged() || FWritten; }
    // Writes the row into the property of its identifier in aVCard; nothing when it is missing.
    void UpdateVCard(TVCard& aVCard);
    // ALTID for the next write: 1 and above written, 0 removed, -1 left alone.
    void SetAltID(int32_t aAltID) { FAltID = aAltID; }

    // 1 (least preferred) to 100; -1 without slider.
    [[nodiscard]] int32_t Pref() const;
    void SetPref(int32_t aValue);
    // The TYPE bits the row's boxes show.
    // Index into the language table (0 "All", no LANGUAGE); -1 without list.
    [[nodiscard]] int32_t Lang() const;
    void SetLang(int32_t aIndex);
    // Shows the Language list; takes effect at AfterCreation.
    void SetShowLang(bool aShow) { FShowLang = aShow; }
    [[nodiscard]] QComboBox* LanguageList() const;
    [[nodiscard]] virtual uint32_t PropType() const;
    virtual void SetPropType(uint32_t aBits);

    void AfterCreation(const TImgLibrary* aImages = nullptr) override;
    void Reset() override;
    // The keyboard focus into the first value control.
    void FocusFirstValue();

protected:
    // The TYPE bits the row has boxes for; the others the property had are kept.
    [[nodiscard]] virtual uint32_t TypeMask() const;
    virtual void LoadFromProperty(const TVCardProperty& aProperty);
    // Writes the row's value into aProperty; the parameters are done by then.
    virtual void WriteValue(TVCardProperty& /*aProperty*/) {}
    virtual void ResetOldValues();
    // Empties the value controls and their remembered values, for a row without property.
    virtual void ClearValues() {}

    void CreateControls() override;
    void ArrangeVertically() override;
    void ArrangeHorizontally(int& aRight) override;

    // Value controls on line aLine: a caption at the left and the control beside it, stretched to
    // the right edge; every change goes through NotifyChanged.
    QLabel* AddLabel(int aLine, const QString& aCaption);
    QLineEdit* AddEditRow(int aLine, const QString& aCaption);
    // 58 pixels high, so it takes two lines.
    QPlainTextEdit* AddMemoRow(int aLine, const QString& aCaption);
    QCheckBox* AddCheckBox(int aLine, int aColumn, const QString& aCaption);
    // A time zone picker beside the caption, 75 pixels wide, reporting through NotifyChanged.
    TTimeZonePicker* AddTimeZoneRow(int aLine, const QString& aCaption);
    // Shows aMinutes in aPicker as loaded, without reporting a change.
    static void ShowLoadedOffset(TTimeZonePicker* aPicker, int32_t aMinutes);
    // The language table the lists show, row 0 "All".
    [[nodiscard]] static const TLanguageCodeList& LanguageTable();
    // The parameters of aCode a property has, in their order.
    [[nodiscard]] static std::vector<TVCardParameter> ParametersOf(const TVCardProperty& aProperty,
                                                                   int32_t aCode);
    // Gives aProperty back the parameters of aCode it was loaded with (aLoaded), when they differ.
    static void RestoreParameters(TVCardProperty& aProperty, int32_t aCode,
                                  const std::vector<TVCardParameter>& aLoaded);
    // The control beside the caption of line aLine, stretched to the right edge.
    void PlaceValueControl(QWidget* aControl, int aLine);

    // Commits the contact unless the row is loading, or unchanged and never written.
    void NotifyChanged();

    QPointer<QCheckBox> FTypeHomeChk;
    QPointer<QCheckBox> FTypeWorkChk;

private:
    void WriteTypeParameter(TVCardProperty& aProperty) const;
    void WriteLanguageParameter(TVCardProperty& aProperty) const;

    QPointer<QLabel> FPrefLbl;
    QPointer<QSlider> FPrefTb;
    QPointer<QLabel> FLangLbl;
    QPointer<QComboBox> FLangCb;
    const bool FShowPref;
    const bool FShowType;
    bool FShowLang = false;
    int32_t FOldLang = -1;
    // LANGUAGE as loaded, kept while the list shows the loaded entry (also a language the table
    // lacks).
    std::vector<TVCardParameter> FOldLangParams;
    int32_t FOldPref = -1;
    uint32_t FOldType = 0;
    int32_t FAltID = -1;
    bool FWritten = false;
    QList<QPointer<QWidget>> FValueControls; // stretched to the right edge
};
