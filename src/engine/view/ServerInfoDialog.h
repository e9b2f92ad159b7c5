#pragma once

#include <QDialog>

#include "engine/document/PageSource.h"

class QTableWidget;

// What the server said of the shown page: its facts as a two-column table, read only. Modal to the
// window that opens it. User-interface thread.
class TServerInfoDialog final : public QDialog {
public:
    TServerInfoDialog(const TPageServerInfo& aInfo, QWidget* aParent);

    [[nodiscard]] QTableWidget* Table() const { return FTable; }

private:
    QTableWidget* FTable = nullptr;
};
