/*
 * Builds a white panel whose fixed-width column holds the logo, the product text, the bar and a
 * status line, and turns a readiness mask into the bar's percentage. The constructor makes the
 * child widgets once; the later calls change just the bar's value or the status text, so they may
 * come in any order. Progress is static and touches no widget, so a percentage can be had without
 * a panel.
 */
#include "app/LoaderPanel.h"

#include <bit>
#include <cmath>

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/AppLog.h"
#include "broker/hub/HubThreads.h"
#include "core/UserAgent.h"
#include "ui/ProgramLogo.h"

namespace {

// Sizes at 96 dots per inch; Qt scales device-independent pixels for the screen.
constexpr int BlockWidth = 200;
constexpr int ProgressBarHeight = 10;

} // namespace

TLoaderPanel::TLoaderPanel(QWidget* aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("LoaderPanel"));
    // A plain child widget does not paint its own background by default; without this the white
    // Window colour set below would not show.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);

    auto* block = new QWidget(this);
    block->setFixedWidth(BlockWidth);
    auto* blockLayout = new QVBoxLayout(block);
    blockLayout->setContentsMargins(0, 0, 0, 0);
    FLogoLbl = new QLabel(block);
    FLogoLbl->setObjectName(QStringLiteral("LoaderLogo"));
    FLogoLbl->setAlignment(Qt::AlignCenter);
    // The logo is drawn for the pixel ratio the panel has at construction and is not drawn again
    // here.
    FLogoLbl->setPixmap(
        QPixmap::fromImage(ProgramLogo::Draw(ProgramLogo::LargeSize, devicePixelRatioF(), clNone)));
    FSplashLbl = new QLabel(GetProductNameAndVersion(), block);
    FSplashLbl->setAlignment(Qt::AlignCenter);
    FSplashPb = new QProgressBar(block);
    FSplashPb->setRange(0, 100);
    FSplashPb->setValue(0);
    FSplashPb->setTextVisible(false);
    FSplashPb->setFixedHeight(ProgressBarHeight);
    FTextLbl = new QLabel(block);
    FTextLbl->setObjectName(QStringLiteral("LoaderText"));
    FTextLbl->setAlignment(Qt::AlignCenter);
    blockLayout->addWidget(FLogoLbl);
    blockLayout->addWidget(FSplashLbl);
    blockLayout->addWidget(FSplashPb);
    blockLayout->addWidget(FTextLbl);

    // The block stays centred whatever the size of the main window.
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(block, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

int TLoaderPanel::Progress(uint32_t aReadinessMask) {
    constexpr int all = std::popcount(RB_ALL);
    // Bits outside RB_ALL are masked off first, so the result stays within 0 to 100. Which bits
    // are set does not matter, just how many: were RB_ALL eight bits, three of them would give
    // 37.5, rounded to 38.
    const int reported = std::popcount(aReadinessMask & RB_ALL);
    return static_cast<int>(std::lround(reported * 100.0 / all));
}

void TLoaderPanel::UpdateProgressBar(uint32_t aReadinessMask) {
    FSplashPb->setValue(Progress(aReadinessMask));
}

void TLoaderPanel::ShowLoaderText(const QString& aText) {
    FTextLbl->setText(aText);
}

QString TLoaderPanel::LoaderText() const {
    return FTextLbl->text();
}

int TLoaderPanel::ProgressValue() const {
    return FSplashPb->value();
}

void TLoaderPanel::showEvent(QShowEvent* aEvent) {
    QWidget::showEvent(aEvent);
    qCDebug(lcCorvalune) << "loader: shown";
}
