#include "contacts/VCardEditor.h"

#include <QApplication>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "contacts/ContactsLog.h"
#include "contacts/VCardChildPanel.h"
#include "contacts/VCardKinds.h"
#include "contacts/VCardPanelManager.h"
#include "contacts/VCardScrollBox.h"
#include "contacts/VCardViewer.h"
#include "core/DataURI.h"
#include "platform/base/SwallowedError.h"
#include "storage/contacts/VCard.h"
#include "ui/DialogTexts.h"
#include "ui/UiLog.h"

namespace {

using namespace VCardPropertyList;

struct TEditorTab {
    int32_t Text;
    const char* Caption;
    std::initializer_list<int32_t> Kinds;
};

const TEditorTab EditorTabs[TVCardEditor::TabCount] = {
    {387, "Identification", {FullName, Name, Nickname, Photo, BDay, Anniversary, Gender}},
    {388, "Address", {Adr}},
    {389, "eMail", {Email}},
    {390, "Telephone", {Tel}},
    {391, "Organization", {Title, Role, Logo, Org, Member, Related}},
    {392, "Other", {Kind, IMPP, Lang, Categories, Note, URL, TZ, Geo, Key}},
};

constexpr int HeaderHeight = 110;

// The card's photo follows its preferred PHOTO when that holds the picture inline; a photo the
// card names only by an outside address is left as it was, never fetched.
void RefreshPhoto(TVCard& aVCard) {
    const QString uri = aVCard.PreferredPhotoURI();
    if (uri.isEmpty() && !aVCard.HasPhotoProperty()) {
        aVCard.SetPreferredPhotoBitmap(QImage());
        return;
    }
    TDataURI data;
    QImage image;
    if (uri.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) && data.SetURI(uri) &&
        image.loadFromData(data.Data()))
        aVCard.SetPreferredPhotoBitmap(image);
}

// Tells the log which control of the editor has the keyboard: the group's kind, the row and the
// control, so that a test can walk the editor with the keys alone.
void LogFocus(const QWidget& aEditor, QWidget* aNow) {
    if (!lcContacts().isDebugEnabled() || aNow == nullptr || !aEditor.isAncestorOf(aNow))
        return;
    QString control = aNow->objectName();
    const TVCardChildPanel* row = nullptr;
    for (QWidget* up = aNow->parentWidget(); up != nullptr && row == nullptr; up = up->parentWidget()) {
        row = dynamic_cast<const TVCardChildPanel*>(up);
        if (row == nullptr && !up->objectName().isEmpty() && up->parentWidget() != nullptr &&
            dynamic_cast<const TVCardChildPanel*>(up->parentWidget()) != nullptr)
            control = up->objectName() + QLatin1Char('/') + control;
    }
    for (QWidget* up = aNow->parentWidget(); up != nullptr; up = up->parentWidget())
        if (const auto* manager = dynamic_cast<const TVCardPanelManager*>(up)) {
            int32_t index = -1;
            for (int32_t i = 0; i < manager->ChildPanelCount(); ++i)
                if (manager->Row(i) == row)
                    index = i;
            qCDebug(lcContacts).noquote() << QStringLiteral("editor focus %1 %2 %3")
                                                 .arg(QString::fromLatin1(manager->Kind().Title))
                                                 .arg(index)
                                                 .arg(row != nullptr ? control : QStringLiteral("add"));
            return;
        }
}

} // namespace

TVCardEditor::TVCardEditor(QWidget* aParent) : QWidget(aParent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FVCardViewer = new TVCardViewer(this);
    FVCardViewer->setFixedHeight(HeaderHeight);
    layout->addWidget(FVCardViewer);
    FVCardPc = new QTabWidget(this);
    FVCardPc->setObjectName(QStringLiteral("ContactPages"));
    layout->addWidget(FVCardPc, 1);
    for (int i = 0; i < TabCount; ++i) {
        auto* box = new TVCardScrollBox(FVCardPc);
        box->setObjectName(QString::fromLatin1(EditorTabs[i].Caption));
        box->OnModified = [this] { SetModified(true); };
        box->OnAddChildPanel = [this](int32_t aCode, int32_t& aID) { ChildPanelAdded(aCode, aID); };
        box->OnRemoveChildPanel = [this](int32_t aID) { ChildPanelRemoved(aID); };
        FVCardPc->addTab(box, QString());
        FBoxes[static_cast<size_t>(i)] = box;
    }
    QObject::connect(qApp, &QApplication::focusChanged, this,
                     [this](QWidget*, QWidget* aNow) { LogFocus(*this, aNow); });
    QObject::connect(FVCardPc, &QTabWidget::currentChanged, this, [this](int aIndex) {
        if (TVCardScrollBox* box = Page(aIndex))
            box->FitToView();
    });
    UpdateTranslation();
}

TVCardEditor::~TVCardEditor() = default;

TVCardScrollBox* TVCardEditor::Page(int aIndex) const {
    return aIndex >= 0 && aIndex < TabCount ? FBoxes[static_cast<size_t>(aIndex)] : nullptr;
}

void TVCardEditor::UpdateTranslation() {
    for (int i = 0; i < TabCount; ++i) {
        FVCardPc->setTabText(i, DialogText(EditorTabs[i].Text, EditorTabs[i].Caption));
        FBoxes[static_cast<size_t>(i)]->UpdateTranslation();
    }
}

void TVCardEditor::LoadFromVcard(const TVCard* aVCard) {
    FVCard.reset();
    if (aVCard == nullptr)
        return;
    FVCard = std::make_unique<TVCard>();
    aVCard->CopyToVCard(*FVCard);
    // The rows read and write the forms of vCard 4.0: a 2.1 or 3.0 card is turned into them first,
    // as saving would, so that a 2.1 comma is no list separator and an edit is not converted twice.
    static_cast<void>(FVCard->CheckIntegrity());
}

bool TVCardEditor::ShowInfo() {
    if (!FVCard) {
        ResetInfo();
        return false;
    }
    try {
        FVCardViewer->LoadFromVCard(*FVCard);
        for (int i = 0; i < TabCount; ++i) {
            TVCardScrollBox& box = *FBoxes[static_cast<size_t>(i)];
            for (const int32_t code : EditorTabs[i].Kinds)
                ShowPropertyKind(box, code);
            box.SetChildPanelsTop();
            box.ResizeChildControls();
        }
        FVCardPc->setCurrentIndex(0);
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcUi());
        return false;
    }
}

void TVCardEditor::ShowPropertyKind(TVCardScrollBox& aBox, int32_t aCode) {
    TVCardPanelManager* manager = aBox.PageManager(aCode);
    if (manager == nullptr)
        return;
    // Every kind shows at least one row, bound to an empty property that is dropped again when
    // nothing is typed into it.
    if (FVCard->CountProperties(aCode) == 0)
        static_cast<void>(FVCard->AddEmptyProperty(aCode));
    for (int32_t i = 0; i < FVCard->PropertyCount(); ++i) {
        const TVCardProperty& property = FVCard->GetPropertyItem(i);
        if (property.Code == aCode && !property.Deleted)
            manager->AddProperty(property);
    }
}

void TVCardEditor::ResetInfo() {
    FVCard.reset();
    for (TVCardScrollBox* box : FBoxes) {
        box->ResetChildPanels();
        box->verticalScrollBar()->setValue(0);
        box->ResizeChildControls();
    }
    FVCardPc->setCurrentIndex(0);
    FVCardViewer->ResetInfo();
}

bool TVCardEditor::SaveToVcard(TVCard& aVCard) const {
    if (!FVCard)
        return false;
    FVCard->CopyToVCard(aVCard);
    return true;
}

void TVCardEditor::SetModified(bool aValue) {
    FModified = aValue;
    if (aValue)
        CommitChanges();
    else
        for (TVCardScrollBox* box : FBoxes)
            box->SetModified(false);
}

void TVCardEditor::CommitChanges() {
    if (!FVCard || FCommitting)
        return;
    FCommitting = true;
    bool written = false;
    try {
        for (TVCardScrollBox* box : FBoxes)
            box->UpdateVCard(*FVCard);
        RefreshPhoto(*FVCard);
        // A copy that breaks the card's rules keeps the values but is not handed on.
        written = FVCard->CheckIntegrity();
        if (written)
            FVCard->SetModified(true);
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
    FCommitting = false;
    if (!written)
        return;
    FVCardViewer->LoadFromVCard(*FVCard);
    if (OnModified)
        OnModified();
}

void TVCardEditor::ChildPanelAdded(int32_t aCode, int32_t& aID) {
    if (FVCard)
        aID = FVCard->AddEmptyProperty(aCode);
}

void TVCardEditor::ChildPanelRemoved(int32_t aID) {
    // The removal is a change of its own: the card is marked modified, or the store would skip it.
    if (!FVCard || !FVCard->DeleteProperty(aID))
        return;
    FVCard->SetModified(true);
    FVCardViewer->LoadFromVCard(*FVCard);
    if (OnModified)
        OnModified();
}
