/*
 * Builds the first-line controls of a contact editor row, places them, loads one property into
 * them and writes them back. SetVCardProp fills the controls and remembers what they then show,
 * and HasChanged compares the two. A control's signal goes to NotifyChanged, which marks the panel
 * modified; UpdateVCard writes the row into the property with the same identifier. Subclasses add
 * value rows in CreateControls and join in through LoadFromProperty, HasChanged, WriteValue and
 * ClearValues. A write does not refresh the remembered values, so changes are still measured
 * against the load.
 */
#include "contacts/VCardChildPanel.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>

#include "contacts/TimeZonePicker.h"
#include "core/LanguageCodeList.h"
#include "platform/base/SwallowedError.h"
#include "storage/contacts/VCard.h"
#include "ui/DialogTexts.h"
#include "ui/UiLog.h"

namespace {

constexpr int Margin = 10;
constexpr int CaptionWidth = 150;
// Equals Margin + CaptionWidth + Margin (10 + 150 + 10), so values line up with column 1 of
// AddCheckBox.
constexpr int ValueLeft = 170;
constexpr int MemoHeight = 58;
constexpr int32_t TextPreferred = 691;
constexpr int32_t TextLanguage = 692;
constexpr int32_t TextHome = 490;
constexpr int32_t TextWork = 491;
// Dynamic property that holds a control's line number, so that ArrangeVertically can place the
// control again without a separate table.
const char* const LineProperty = "vcardLine";

// The language table the lists show, row 0 "All".
const TLanguageCodeList& Languages() {
    static const TLanguageCodeList table;
    return table;
}

// Matches the TYPE word "pref" in any case, with or without quotes. WriteTypeParameter drops it on
// rows with a slider, because the slider's value has been written as the preference by then.
bool IsPrefTypeItem(const QString& aItem) {
    return TVCardParameter::UnquoteValue(aItem).trimmed().compare(QLatin1String("pref"),
                                                                  Qt::CaseInsensitive) == 0;
}

} // namespace

const TLanguageCodeList& TVCardChildPanel::LanguageTable() {
    return Languages();
}

TVCardChildPanel::TVCardChildPanel(QWidget* aParent, bool aShowPref, bool aShowType)
    : TChildPanel(aParent), FShowPref(aShowPref), FShowType(aShowType) {}

void TVCardChildPanel::AfterCreation(const TImgLibrary* aImages) {
    TChildPanel::AfterCreation(aImages);
    // Without an icon the button would be blank, so it gets a minus sign as its text.
    if (QToolButton* remove = RemoveButton(); remove != nullptr && remove->icon().isNull())
        remove->setText(QStringLiteral("\u2212"));
}

void TVCardChildPanel::CreateControls() {
    TChildPanel::CreateControls();
    if (FShowPref) {
        FPrefLbl = new QLabel(DialogText(TextPreferred, "Preferred"), this);
        FPrefLbl->adjustSize();
        FPrefTb = new QSlider(Qt::Horizontal, this);
        FPrefTb->setObjectName(QStringLiteral("Preferred"));
        FPrefTb->setRange(1, 100);
        FPrefTb->setValue(1);
        FPrefTb->resize(100, 22);
        QObject::connect(FPrefTb, &QSlider::valueChanged, this, [this] { NotifyChanged(); });
    }
    if (FShowType) {
        FTypeHomeChk = new QCheckBox(DialogText(TextHome, "Home"), this);
        FTypeWorkChk = new QCheckBox(DialogText(TextWork, "Work"), this);
        FTypeHomeChk->setObjectName(FTypeHomeChk->text());
        FTypeWorkChk->setObjectName(FTypeWorkChk->text());
        for (QCheckBox* box : {FTypeHomeChk.data(), FTypeWorkChk.data()}) {
            box->adjustSize();
            QObject::connect(box, &QCheckBox::toggled, this, [this] { NotifyChanged(); });
        }
    }
    if (FShowLang) {
        FLangLbl = new QLabel(DialogText(TextLanguage, "Language"), this);
        FLangLbl->adjustSize();
        FLangCb = new QComboBox(this);
        FLangCb->setObjectName(QStringLiteral("Language"));
        QStringList descriptions;
        if (Languages().GetAllLanguageDescriptions(&descriptions))
            FLangCb->addItems(descriptions);
        FLangCb->resize(100, FLangCb->sizeHint().height());
        // Selected before the signal is connected, so building the list reports no change.
        FLangCb->setCurrentIndex(0);
        QObject::connect(FLangCb, &QComboBox::currentIndexChanged, this, [this] { NotifyChanged(); });
    }
}

// Works on a copy of aRight, so the caller gets back the edge the base class set and not the space
// used up here. With an edge of 600, a list 100 wide goes to 500, a caption 60 wide to 430, and
// the next group ends at 420.
void TVCardChildPanel::ArrangeHorizontally(int& aRight) {
    TChildPanel::ArrangeHorizontally(aRight);
    // The first line from the remove button leftwards: language list, its caption, slider, its
    // caption, Work, Home.
    int right = aRight;
    if (FLangCb && FLangLbl) {
        FLangCb->move(right - FLangCb->width(), FLangCb->y());
        FLangLbl->move(FLangCb->x() - Margin - FLangLbl->width(), FLangLbl->y());
        right = FLangLbl->x() - Margin;
    }
    if (FShowPref && FPrefTb && FPrefLbl) {
        FPrefTb->move(right - FPrefTb->width(), FPrefTb->y());
        FPrefLbl->move(FPrefTb->x() - Margin - FPrefLbl->width(), FPrefLbl->y());
        right = FPrefLbl->x() - Margin;
    }
    if (FShowType && FTypeHomeChk && FTypeWorkChk) {
        FTypeWorkChk->move(right - FTypeWorkChk->width(), FTypeWorkChk->y());
        FTypeHomeChk->move(FTypeWorkChk->x() - Margin - FTypeHomeChk->width(), FTypeHomeChk->y());
    }
    // Takes what is left of the row's width: in a row 500 wide a control at 170 gets 500 - 10 -
    // 170 = 320. In a very narrow row the result could be negative, hence the minimum of 20.
    for (const QPointer<QWidget>& control : FValueControls)
        if (control)
            control->resize(std::max(20, width() - Margin - control->x()), control->height());
}

void TVCardChildPanel::ArrangeVertically() {
    TChildPanel::ArrangeVertically();
    if (FShowPref) {
        CenterInRow(FPrefLbl, 1);
        CenterInRow(FPrefTb, 1);
    }
    if (FLangCb) {
        CenterInRow(FLangLbl, 1);
        CenterInRow(FLangCb, 1);
    }
    if (FShowType) {
        CenterInRow(FTypeHomeChk, 1);
        CenterInRow(FTypeWorkChk, 1);
    }
    for (const QPointer<QWidget>& control : FValueControls) {
        if (!control)
            continue;
        const int line = control->property(LineProperty).toInt();
        // A memo is taller than one line, so it starts at the top of its line; centring it would
        // push it over the line above.
        if (qobject_cast<QPlainTextEdit*>(control) != nullptr)
            control->move(control->x(), RowTop(line));
        else
            CenterInRow(control, line);
    }
}

QLabel* TVCardChildPanel::AddLabel(int aLine, const QString& aCaption) {
    auto* label = new QLabel(aCaption, this);
    label->setGeometry(Margin, RowTop(aLine), CaptionWidth, 24);
    label->setProperty(LineProperty, aLine);
    return label;
}

// The order of calls matters: FocusFirstValue picks the first control appended here that still
// exists.
void TVCardChildPanel::PlaceValueControl(QWidget* aControl, int aLine) {
    aControl->setProperty(LineProperty, aLine);
    aControl->move(ValueLeft, RowTop(aLine));
    FValueControls.append(aControl);
}

QLineEdit* TVCardChildPanel::AddEditRow(int aLine, const QString& aCaption) {
    AddLabel(aLine, aCaption);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(aCaption);
    edit->setMaxLength(64000);
    edit->resize(300, edit->sizeHint().height());
    PlaceValueControl(edit, aLine);
    QObject::connect(edit, &QLineEdit::textChanged, this, [this] { NotifyChanged(); });
    return edit;
}

QPlainTextEdit* TVCardChildPanel::AddMemoRow(int aLine, const QString& aCaption) {
    AddLabel(aLine, aCaption);
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(aCaption);
    memo->resize(300, MemoHeight);
    memo->setTabChangesFocus(true);
    PlaceValueControl(memo, aLine);
    QObject::connect(memo, &QPlainTextEdit::textChanged, this, [this] { NotifyChanged(); });
    return memo;
}

// The picker is not handed to PlaceValueControl, so it is neither stretched to the right edge nor
// considered by FocusFirstValue.
TTimeZonePicker* TVCardChildPanel::AddTimeZoneRow(int aLine, const QString& aCaption) {
    AddLabel(aLine, aCaption);
    auto* picker = new TTimeZonePicker(this);
    picker->setObjectName(aCaption);
    picker->setProperty(LineProperty, aLine);
    picker->move(ValueLeft, RowTop(aLine));
    picker->OnChange = [this] { NotifyChanged(); };
    return picker;
}

void TVCardChildPanel::ShowLoadedOffset(TTimeZonePicker* aPicker, int32_t aMinutes) {
    if (aPicker == nullptr)
        return;
    // The picker's initializing state has to surround SetOffset, as its OnChange leads to
    // NotifyChanged.
    aPicker->SetInitializing(true);
    aPicker->SetOffset(aMinutes);
    aPicker->SetInitializing(false);
}

QCheckBox* TVCardChildPanel::AddCheckBox(int aLine, int aColumn, const QString& aCaption) {
    auto* box = new QCheckBox(aCaption, this);
    box->setObjectName(aCaption);
    // Columns are 160 apart: column 0 starts at 10, column 1 at 170, column 2 at 330.
    box->setGeometry(Margin + aColumn * (CaptionWidth + Margin), RowTop(aLine), CaptionWidth, 24);
    QObject::connect(box, &QCheckBox::toggled, this, [this] { NotifyChanged(); });
    return box;
}

void TVCardChildPanel::FocusFirstValue() {
    for (const QPointer<QWidget>& control : FValueControls)
        if (control) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// The -1 equals the initial FOldPref, so a row without slider does not count as changed on account
// of the preference.
int32_t TVCardChildPanel::Pref() const {
    return FPrefTb ? FPrefTb->value() : -1;
}

void TVCardChildPanel::SetPref(int32_t aValue) {
    if (!FPrefTb)
        return;
    FPrefTb->setValue(aValue);
    // Read back from the slider, which clamps to 1 to 100: a value of 0 is shown and remembered as
    // 1. Remembering aValue itself would make the row look changed right after loading.
    FOldPref = FPrefTb->value();
}

QComboBox* TVCardChildPanel::LanguageList() const {
    return FLangCb;
}

int32_t TVCardChildPanel::Lang() const {
    return FLangCb ? FLangCb->currentIndex() : -1;
}

void TVCardChildPanel::SetLang(int32_t aIndex) {
    if (!FLangCb)
        return;
    FLangCb->setCurrentIndex(aIndex);
    // Read back for the same reason as in SetPref: the list decides which index it really shows.
    FOldLang = FLangCb->currentIndex();
}

std::vector<TVCardParameter> TVCardChildPanel::ParametersOf(const TVCardProperty& aProperty, int32_t aCode) {
    std::vector<TVCardParameter> found;
    for (const TVCardParameter& parameter : aProperty.Parameters)
        if (parameter.NameCode() == aCode)
            found.push_back(parameter);
    return found;
}

void TVCardChildPanel::RestoreParameters(TVCardProperty& aProperty, int32_t aCode,
                                         const std::vector<TVCardParameter>& aLoaded) {
    // Equal lists return early, which keeps the parameters where they stand. Otherwise the loaded
    // ones go to the end, so their place among the other parameters can change.
    if (ParametersOf(aProperty, aCode) == aLoaded)
        return;
    aProperty.RemoveParameter(aCode);
    aProperty.Parameters.insert(aProperty.Parameters.end(), aLoaded.begin(), aLoaded.end());
}

uint32_t TVCardChildPanel::PropType() const {
    uint32_t bits = 0;
    if (FTypeHomeChk && FTypeHomeChk->isChecked())
        bits |= VCardType::Home;
    if (FTypeWorkChk && FTypeWorkChk->isChecked())
        bits |= VCardType::Work;
    return bits;
}

void TVCardChildPanel::SetPropType(uint32_t aBits) {
    if (FTypeHomeChk)
        FTypeHomeChk->setChecked((aBits & VCardType::Home) != 0);
    if (FTypeWorkChk)
        FTypeWorkChk->setChecked((aBits & VCardType::Work) != 0);
    // PropType returns just the bits that have a box, so a loaded bit without one does not make
    // the row look changed. The call is virtual and uses a subclass's boxes where it overrides
    // PropType.
    FOldType = PropType();
}

// Built from the boxes that exist. A mask of 0 makes UpdateVCard leave TYPE alone altogether.
uint32_t TVCardChildPanel::TypeMask() const {
    uint32_t mask = 0;
    if (FTypeHomeChk)
        mask |= VCardType::Home;
    if (FTypeWorkChk)
        mask |= VCardType::Work;
    return mask;
}

bool TVCardChildPanel::HasChanged() const {
    return Pref() != FOldPref || PropType() != FOldType || Lang() != FOldLang;
}

void TVCardChildPanel::SetVCardProp(const TVCardProperty& aProperty) {
    try {
        SetInitializing(true);
        LoadFromProperty(aProperty);
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
    // Stands after the try block so that it also runs when loading throws; otherwise NotifyChanged
    // would go on ignoring the user's edits.
    SetInitializing(false);
}

void TVCardChildPanel::LoadFromProperty(const TVCardProperty& aProperty) {
    SetID(aProperty.ID);
    FWritten = false;
    SetPropType(aProperty.TypeParam());
    // PREF counts 1 as most preferred while the slider counts upwards, so the value is subtracted
    // from NoPreference. UpdateVCard subtracts again, which gives back the loaded number as long
    // as the slider did not clamp it.
    SetPref(TVCardProperty::NoPreference - aProperty.PreferredParam());
    FOldLangParams = ParametersOf(aProperty, VCardParameterList::Language);
    // The first LANGUAGE parameter decides the row shown. A code the table lacks gives a negative
    // index and shows row 0, while FOldLangParams still holds the original text.
    const int32_t index = FOldLangParams.empty()
                              ? 0
                              : Languages().SearchLanguageCode(FOldLangParams.front().Text().trimmed(), true);
    SetLang(std::max(index, 0));
}

void TVCardChildPanel::WriteLanguageParameter(TVCardProperty& aProperty) const {
    // The comparison is with the load, not the last write. Picking row 5, committing and then
    // going back to the loaded row therefore restores the original parameters, even if they hold a
    // language the table lacks.
    if (Lang() == FOldLang) {
        RestoreParameters(aProperty, VCardParameterList::Language, FOldLangParams);
        return;
    }
    aProperty.RemoveParameter(VCardParameterList::Language);
    if (Lang() > 0)
        aProperty.AddParameter(QStringLiteral("LANGUAGE"), Languages().GetLanguageCode(Lang()));
}

void TVCardChildPanel::WriteTypeParameter(TVCardProperty& aProperty) const {
    // TYPE words the row has no box for (another property's words, x- names) stay as written.
    QStringList foreign;
    // Collected before SetTypeParam, because the TYPE bits cannot carry these words.
    for (const TVCardParameter& parameter : aProperty.Parameters)
        if (parameter.NameCode() == VCardParameterList::Type)
            for (const QString& item : parameter.Items())
                if (aProperty.StrToType(item) == 0 && !(FShowPref && IsPrefTypeItem(item)))
                    foreign.append(item);
    const uint32_t mask = TypeMask();
    // Bits outside the mask come from the property, bits inside it from the boxes. If the property
    // has Home and a bit without box, and the user changes Home to Work, the result is Work and
    // that other bit.
    aProperty.SetTypeParam((aProperty.TypeParam() & ~mask) | (PropType() & mask));
    if (foreign.isEmpty())
        return;
    const int32_t index = aProperty.IndexOfParameter(VCardParameterList::Type);
    // TYPE may be absent at this point, for example when no bit is set; then the kept words form a
    // new parameter.
    if (index >= 0) {
        TVCardParameter& type = aProperty.Parameters[static_cast<size_t>(index)];
        type.SetValue(type.Value() + QLatin1Char(',') + foreign.join(QLatin1Char(',')));
    } else
        aProperty.AddParameter(QStringLiteral("TYPE"), foreign.join(QLatin1Char(',')));
}

void TVCardChildPanel::UpdateVCard(TVCard& aVCard) {
    try {
        TVCardProperty* property = aVCard.SearchProperty(ID());
        if (property == nullptr || property->Deleted)
            return;
        // Has to come before WriteTypeParameter, which drops the word "pref" in reliance on the
        // preference being stored here.
        if (FShowPref)
            property->SetPreferredParam(TVCardProperty::NoPreference - Pref());
        if (TypeMask() != 0)
            WriteTypeParameter(*property);
        if (FLangCb)
            WriteLanguageParameter(*property);
        if (FAltID >= 0)
            property->SetAltIDParam(FAltID);
        // The value is written as plain 4.0 text: an encoding or character set it was read in no
        // longer applies.
        property->RemoveParameter(VCardParameterList::Encoding);
        property->RemoveParameter(VCardParameterList::Charset);
        WriteValue(*property);
        // Set last, so an exception on the way does not mark the row as written.
        FWritten = true;
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}

void TVCardChildPanel::NotifyChanged() {
    // Typing a letter and deleting it before a commit leaves the second signal without effect,
    // since nothing differs any more. After a commit FWritten lets it through, so the card does
    // not keep the letter.
    if (Initializing() || ParentLoading() || !NeedsWrite())
        return;
    SetModified(true);
}

void TVCardChildPanel::ResetOldValues() {
    FOldPref = -1;
    FOldType = 0;
    FOldLang = -1;
    FOldLangParams.clear();
    FAltID = -1;
    FWritten = false;
}

void TVCardChildPanel::Reset() {
    // Emptying the controls fires their change signals, which NotifyChanged ignores while this
    // state lasts; it therefore ends only after ClearValues.
    SetInitializing(true);
    TChildPanel::Reset();
    ResetOldValues();
    if (FPrefTb)
        FPrefTb->setValue(1);
    if (FTypeHomeChk)
        FTypeHomeChk->setChecked(false);
    if (FTypeWorkChk)
        FTypeWorkChk->setChecked(false);
    if (FLangCb)
        FLangCb->setCurrentIndex(0);
    ClearValues();
    SetInitializing(false);
}
