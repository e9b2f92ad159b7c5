#include "engine/view/ServerInfoDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TServerInfoDialog::TServerInfoDialog(const TPageServerInfo& aInfo, QWidget* aParent) : QDialog(aParent) {
    setWindowTitle(QStringLiteral("Server information"));
    setObjectName(QStringLiteral("ServerInformation"));
    QStringList names;
    QStringList values;
    aInfo.Rows(names, values);
    FTable = new QTableWidget(static_cast<int>(names.size()), 2, this);
    FTable->horizontalHeader()->setVisible(false);
    FTable->horizontalHeader()->setStretchLastSection(true);
    FTable->verticalHeader()->setVisible(false);
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < names.size(); ++row) {
        FTable->setItem(row, 0, new QTableWidgetItem(names.at(row)));
        FTable->setItem(row, 1, new QTableWidgetItem(values.at(row)));
    }
    FTable->resizeColumnToContents(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FTable);
    layout->addWidget(buttons);
    resize(480, 320);
}
