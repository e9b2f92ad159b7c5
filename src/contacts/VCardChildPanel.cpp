#include "contacts/VCardChildPanel.h"

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>

#include "platform/base/SwallowedError.h"
#include "storage/contacts/VCard.h"
#include "ui/DialogTexts.h"
#include "ui/UiLog.h"

namespace {

constexpr int Margin = 10;
constexpr int CaptionWidth = 150;
constexpr int ValueLeft = 170;
constexpr int MemoHeight = 58;
constexpr int32_t TextPreferred = 691;
constexpr int32_t TextHome = 490;
constexpr int32_t TextWork = 491;
const char* const LineProperty = "vcardLine";

bool IsPrefTypeItem(const QString& aItem) {
    return TVCardParameter::UnquoteValue(aItem).trimmed().compare(QLatin1String("pref"),
                                                                  Qt::CaseInsensitive) == 0;
}

} // namespace

TVCardChildPanel::TVCardChildPanel(QWidget* aParent, bool aShowPref, bool aShowType)
    : TChildPanel(aParent), FShowPref(aShowPref), FShowType(aShowType) {}

void TVCardChildPanel::AfterCreation(const TImgLibrary* aImages) {
    TChildPanel::AfterCreation(aImages);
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
}

void TVCardChildPanel::ArrangeHorizontally(int& aRight) {
    TChildPanel::ArrangeHorizontally(aRight);
    // The first line from the remove button leftwards: slider, its caption, Work, Home.
    int right = aRight;
    if (FShowPref && FPrefTb && FPrefLbl) {
        FPrefTb->move(right - FPrefTb->width(), FPrefTb->y());
        FPrefLbl->move(FPrefTb->x() - Margin - FPrefLbl->width(), FPrefLbl->y());
        right = FPrefLbl->x() - Margin;
    }
    if (FShowType && FTypeHomeChk && FTypeWorkChk) {
        FTypeWorkChk->move(right - FTypeWorkChk->width(), FTypeWorkChk->y());
        FTypeHomeChk->move(FTypeWorkChk->x() - Margin - FTypeHomeChk->width(), FTypeHomeChk->y());
    }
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
    if (FShowType) {
        CenterInRow(FTypeHomeChk, 1);
        CenterInRow(FTypeWorkChk, 1);
    }
    for (const QPointer<QWidget>& control : FValueControls) {
        if (!control)
            continue;
        const int line = control->property(LineProperty).toInt();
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

QCheckBox* TVCardChildPanel::AddCheckBox(int aLine, int aColumn, const QString& aCaption) {
    auto* box = new QCheckBox(aCaption, this);
    box->setObjectName(aCaption);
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

int32_t TVCardChildPanel::Pref() const {
    return FPrefTb ? FPrefTb->value() : -1;
}

void TVCardChildPanel::SetPref(int32_t aValue) {
    if (!FPrefTb)
        return;
    FPrefTb->setValue(aValue);
    FOldPref = FPrefTb->value();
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
    FOldType = PropType();
}

uint32_t TVCardChildPanel::TypeMask() const {
    uint32_t mask = 0;
    if (FTypeHomeChk)
        mask |= VCardType::Home;
    if (FTypeWorkChk)
        mask |= VCardType::Work;
    return mask;
}

bool TVCardChildPanel::HasChanged() const {
    return Pref() != FOldPref || PropType() != FOldType;
}

void TVCardChildPanel::SetVCardProp(const TVCardProperty& aProperty) {
    try {
        SetInitializing(true);
        LoadFromProperty(aProperty);
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
    SetInitializing(false);
}

void TVCardChildPanel::LoadFromProperty(const TVCardProperty& aProperty) {
    SetID(aProperty.ID);
    FWritten = false;
    SetPropType(aProperty.TypeParam());
    SetPref(TVCardProperty::NoPreference - aProperty.PreferredParam());
}

void TVCardChildPanel::WriteTypeParameter(TVCardProperty& aProperty) const {
    // TYPE words the row has no box for (another property's words, x- names) stay as written.
    QStringList foreign;
    for (const TVCardParameter& parameter : aProperty.Parameters)
        if (parameter.NameCode() == VCardParameterList::Type)
            for (const QString& item : parameter.Items())
                if (aProperty.StrToType(item) == 0 && !(FShowPref && IsPrefTypeItem(item)))
                    foreign.append(item);
    const uint32_t mask = TypeMask();
    aProperty.SetTypeParam((aProperty.TypeParam() & ~mask) | (PropType() & mask));
    if (foreign.isEmpty())
        return;
    const int32_t index = aProperty.IndexOfParameter(VCardParameterList::Type);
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
        if (FShowPref)
            property->SetPreferredParam(TVCardProperty::NoPreference - Pref());
        if (TypeMask() != 0)
            WriteTypeParameter(*property);
        if (FAltID >= 0)
            property->SetAltIDParam(FAltID);
        // The value is written as plain 4.0 text: an encoding or character set it was read in no
        // longer applies.
        property->RemoveParameter(VCardParameterList::Encoding);
        property->RemoveParameter(VCardParameterList::Charset);
        WriteValue(*property);
        FWritten = true;
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}

void TVCardChildPanel::NotifyChanged() {
    if (Initializing() || ParentLoading() || !NeedsWrite())
        return;
    SetModified(true);
}

void TVCardChildPanel::ResetOldValues() {
    FOldPref = -1;
    FOldType = 0;
    FAltID = -1;
    FWritten = false;
}

void TVCardChildPanel::Reset() {
    SetInitializing(true);
    TChildPanel::Reset();
    ResetOldValues();
    if (FPrefTb)
        FPrefTb->setValue(1);
    if (FTypeHomeChk)
        FTypeHomeChk->setChecked(false);
    if (FTypeWorkChk)
        FTypeWorkChk->setChecked(false);
    ClearValues();
    SetInitializing(false);
}
