#pragma once

#include <QString>
#include <QStringList>

#include "ui/ChildForm.h"

class QEvent;
class QLabel;
class QListWidget;
class QPushButton;

// "Certificate selection": a server asks for a client certificate and the user picks one of the
// offered ones, each shown by its name, issuer and validity. OK needs a chosen row; a double click
// or Enter on the list presses it. User-interface thread.
class TCertificateSelectorFrm : public TChildForm {
    Q_OBJECT

public:
    // Row height at 96 dots per inch.
    static constexpr int RowHeight = 40;

    // The three lists hold one line per certificate, in the same order; rows follow aNames.
    TCertificateSelectorFrm(const QString& aHost, const QStringList& aNames, const QStringList& aIssuers,
                            const QStringList& aValidities, QWidget* aParent = nullptr);

    void UpdateTranslation() override;
    // The chosen row once OK was pressed; -1 before.
    [[nodiscard]] int SelectedIdx() const { return FSelectedIdx; }

    [[nodiscard]] QListWidget* CertificatesLb() const { return FCertificatesLb; }
    [[nodiscard]] QLabel* TitleLbl() const { return FTitleLbl; }
    [[nodiscard]] QPushButton* OkBtn() const { return FOkBtn; }
    [[nodiscard]] QPushButton* CancelBtn() const { return FCancelBtn; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void CreateControls();
    void FillList(const QStringList& aNames, const QStringList& aIssuers, const QStringList& aValidities);
    [[nodiscard]] bool HasSelection() const;
    void OkBtnClick();

    QString FHost;
    int FSelectedIdx {-1};
    QLabel* FTitleLbl {nullptr};
    QListWidget* FCertificatesLb {nullptr};
    QPushButton* FOkBtn {nullptr};
    QPushButton* FCancelBtn {nullptr};
};
