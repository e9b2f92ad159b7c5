/*
 * Covers the parent widget's page area with a dark widget holding a centred warning box. The
 * constructor wires the box's buttons to OnIgnore and OnClose and leaves the cover hidden; ShowFor
 * fills in the texts, places the box and brings the cover to the front. Resizing places the box
 * again.
 */
#include "shell/SafeBrowsingWarning.h"

#include <algorithm>
#include <utility>

#include <QPalette>

#include "ui/WarningPanel.h"

namespace {

constexpr int TextIgnore = 1010;
constexpr int TextClose = 1011;
constexpr int TextTitle = 1350;
constexpr int TextMessage = 1351;
constexpr int TextAdvisory = 1353;
constexpr int PanelWidth = 440;
constexpr int PanelHeight = 300;

} // namespace

TSafeBrowsingWarning::TSafeBrowsingWarning(QWidget* aParent, std::function<QString(int)> aText)
    : QWidget(aParent), FText(std::move(aText)), FPanel(new TWarningPanel(this)) {
    setObjectName(QStringLiteral("SafeBrowsingWarning"));
    setAutoFillBackground(true);
    QPalette cover = palette();
    cover.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    setPalette(cover);
    FPanel->AfterCreation();
    FPanel->OnIgnoreClick = [this](TWarningPanel*) {
        // Checked at click time, so the callbacks may be set after construction; calling an empty
        // std::function would throw.
        if (OnIgnore)
            OnIgnore();
    };
    FPanel->OnCloseClick = [this](TWarningPanel*) {
        if (OnClose)
            OnClose();
    };
    hide();
}

void TSafeBrowsingWarning::ShowFor(const QString& aURL, int aKind) {
    FURL = aURL;
    FPanel->SetTitle(FText(TextTitle));
    // The text comes back by value, so the replacement changes only this copy, and each "%s" in it
    // becomes the address.
    FPanel->SetMessageText1(FText(TextMessage).replace(QStringLiteral("%s"), aURL));
    // No advisory pages are linked: the links stay empty, and so does the line that leads to them.
    FPanel->SetMessageText2(QString());
    FPanel->SetFooter(
        FText(TextAdvisory) + u' ' +
        (aKind == KindPhishingList ? QStringLiteral("PhishTank") : QStringLiteral("Safe Browsing")));
    FPanel->SetIgnoreText(FText(TextIgnore));
    FPanel->SetCloseText(FText(TextClose));
    PlacePanel();
    show();
    raise();
    FPanel->SetFocusedComponent();
}

void TSafeBrowsingWarning::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    PlacePanel();
}

void TSafeBrowsingWarning::PlacePanel() {
    // The box shrinks with the cover: at 800 x 600 it is 440 x 300 at (180, 150), at 400 x 600 it
    // is 400 wide at x = 0.
    const int w = std::min(PanelWidth, width());
    const int h = std::min(PanelHeight, height());
    FPanel->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    FPanel->PlaceButtons();
}
