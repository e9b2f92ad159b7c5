#pragma once

#include <cstdint>

#include "ui/ChildForm.h"

class QLabel;
class QPushButton;
class TAboutFrmViewer;

// The About box: product name and version, a notice, the product's web page and the credits of the
// software and icons the program includes, each with its licence. A click on a link reports the
// link's number to the viewer and closes the box; the caller opens the page.
class TAboutFrm : public TChildForm {
    Q_OBJECT

public:
    // The number of the product's own web page.
    static constexpr int32_t WebPageLink = 1000;

    TAboutFrm(TAboutFrmViewer& aViewer, QWidget* aParent);

    void UpdateTranslation() override;
    // The link label of that number, or nullptr.
    [[nodiscard]] QLabel* Link(int32_t aNumber) const;
    [[nodiscard]] QPushButton* OkBtn() const { return FOkBtn; }
    [[nodiscard]] QLabel* LogoImg() const { return FLogoLbl; }

private:
    [[nodiscard]] QLabel* NewLink(QWidget* aParent, const QString& aCaption, int32_t aNumber);
    void LinkClicked(int32_t aNumber);

    TAboutFrmViewer& FViewer;
    QLabel* FLogoLbl = nullptr;
    QLabel* FAppNameLbl = nullptr;
    QLabel* FNoticeLbl = nullptr;
    QLabel* FWebPageLbl = nullptr;
    QLabel* FThirdPartyLbl = nullptr;
    QLabel* FThanksLbl = nullptr;
    QPushButton* FOkBtn = nullptr;
};
