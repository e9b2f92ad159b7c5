#pragma once

#include <cstdint>

#include <QByteArray>

#include "core/DocumentRecords.h"
#include "ui/ChildForm.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QWidget;

// "Certificate security error": a page's certificate failed; the user continues (OK) or not. The
// details, folded until "More details", list the failures and the certificate chain as one path
// from the outermost issuer down to the site, each certificate viewable. The dialog keeps its own
// copy of the error record, without the callback. User-interface thread.
class TCertErrorFrm : public TChildForm {
    Q_OBJECT

public:
    // Height of the details at 96 dots per inch.
    static constexpr int DetailsHeight = 313;
    // The node data of the site's certificate; the issuers carry their chain index.
    static constexpr int SiteNode = -1;

    TCertErrorFrm(const TCEFCertErrorInfo& aInfo, QWidget* aParent = nullptr);

    void UpdateTranslation() override;
    // Shows the selected node's certificate; false with no selection or an unreadable one.
    bool ShowSelectedCertificate();

    [[nodiscard]] QTreeWidget* ChainTv() const { return FChainTv; }
    [[nodiscard]] QListWidget* ErrorsLb() const { return FErrorsLb; }
    [[nodiscard]] QWidget* DetailsPnl() const { return FDetailsPnl; }
    [[nodiscard]] QPushButton* MoreBtn() const { return FMoreBtn; }
    [[nodiscard]] QPushButton* OkBtn() const { return FOkBtn; }
    [[nodiscard]] QPushButton* CancelBtn() const { return FCancelBtn; }
    [[nodiscard]] QLabel* URLLbl() const { return FURLLbl; }

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void CreateControls();
    void FillErrors();
    void FillChain();
    void MoreBtnClick();

    TCEFCertErrorInfo FCertErrorInfo;
    bool FFilled {false};
    QLabel* FMessage1Lbl {nullptr};
    QLabel* FURLLbl {nullptr};
    QLabel* FMessage2Lbl {nullptr};
    QWidget* FDetailsPnl {nullptr};
    QLabel* FErrorsLbl {nullptr};
    QListWidget* FErrorsLb {nullptr};
    QLabel* FChainLbl {nullptr};
    QTreeWidget* FChainTv {nullptr};
    QPushButton* FDetailsBtn {nullptr};
    QPushButton* FOkBtn {nullptr};
    QPushButton* FCancelBtn {nullptr};
    QPushButton* FMoreBtn {nullptr};
};
