/*
 * Builds the about window: program name, notice and web link, a scrolling list of credits, the
 * logo and the OK button. The links share one number scheme; a click passes the link's number to
 * the viewer and then closes the window through the OK button. The constructor creates the
 * translated labels empty, and UpdateTranslation fills them, finding the licence links by their
 * numbers.
 */
#include "shell/AboutFrm.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/UserAgent.h"
#include "i18n/TranslationsEx.h"
#include "shell/AboutFrmViewer.h"
#include "ui/ProgramLogo.h"

namespace {

// Sizes in logical pixels.
constexpr int ClientWidth = 556;
constexpr int ClientHeight = 294;
constexpr int CreditsWidth = 344;
constexpr int CreditsHeight = 168;
constexpr int LicenceColumn = 183;
constexpr int LogoColumn = 150;
// A credit's licence link is its number plus this.
constexpr int32_t LicenceOffset = 100;

// Holds a link's number on its label. A label without the property reads as 0, which no credit
// uses, so plain labels are told apart from the credits' links.
constexpr const char* NumberProperty = "LinkNumber";

// One number yields two links: Hunspell has 4 for its name and 104 for its licence. Numbers must
// be unique and stay below LicenceOffset, or the two ranges would overlap; gaps are fine, as
// between 11 and 14.
struct TCredit {
    const char* Name;
    int32_t Number;
};

// What the program includes, by link number.
constexpr TCredit Credits[] = {
    {"Qt", 1},
    {"SQLite", 2},
    {"OpenSSL", 3},
    {"Hunspell", 4},
    {"Adwaita icon theme", 5},
    {"Chromium (Qt WebEngine)", 6},
    {"PhishTank", 7},
    {"Google Safe Browsing", 8},
    {"Yandex Safe Browsing", 9},
    {"AdAway", 10},
    {"libcurl", 11},
    {"Tor project", 14},
};

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// A label that reports a left click.
class TLinkLabel : public QLabel {
public:
    TLinkLabel(const QString& aText, QWidget* aParent, std::function<void()> aOnClick)
        : QLabel(aText, aParent), FOnClick(std::move(aOnClick)) {
        // The link look comes from font and palette, not from markup in the text, so setText can
        // change the caption without losing it.
        setCursor(Qt::PointingHandCursor);
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, Qt::blue);
        setPalette(colours);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* aEvent) override {
        QLabel::mouseReleaseEvent(aEvent);
        // The callback comes last because it closes the dialog; nothing of the label is touched
        // after it. Calling an empty std::function would throw, hence the test.
        if (FOnClick)
            FOnClick();
    }

private:
    std::function<void()> FOnClick;
};

} // namespace

TAboutFrm::TAboutFrm(TAboutFrmViewer& aViewer, QWidget* aParent) : TChildForm(aParent), FViewer(aViewer) {
    setObjectName(QStringLiteral("AboutFrm"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(ClientWidth, ClientHeight);

    auto* layout = new QHBoxLayout(this);
    auto* text = new QVBoxLayout;
    FAppNameLbl = new QLabel(this);
    QFont bold = FAppNameLbl->font();
    bold.setBold(true);
    bold.setPixelSize(19);
    FAppNameLbl->setFont(bold);
    FNoticeLbl = new QLabel(this);
    FWebPageLbl = NewLink(this, QString(), WebPageLink);
    text->addWidget(FAppNameLbl);
    text->addWidget(FNoticeLbl);
    text->addWidget(FWebPageLbl);

    auto* credits = new QScrollArea(this);
    credits->setFixedSize(CreditsWidth, CreditsHeight);
    credits->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(credits);
    auto* grid = new QGridLayout(list);
    FThirdPartyLbl = new QLabel(list);
    grid->addWidget(FThirdPartyLbl, 0, 0, 1, 3);
    // Row 0 is the heading. The row counts positions in the table, not link numbers, so gaps in
    // the numbers leave no empty rows.
    int row = 1;
    for (const TCredit& credit : Credits) {
        grid->addWidget(new QLabel(QStringLiteral("\u25CF"), list), row, 0);
        grid->addWidget(NewLink(list, QString::fromUtf8(credit.Name), credit.Number), row, 1);
        grid->addWidget(NewLink(list, QString(), credit.Number + LicenceOffset), row, 2);
        ++row;
    }
    grid->setColumnMinimumWidth(1, LicenceColumn);
    FThanksLbl = new QLabel(list);
    grid->addWidget(FThanksLbl, row, 0, 1, 3);
    // The list is handed over with its layout already in place, since a scroll area does not show
    // a widget whose layout is added later. The area owns the list from here.
    credits->setWidget(list);
    text->addWidget(credits);
    layout->addLayout(text, 1);

    auto* side = new QVBoxLayout;
    FLogoLbl = new QLabel(this);
    FLogoLbl->setObjectName(QStringLiteral("LogoImg"));
    FLogoLbl->setFixedSize(LogoColumn, LogoColumn);
    FLogoLbl->setAlignment(Qt::AlignCenter);
    FLogoLbl->setPixmap(
        QPixmap::fromImage(ProgramLogo::Draw(ProgramLogo::LargeSize, devicePixelRatioF(), clNone)));
    side->addWidget(FLogoLbl);
    side->addStretch(1);
    FOkBtn = new QPushButton(this);
    FOkBtn->setDefault(true);
    connect(FOkBtn, &QPushButton::clicked, this, &QDialog::accept);
    side->addWidget(FOkBtn);
    layout->addLayout(side);
    // Has to come last: it writes to the labels and the button made above.
    UpdateTranslation();
}

QLabel* TAboutFrm::NewLink(QWidget* aParent, const QString& aCaption, int32_t aNumber) {
    // The label belongs to aParent, which lies inside this dialog, so the captured pointer stays
    // valid as long as the label can be clicked.
    auto* link = new TLinkLabel(aCaption, aParent, [this, aNumber] { LinkClicked(aNumber); });
    link->setProperty(NumberProperty, aNumber);
    return link;
}

QLabel* TAboutFrm::Link(int32_t aNumber) const {
    // The search goes through all levels, so it also reaches the links inside the scroll area.
    const QList<QLabel*> labels = findChildren<QLabel*>();
    for (QLabel* label : labels)
        if (label->property(NumberProperty).toInt() == aNumber)
            return label;
    return nullptr;
}

void TAboutFrm::LinkClicked(int32_t aNumber) {
    // The number is set before the click accepts the dialog, so it is already there when the
    // dialog closes.
    FViewer.SetShowWebPage(aNumber);
    FOkBtn->click();
}

void TAboutFrm::UpdateTranslation() {
    setWindowTitle(Text(1253) + QStringLiteral(" Corvalune"));
    FAppNameLbl->setText(GetProductNameAndVersion());
    FNoticeLbl->setText(
        QStringLiteral("\u00A9 %1 the Corvalune developers").arg(QDate::currentDate().year()));
    FWebPageLbl->setText(Text(1278));
    FThirdPartyLbl->setText(Text(1293));
    FOkBtn->setText(Text(187));
    FThanksLbl->setText(Text(1635));
    const QList<QLabel*> labels = findChildren<QLabel*>();
    // Numbers above the offset, here 101 to 114, are licence links and share one caption. Credit
    // names keep their fixed text, and the web page link is left out because it got its own
    // caption above.
    for (QLabel* label : labels)
        if (const int32_t number = label->property(NumberProperty).toInt();
            number > LicenceOffset && number != WebPageLink)
            label->setText(Text(1294));
}
