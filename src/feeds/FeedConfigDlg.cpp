/*
 * Lets the user set feed options: automatic deletion, layout, item labels and a database check
 * page. The constructor builds widgets without captions, and UpdateTranslation fills them in, so a
 * language change can run the same step again. The deletion age and the layout live in their
 * widgets, while labels live in FLabels and the grid is only a picture of it. A caller sets the
 * values before showing the dialog and reads them back afterwards.
 */
#include "feeds/FeedConfigDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "mail/dialogs/LabelEditorFrm.h"
#include "mail/dialogs/LabelPictures.h"
#include "shell/settings/IntegrityCheckPage.h"
#include "ui/DialogTexts.h"

using namespace Qt::StringLiterals;

namespace {

// Must equal the number of entries in the age table and of the consecutive texts from 833 on.
constexpr int AgeCount = 12;

// The fields a feed item's label looks at; a name's index is the label's field.
QStringList LabelFieldNames() {
    // The order is part of the stored data: 0 is none, 1 the title, 2 the description. Moving a
    // name would change the meaning of existing labels.
    return {DialogText(111, "None"), DialogText(113, "Title"), DialogText(88, "Description")};
}

} // namespace

TFeedConfigDlg::TFeedConfigDlg(TCheckRequest aCheck, QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint) {
    setObjectName(u"FeedConfigDlg"_s);
    // Must come before the first ShowLabels, which reads these entries.
    InitArticlesFlagsCfgArray(FLabels);
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setTabPosition(QTabWidget::West);
    layout->addWidget(FPages);

    auto* general = new QWidget(FPages);
    auto* generalRows = new QFormLayout(general);
    FAutoDeleteLbl = new QLabel(general);
    FAutoDeleteCb = new QComboBox(general);
    FAutoDeleteCb->setObjectName(u"AutoDeleteCb"_s);
    generalRows->addRow(FAutoDeleteLbl, FAutoDeleteCb);
    // The page order is fixed: UpdateTranslation names the tabs by index, 0 for this page, 1 for
    // the interface and 2 for the labels.
    FPages->addTab(general, QString());

    auto* interface = new QWidget(FPages);
    auto* interfaceLayout = new QVBoxLayout(interface);
    FLayoutRg = new QGroupBox(interface);
    FLayoutRg->setObjectName(u"LayoutRg"_s);
    auto* choices = new QVBoxLayout(FLayoutRg);
    for (size_t i = 0; i < FLayoutBtns.size(); ++i) {
        FLayoutBtns[i] = new QRadioButton(FLayoutRg);
        choices->addWidget(FLayoutBtns[i]);
    }
    // One button is checked from the start, so the group has a choice even if SetArrangement is
    // not called.
    FLayoutBtns[0]->setChecked(true);
    interfaceLayout->addWidget(FLayoutRg);
    interfaceLayout->addStretch();
    FPages->addTab(interface, QString());

    auto* labels = new QWidget(FPages);
    auto* labelsLayout = new QVBoxLayout(labels);
    auto* tools = new QHBoxLayout;
    FEditFlagBtn = new QPushButton(labels);
    FEditFlagBtn->setObjectName(u"EditFlagBtn"_s);
    FDeleteFlagBtn = new QPushButton(labels);
    FDeleteFlagBtn->setObjectName(u"DeleteFlagBtn"_s);
    tools->addWidget(FEditFlagBtn);
    tools->addWidget(FDeleteFlagBtn);
    tools->addStretch();
    labelsLayout->addLayout(tools);
    // One row for each label slot; the number of rows does not change, since deleting a label only
    // resets its slot.
    FFlagsGrd = new QTableWidget(ArticlesFlagsCfgCount, 4, labels);
    FFlagsGrd->setObjectName(u"FlagsGrd"_s);
    FFlagsGrd->setSelectionBehavior(QAbstractItemView::SelectRows);
    FFlagsGrd->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place, as text typed there would not reach FLabels. Changes go
    // through EditLabel.
    FFlagsGrd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FFlagsGrd->verticalHeader()->hide();
    FFlagsGrd->verticalHeader()->setDefaultSectionSize(20);
    // The search text and the description share the spare width; the field and picture columns
    // start at 70 pixels.
    FFlagsGrd->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    FFlagsGrd->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    FFlagsGrd->setColumnWidth(0, 70);
    FFlagsGrd->setColumnWidth(3, 70);
    labelsLayout->addWidget(FFlagsGrd);
    connect(FFlagsGrd, &QTableWidget::itemSelectionChanged, this, [this] { UpdateLabelButtons(); });
    // A double click does the same as the edit button, on the row that is current.
    connect(FFlagsGrd, &QTableWidget::cellDoubleClicked, this, [this] { EditLabel(); });
    connect(FEditFlagBtn, &QPushButton::clicked, this, [this] { EditLabel(); });
    connect(FDeleteFlagBtn, &QPushButton::clicked, this, [this] { DeleteLabel(); });
    FPages->addTab(labels, QString());

    FDatabasePage = new TIntegrityCheckPage(*this, *FPages, std::move(aCheck));

    auto* buttons = new QDialogButtonBox(this);
    FOkBtn = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    FOkBtn->setObjectName(u"OKBtn"_s);
    FOkBtn->setDefault(true);
    FCancelBtn = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Needs the buttons to exist already, so it follows their creation.
    FDatabasePage->HoldWhileChecking({FPages, FOkBtn, FCancelBtn});
    setMinimumSize(560, 420);
    // Fills in the captions left empty above, and also the age list, which has no entries until
    // now.
    UpdateTranslation();
    ShowLabels();
    UpdateLabelButtons();
}

TFeedConfigDlg::~TFeedConfigDlg() = default;

void TFeedConfigDlg::showEvent(QShowEvent* aEvent) {
    // The base class handles the event first; then the keyboard focus goes to the tabs.
    TChildForm::showEvent(aEvent);
    FPages->tabBar()->setFocus();
}

void TFeedConfigDlg::UpdateTranslation() {
    setWindowTitle(DialogText(1019, "Feeds configuration"));
    FPages->setTabText(0, DialogText(780, "General"));
    FPages->setTabText(1, DialogText(823, "Interface"));
    FPages->setTabText(2, DialogText(797, "Labels"));
    FDatabasePage->UpdateTranslation();
    FAutoDeleteLbl->setText(DialogText(832, "Delete items automatically"));
    static constexpr const char* Ages[AgeCount] = {"Never",    "1 day",    "2 days",   "3 days",
                                                   "1 week",   "2 weeks",  "3 weeks",  "1 month",
                                                   "2 months", "3 months", "6 months", "1 year"};
    // Clearing the list loses the choice, so it is kept by index and restored below. On the first
    // call the list is empty and currentIndex() is -1, which becomes 0, "Never".
    const int age = std::max(FAutoDeleteCb->currentIndex(), 0);
    FAutoDeleteCb->clear();
    // Text numbers follow the index: entry 4 is text 837, "1 week".
    for (int i = 0; i < AgeCount; ++i)
        FAutoDeleteCb->addItem(DialogText(833 + i, Ages[i]));
    FAutoDeleteCb->setCurrentIndex(age);
    FLayoutRg->setTitle(u' ' + DialogText(824, "Layout") + u' ');
    FLayoutBtns[0]->setText(DialogText(827, "Vertical"));
    FLayoutBtns[1]->setText(DialogText(828, "Horizontal"));
    FFlagsGrd->setHorizontalHeaderLabels({DialogText(86, "Field"), DialogText(91, "Search"),
                                          DialogText(88, "Description"), DialogText(87, "Label")});
    FEditFlagBtn->setText(DialogText(1194, "Edit label"));
    FDeleteFlagBtn->setText(DialogText(1336, "Delete label"));
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
    // The field names in the first column are translated too, so the rows are written again.
    ShowLabels();
}

void TFeedConfigDlg::SetAutoDelete(int32_t aAutoDelete) {
    // The value is an index into the age list, not a number of days: 4 selects "1 week". Values
    // outside 0 to 11, such as -1 or 12, select "Never".
    FAutoDeleteCb->setCurrentIndex(aAutoDelete >= 0 && aAutoDelete < AgeCount ? aAutoDelete : 0);
}

int32_t TFeedConfigDlg::AutoDelete() const {
    // An empty choice, -1, is reported as 0.
    return std::max(FAutoDeleteCb->currentIndex(), 0);
}

void TFeedConfigDlg::SetArrangement(int32_t aArrangement) {
    // Other values leave the present choice as it is.
    if (aArrangement == 0 || aArrangement == 1)
        FLayoutBtns[static_cast<size_t>(aArrangement)]->setChecked(true);
}

int32_t TFeedConfigDlg::Arrangement() const {
    // 0 is vertical and 1 horizontal, matching the button order.
    return FLayoutBtns[1]->isChecked() ? 1 : 0;
}

void TFeedConfigDlg::SetLabels(const TArticlesFlagsCfgArray& aLabels) {
    // Keeps a copy; the caller's array is not changed by later edits.
    FLabels = aLabels;
    ShowLabels();
}

void TFeedConfigDlg::ShowLabels() {
    const QStringList fields = LabelFieldNames();
    for (int row = 0; row < ArticlesFlagsCfgCount; ++row) {
        const TArticlesFlagsCfg& label = FLabels.at(static_cast<size_t>(row));
        // Field 2 shows as the description. Field 0 and numbers outside the list show as "None",
        // while the stored number stays untouched.
        const QString field =
            label.Field >= 1 && label.Field < fields.size() ? fields.at(label.Field) : fields.front();
        // The table owns its items and deletes the one a new item replaces, so repeated calls do
        // not pile them up.
        FFlagsGrd->setItem(row, 0, new QTableWidgetItem(field));
        FFlagsGrd->setItem(row, 1, new QTableWidgetItem(label.SearchStr));
        FFlagsGrd->setItem(row, 2, new QTableWidgetItem(label.Description));
        auto* picture = new QTableWidgetItem;
        // A label without a picture gets an item with no icon.
        if (const QImage image = LabelPicture(label.ImageIdx); !image.isNull())
            picture->setIcon(QIcon(QPixmap::fromImage(image)));
        FFlagsGrd->setItem(row, 3, picture);
    }
}

void TFeedConfigDlg::UpdateLabelButtons() {
    // With no current row the index is -1 and both buttons are disabled.
    const bool chosen = FFlagsGrd->currentRow() >= 0;
    FEditFlagBtn->setEnabled(chosen);
    FDeleteFlagBtn->setEnabled(chosen);
}

void TFeedConfigDlg::EditLabel() {
    const int row = FFlagsGrd->currentRow();
    // Checked here as well, because a double click arrives without passing through the buttons.
    if (row < 0 || row >= ArticlesFlagsCfgCount)
        return;
    TLabelEditorViewer editor;
    // The editor works on a copy, so cancelling leaves the label as it was.
    editor.Label = FLabels.at(static_cast<size_t>(row));
    if (!editor.Execute(LabelFieldNames(), this))
        return;
    FLabels.at(static_cast<size_t>(row)) = editor.Label;
    ShowLabels();
}

void TFeedConfigDlg::DeleteLabel() {
    const int row = FFlagsGrd->currentRow();
    if (row < 0 || row >= ArticlesFlagsCfgCount)
        return;
    // Puts the slot back to its initial values; the labels below keep their rows.
    InitArticlesFlagsCfg(FLabels.at(static_cast<size_t>(row)));
    ShowLabels();
}
