/*
 * Shows the label rules in a table and lets the selected one be edited or cleared. FLabels holds
 * the data and the grid is a view of it: SetLabels, EditLabel and DeleteLabel change FLabels first
 * and then have ShowLabels rebuild the cells, with the table row serving as the index into the
 * array. Editing goes through the FEditor function, which opens the label editor unless SetEditor
 * put another in its place.
 */
#include "mail/dialogs/LabelRulesPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "mail/dialogs/LabelEditorFrm.h"
#include "mail/dialogs/LabelPictures.h"
#include "ui/DialogTexts.h"

TLabelRulesPage::TLabelRulesPage(QStringList aFieldNames, QWidget* aParent)
    : QWidget(aParent), FFieldNames(std::move(aFieldNames)) {
    setObjectName(QStringLiteral("LabelRulesPage"));
    InitArticlesFlagsCfgArray(FLabels);
    // The viewer gets its own copy of the rule and aLabel is written after a true answer, so a
    // cancelled edit leaves the rule as it was.
    FEditor = [this](TArticlesFlagsCfg& aLabel) {
        TLabelEditorViewer editor;
        editor.Label = aLabel;
        if (!editor.Execute(FFieldNames, this))
            return false;
        aLabel = editor.Label;
        return true;
    };
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    FEditBtn = new QPushButton(this);
    FEditBtn->setObjectName(QStringLiteral("EditFlagBtn"));
    FDeleteBtn = new QPushButton(this);
    FDeleteBtn->setObjectName(QStringLiteral("DeleteFlagBtn"));
    tools->addWidget(FEditBtn);
    tools->addWidget(FDeleteBtn);
    tools->addStretch();
    layout->addLayout(tools);
    FGrid = new QTableWidget(ArticlesFlagsCfgCount, 4, this);
    FGrid->setObjectName(QStringLiteral("FlagsGrd"));
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    FGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    layout->addWidget(FGrid);
    // Both buttons need a row to act on. Besides serving the selection signal, this is called once
    // below, because a new table has no selection and sends no signal that would set the first
    // state.
    const auto chosen = [this] {
        const bool row = FGrid->currentRow() >= 0;
        FEditBtn->setEnabled(row);
        FDeleteBtn->setEnabled(row);
    };
    connect(FGrid, &QTableWidget::itemSelectionChanged, this, chosen);
    connect(FGrid, &QTableWidget::cellDoubleClicked, this, [this] { EditLabel(); });
    connect(FEditBtn, &QPushButton::clicked, this, [this] { EditLabel(); });
    connect(FDeleteBtn, &QPushButton::clicked, this, [this] { DeleteLabel(); });
    ShowLabels();
    chosen();
    UpdateTranslation();
}

void TLabelRulesPage::SetLabels(const TArticlesFlagsCfgArray& aLabels) {
    FLabels = aLabels;
    ShowLabels();
}

void TLabelRulesPage::UpdateTranslation() {
    FGrid->setHorizontalHeaderLabels({DialogText(86, "Field"), DialogText(91, "Search"),
                                      DialogText(88, "Description"), DialogText(87, "Label")});
    FEditBtn->setText(DialogText(1194, "Edit label"));
    FDeleteBtn->setText(DialogText(1336, "Delete label"));
}

void TLabelRulesPage::ShowLabels() {
    for (int row = 0; row < ArticlesFlagsCfgCount; ++row) {
        const TArticlesFlagsCfg& label = FLabels[static_cast<size_t>(row)];
        // Field 0 means no field, and an index past the caller's names has no text; with five
        // names, fields 1 to 4 show theirs and other values leave the cell blank.
        const QString field =
            label.Field >= 1 && label.Field < FFieldNames.size() ? FFieldNames.at(label.Field) : QString();
        // The table owns the items and deletes the one setItem replaces, so refilling the grid
        // does not pile up old cells.
        FGrid->setItem(row, 0, new QTableWidgetItem(field));
        FGrid->setItem(row, 1, new QTableWidgetItem(label.SearchStr));
        FGrid->setItem(row, 2, new QTableWidgetItem(label.Description));
        auto* picture = new QTableWidgetItem;
        if (const QImage image = LabelPicture(label.ImageIdx); !image.isNull())
            picture->setIcon(QIcon(QPixmap::fromImage(image)));
        FGrid->setItem(row, 3, picture);
    }
}

void TLabelRulesPage::EditLabel() {
    const int row = FGrid->currentRow();
    if (row < 0 || row >= ArticlesFlagsCfgCount)
        return;
    TArticlesFlagsCfg label = FLabels[static_cast<size_t>(row)];
    // Calling an empty std::function throws, so it is tested first.
    if (!FEditor || !FEditor(label))
        return;
    FLabels[static_cast<size_t>(row)] = label;
    ShowLabels();
}

void TLabelRulesPage::DeleteLabel() {
    const int row = FGrid->currentRow();
    if (row < 0 || row >= ArticlesFlagsCfgCount)
        return;
    // The rule is reset in place, so the other labels keep their indexes.
    InitArticlesFlagsCfg(FLabels[static_cast<size_t>(row)]);
    ShowLabels();
}
