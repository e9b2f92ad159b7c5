#include "mail/dialogs/FilterEditorFrm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "i18n/TranslationsEx.h"
#include "mail/dialogs/MailDialogsLog.h"

namespace {

constexpr int IdRole = Qt::UserRole;
// The field list's texts: None, From, To, Subject.
constexpr int32_t FieldTexts[] = {111, 92, 95, 98};
// Field, Text, Description, Folder.
constexpr int32_t LabelTexts[] = {86, 846, 88, 821};
constexpr int32_t TextCaption = 1021;
constexpr int32_t TextOk = 187;
constexpr int32_t TextCancel = 186;

// Folder type to caption text (0: the folder's own name) and picture.
struct TFolderLook {
    int32_t Type;
    int32_t Text;
    int Image;
};
constexpr TFolderLook FolderLooks[] = {
    {0, 0, 0}, {1, 475, 2}, {2, 473, 4}, {3, 474, 3}, {4, 476, 7}, {5, 472, 1}, {8, 1136, 8},
};
constexpr int AccountImage = 5;
constexpr int32_t FolderRoot = 7;

[[nodiscard]] QString Text(int32_t aNumber) {
    return GlobalTranslations().GetItem(aNumber);
}

} // namespace

TFilterEditorFrm::TFilterEditorFrm(QWidget* aParent) : QDialog(aParent) {
    setObjectName(QStringLiteral("FilterEditorFrm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    for (QLabel*& label : FLabels)
        label = new QLabel(this);
    FFieldCb = new QComboBox(this);
    FFieldCb->setObjectName(QStringLiteral("FieldCb"));
    FTextEdt = new QLineEdit(this);
    FTextEdt->setObjectName(QStringLiteral("TextEdt"));
    FDescriptionEdt = new QLineEdit(this);
    FDescriptionEdt->setObjectName(QStringLiteral("DescriptionEdt"));
    FFolderTv = new QTreeWidget(this);
    FFolderTv->setObjectName(QStringLiteral("FolderTv"));
    FFolderTv->setHeaderHidden(true);
    FFolderTv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    form->addRow(FLabels[0], FFieldCb);
    form->addRow(FLabels[1], FTextEdt);
    form->addRow(FLabels[2], FDescriptionEdt);
    form->addRow(FLabels[3], FFolderTv);
    column->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    FOkBtn = buttons->addButton(QDialogButtonBox::Ok);
    FOkBtn->setObjectName(QStringLiteral("OkBtn"));
    FCancelBtn = buttons->addButton(QDialogButtonBox::Cancel);
    FCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    column->addWidget(buttons);
    for (const int32_t text : FieldTexts)
        FFieldCb->addItem(Text(text));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FFieldCb, &QComboBox::currentIndexChanged, this, [this] { UpdateOkBtnState(); });
    connect(FTextEdt, &QLineEdit::textChanged, this, [this] { UpdateOkBtnState(); });
    connect(FDescriptionEdt, &QLineEdit::textChanged, this, [this] { UpdateOkBtnState(); });
    connect(FFolderTv, &QTreeWidget::itemClicked, this, [this] { FolderClicked(); });
    connect(FFolderTv, &QTreeWidget::currentItemChanged, this, [this] { FolderClicked(); });
    FTextEdt->installEventFilter(this);
    FDescriptionEdt->installEventFilter(this);
    UpdateTranslation();
    UpdateOkBtnState();
}

void TFilterEditorFrm::UpdateTranslation() {
    setWindowTitle(Text(TextCaption));
    for (int i = 0; i < 4; ++i)
        FLabels[i]->setText(Text(LabelTexts[i]));
    for (int i = 0; i < FFieldCb->count() && i < 4; ++i)
        FFieldCb->setItemText(i, Text(FieldTexts[i]));
    FOkBtn->setText(Text(TextOk));
    FCancelBtn->setText(Text(TextCancel));
}

void TFilterEditorFrm::SetFilterItem(const TFilterItem& aFilter) {
    FAccountID = aFilter.AccountID;
    FFieldCb->setCurrentIndex(aFilter.Field >= 0 && aFilter.Field < 4 ? aFilter.Field : 0);
    FTextEdt->setText(aFilter.SearchStr);
    FDescriptionEdt->setText(aFilter.Description);
    FFolderID = aFilter.FolderID;
    UpdateOkBtnState();
}

void TFilterEditorFrm::SetFolderArray(const std::vector<TEmailFolder>& aFolders) {
    FFolders = aFolders;
    BuildTree();
}

void TFilterEditorFrm::BuildTree() {
    const int32_t wanted = FFolderID;
    const QSignalBlocker blocker(FFolderTv);
    FFolderTv->clear();
    auto* top = new QTreeWidgetItem(FFolderTv);
    top->setText(0, FAccountName);
    top->setData(0, IdRole, 0);
    if (static_cast<size_t>(AccountImage) < FImages.size())
        top->setIcon(0, FImages[AccountImage]);
    for (const TEmailFolder& folder : FFolders)
        if (folder.accountid == FAccountID && folder.FldrType == FolderRoot) {
            AddChildren(top, folder.id);
            break;
        }
    FFolderTv->expandAll();
    FFolderID = wanted;
    if (wanted > 0)
        for (QTreeWidgetItemIterator it(FFolderTv); *it != nullptr; ++it)
            if ((*it)->data(0, IdRole).toInt() == wanted) {
                FFolderTv->setCurrentItem(*it);
                break;
            }
    UpdateOkBtnState();
}

void TFilterEditorFrm::AddChildren(QTreeWidgetItem* aParent, int32_t aParentID) {
    for (const TEmailFolder& folder : FFolders) {
        if (folder.parentid != aParentID || folder.id == aParentID)
            continue;
        const auto look =
            std::find_if(std::begin(FolderLooks), std::end(FolderLooks),
                         [&](const TFolderLook& aLook) { return aLook.Type == folder.FldrType; });
        if (look == std::end(FolderLooks))
            continue;
        auto* node = new QTreeWidgetItem(aParent);
        node->setText(0, look->Text == 0 ? folder.name : Text(look->Text));
        node->setData(0, IdRole, folder.id);
        if (static_cast<size_t>(look->Image) < FImages.size())
            node->setIcon(0, FImages[static_cast<size_t>(look->Image)]);
        AddChildren(node, folder.id);
    }
}

void TFilterEditorFrm::FolderClicked() {
    const QTreeWidgetItem* node = FFolderTv->currentItem();
    FFolderID = node != nullptr ? node->data(0, IdRole).toInt() : -1;
    UpdateOkBtnState();
}

void TFilterEditorFrm::UpdateOkBtnState() {
    FOkBtn->setEnabled(FFieldCb->currentIndex() > 0 && !FTextEdt->text().isEmpty() &&
                       !FDescriptionEdt->text().isEmpty() && FFolderID > 0);
}

void TFilterEditorFrm::showEvent(QShowEvent* aEvent) {
    QDialog::showEvent(aEvent);
    QTimer::singleShot(0, this, [this] { LogDialogLayout(*this); });
}

bool TFilterEditorFrm::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

int32_t TFilterEditorFrm::Field() const {
    return FFieldCb->currentIndex();
}

QString TFilterEditorFrm::SearchText() const {
    return FTextEdt->text();
}

QString TFilterEditorFrm::Description() const {
    return FDescriptionEdt->text();
}

QString TFilterEditorFrm::FolderStr() const {
    const QTreeWidgetItem* node = FFolderTv->currentItem();
    return node != nullptr ? node->text(0) : QString();
}

bool TFilterEditorViewer::Execute(QWidget* aParent, const TFilterItem& aFilter,
                                  const std::vector<TEmailFolder>& aFolders,
                                  const std::vector<QIcon>& aImages, const QString& aAccountName) {
    FResultOk = false;
    TFilterEditorFrm dialog(aParent);
    dialog.SetImages(aImages);
    dialog.SetFilterItem(aFilter);
    dialog.SetAccountName(aAccountName);
    dialog.SetFolderArray(aFolders);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    FField = dialog.Field();
    FText = dialog.SearchText();
    FDescription = dialog.Description();
    FFolderID = dialog.FolderID();
    FFolderStr = dialog.FolderStr();
    FResultOk = true;
    return true;
}

TFilterItem TFilterEditorViewer::Result(const TFilterItem& aFilter) const {
    TFilterItem result = aFilter;
    result.Field = FField;
    result.SearchStr = FText;
    result.Description = FDescription;
    result.FolderID = FFolderID;
    result.FolderStr = FFolderStr;
    result.modified = true;
    return result;
}
