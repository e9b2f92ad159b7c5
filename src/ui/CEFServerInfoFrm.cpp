/*
 * Shows two parallel lists as a read-only table above an Ok button. The constructor builds the
 * widgets once, and UpdateInfo can then replace the rows repeatedly. Captions are looked up again
 * at each show, and the button is centred by hand on show and on resize, because its panel has no
 * layout.
 */
#include "ui/CEFServerInfoFrm.h"

#include <algorithm>

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/DialogTexts.h"

namespace {

constexpr int32_t TextNameColumn = 1452;
constexpr int32_t TextValueColumn = 1453;
constexpr int32_t TextCaption = 1454;
constexpr int ButtonPanelHeight = 41;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

} // namespace

TCEFServerInfoFrm::TCEFServerInfoFrm(QWidget* aParent) : TChildForm(aParent) {
    setObjectName(QStringLiteral("CEFServerInfoFrm"));
    resize(600, 400);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FInformationVle = new QTableWidget(0, 2, this);
    FInformationVle->setObjectName(QStringLiteral("InformationVle"));
    FInformationVle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FInformationVle->setShowGrid(true);
    FInformationVle->verticalHeader()->hide();
    FInformationVle->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The value column takes the width that remains, while the border of the name column can still
    // be dragged.
    FInformationVle->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(FInformationVle, 1);
    FButtonPnl = new QWidget(this);
    FButtonPnl->setObjectName(QStringLiteral("ButtonPnl"));
    FButtonPnl->setFixedHeight(ButtonPanelHeight);
    FOkBtn = new QPushButton(FButtonPnl);
    FOkBtn->setObjectName(QStringLiteral("OkBtn"));
    FOkBtn->setDefault(true);
    FOkBtn->resize(ButtonWidth, ButtonHeight);
    connect(FOkBtn, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(FButtonPnl);
    // Gives the table its headings and no rows until the owner supplies data.
    UpdateInfo({}, {});
}

void TCEFServerInfoFrm::UpdateInfo(const QStringList& aNames, const QStringList& aValues) {
    FNames = aNames;
    FValues = aValues;
    FInformationVle->clearContents();
    FInformationVle->setHorizontalHeaderLabels(
        {DialogText(TextNameColumn, "Name"), DialogText(TextValueColumn, "Value")});
    // Names and values pair up by index, and surplus values are dropped like surplus names: 3
    // names with 5 values give 3 rows.
    const auto rows = std::min(FNames.size(), FValues.size());
    FInformationVle->setRowCount(static_cast<int>(rows));
    for (int row = 0; row < rows; ++row) {
        // The table owns the items it is given and deletes them when they are cleared or replaced,
        // so nothing is freed here.
        FInformationVle->setItem(row, 0, new QTableWidgetItem(FNames.at(row)));
        FInformationVle->setItem(row, 1, new QTableWidgetItem(FValues.at(row)));
    }
}

void TCEFServerInfoFrm::UpdateTranslation() {
    setWindowTitle(DialogText(TextCaption, "Protocol information"));
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FInformationVle->setHorizontalHeaderLabels(
        {DialogText(TextNameColumn, "Name"), DialogText(TextValueColumn, "Value")});
}

void TCEFServerInfoFrm::showEvent(QShowEvent* aEvent) {
    // The constructor sets neither the title nor the button's text; both get their wording here,
    // before the base handles the show.
    UpdateTranslation();
    TChildForm::showEvent(aEvent);
    CentreOkBtn();
}

void TCEFServerInfoFrm::resizeEvent(QResizeEvent* aEvent) {
    TChildForm::resizeEvent(aEvent);
    CentreOkBtn();
}

void TCEFServerInfoFrm::CentreOkBtn() {
    // In a panel of 600 by 41 the button of 75 by 25 lands at 262, 8.
    FOkBtn->move((FButtonPnl->width() - FOkBtn->width()) / 2, (FButtonPnl->height() - FOkBtn->height()) / 2);
}
