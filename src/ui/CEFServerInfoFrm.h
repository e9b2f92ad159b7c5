#pragma once

#include <QStringList>

#include "ui/ChildForm.h"

class QPushButton;
class QTableWidget;
class QWidget;

// "Protocol information": the response headers a web tab recorded for its page, one row per header
// as name and value, in the order given (a repeated name gives a repeated row). Read only. The
// dialog keeps its own copy of the lists. User-interface thread.
class TCEFServerInfoFrm : public TChildForm {
    Q_OBJECT

public:
    explicit TCEFServerInfoFrm(QWidget* aParent = nullptr);

    // Replaces the rows; a name without a value (the values list is shorter) is left out.
    void UpdateInfo(const QStringList& aNames, const QStringList& aValues);
    void UpdateTranslation() override;

    [[nodiscard]] QTableWidget* InformationVle() const { return FInformationVle; }
    [[nodiscard]] QPushButton* OkBtn() const { return FOkBtn; }

protected:
    void showEvent(QShowEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void CentreOkBtn();

    QStringList FNames;
    QStringList FValues;
    QTableWidget* FInformationVle {nullptr};
    QWidget* FButtonPnl {nullptr};
    QPushButton* FOkBtn {nullptr};
};
