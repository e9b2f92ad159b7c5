/*
 * Draws the bar along the bottom of a Chromium tab and answers the mouse on it. PanelRect is the
 * one source of geometry: painting, hit testing and the place where a menu opens go through it. No
 * setting is cached here; icons and hints ask FMenus for the current value when they are drawn or
 * shown, so a repaint is enough after a change. SettingChanged from the menus schedules that
 * repaint. The images stay empty until SetImages or LoadImages has run.
 */
#include "webtabs/CEFStatusBar.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "shell/PanelIconSource.h"
#include "ui/Colors.h"
#include "ui/PopupMenuEx.h"
#include "webtabs/CEFStatusBarHost.h"
#include "webtabs/CEFStatusBarMenus.h"
#include "webtabs/WebTabsLog.h"

namespace {

// The panels' icons, by number in the icon set.
constexpr int32_t IconSize = 16;
constexpr int32_t IconAdBlocker = 3;
constexpr int32_t IconInternet = 134;
constexpr int32_t IconPopUpAllowAll = 162;
constexpr int32_t IconPopUpBlockAll = 163;
constexpr int32_t IconPopUpUserGen = 164;
constexpr int32_t IconProxy = 209;
constexpr int32_t IconCookieBlockAll = 212;
constexpr int32_t IconCookieBlockSome = 213;
constexpr int32_t IconCookieBlockNone = 214;

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// The proxy mode's name as the hint gives it.
QString ProxyInfo(int32_t aType) {
    switch (aType) {
    case 0:
        return Text(1398);
    case 1:
        return Text(1415);
    case 2:
        return Text(1416);
    case 3:
        return Text(1417);
    case TCEFStatusBarMenus::ProxyTor:
        return Text(1772);
    default:
        return {};
    }
}

// One of the two squares side by side in aPair, 0 the left.
QImage Square(const QImage& aPair, int32_t aIndex) {
    // A 32 x 16 pair has a side of 16: index 0 copies x 0 to 15, index 1 copies x 16 to 31. An
    // image too narrow for the asked square comes back whole, so a single 16 x 16 picture still
    // draws for index 1.
    const int side = aPair.height();
    if (aPair.isNull() || aPair.width() < side * (aIndex + 1))
        return aPair;
    return aPair.copy(side * aIndex, 0, side, side);
}

void DrawFitted(QPainter& aPainter, const QImage& aImage, const QRect& aRect) {
    if (aImage.isNull() || aRect.isEmpty())
        return;
    // Bounding by the image's own size means it is shrunk when needed but never enlarged. A 16 x
    // 16 icon in a 30 x 22 panel keeps its size and lands 7 pixels in and 3 down; a 44 x 44 one is
    // bounded to 30 x 22 and then fitted to 22 x 22.
    const QSize size = aImage.size().boundedTo(aRect.size());
    const QSize fitted = aImage.size().scaled(size, Qt::KeepAspectRatio);
    const QRect target(aRect.left() + (aRect.width() - fitted.width()) / 2,
                       aRect.top() + (aRect.height() - fitted.height()) / 2, fitted.width(), fitted.height());
    aPainter.drawImage(target, aImage);
}

} // namespace

TCEFStatusBar::TCEFStatusBar(QWidget* aParent, THubSettings& aSettings, TCEFStatusBarHost& aHost)
    : QWidget(aParent), FHost(aHost),
      FMenus(std::make_unique<TCEFStatusBarMenus>(this, aSettings, aHost, [this] { SetStatusBarText({}); })) {
    setFixedHeight(BarHeight);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt sends move events only while a button is held, and the hints and the
    // hand cursor would not follow a plain hover.
    setMouseTracking(true);
    setAutoFillBackground(false);
    connect(FMenus.get(), &TCEFStatusBarMenus::SettingChanged, this, [this] { update(); });
}

// Defined here because unique_ptr needs the complete TCEFStatusBarMenus to delete it, and the
// header only declares that class.
TCEFStatusBar::~TCEFStatusBar() = default;

void TCEFStatusBar::SetStatusBarText(const QString& aValue) {
    if (FText == aValue)
        return;
    FText = aValue;
    update(PanelRect(spText));
}

void TCEFStatusBar::SetProgress(double aValue) {
    FProgress = aValue;
    update(PanelRect(spText));
}

void TCEFStatusBar::SetImages(const TImages& aImages) {
    FImages = aImages;
    update();
}

void TCEFStatusBar::LoadImages(const TPanelIconSource& aIcons) {
    const uint32_t background = static_cast<uint32_t>(ColorToRGB(clBtnFace));
    const auto icon = [&](int32_t aNumber) {
        QImage image;
        return aIcons.LoadIcon(aNumber, IconSize, background, image) ? image : QImage();
    };
    // Builds the layout that Square reads, coloured icon left and grey copy right, so a 16 x 16
    // icon gives a 32 x 16 pair. A missing icon comes back as a null image, which DrawFitted
    // skips.
    const auto withGreyCopy = [&](int32_t aNumber) {
        const QImage on = icon(aNumber);
        if (on.isNull())
            return on;
        QImage pair(on.width() * 2, on.height(), QImage::Format_ARGB32);
        QPainter painter(&pair);
        painter.drawImage(0, 0, on);
        painter.drawImage(
            on.width(), 0,
            on.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32));
        return pair;
    };
    SetImages({.Proxy = withGreyCopy(IconProxy),
               .CookieBlockNone = icon(IconCookieBlockNone),
               .CookieBlockSome = icon(IconCookieBlockSome),
               .CookieBlockAll = icon(IconCookieBlockAll),
               .AdBlocker = withGreyCopy(IconAdBlocker),
               .PopUpBlockAll = icon(IconPopUpBlockAll),
               .PopUpAllowAll = icon(IconPopUpAllowAll),
               .PopUpUserGen = icon(IconPopUpUserGen),
               .Internet = icon(IconInternet)});
}

// In a bar 800 wide the five icons take 150, so the text gets 0 to 649, the proxy icon starts at
// 650 and the connection icon at 770. Below 150 the text width stays at 0 and the icons run past
// the right edge instead of moving to negative positions. An unknown panel number gives an empty
// rectangle.
QRect TCEFStatusBar::PanelRect(int32_t aPanel) const {
    if (aPanel < 0 || aPanel >= PanelCount)
        return {};
    const int textWidth = std::max(0, width() - (PanelCount - 1) * IconPanelWidth);
    if (aPanel == spText)
        return {0, 0, textWidth, height()};
    return {textWidth + (aPanel - 1) * IconPanelWidth, 0, IconPanelWidth, height()};
}

int32_t TCEFStatusBar::PanelAt(const QPoint& aPoint) const {
    for (int32_t panel = 0; panel < PanelCount; ++panel)
        if (PanelRect(panel).contains(aPoint))
            return panel;
    return -1;
}

QString TCEFStatusBar::PanelHint(int32_t aPanel) const {
    const TCEFStatusBarMenus& menus = *FMenus;
    switch (aPanel) {
    case spText:
        return {};
    case spProxy:
        return Text(855) + QStringLiteral(" : ") + ProxyInfo(menus.ProxyType());
    case spCookieBlocker: {
        const int32_t status = menus.CookieBlockerStatus();
        return Text(status == 0 ? 1857 : status == 1 ? 1859 : 1858);
    }
    case spAdBlocker:
        return Text(1593) + QStringLiteral(" : ") + Text(menus.UseAdBlocker() ? 1594 : 1595);
    case spPopUpBlocker: {
        const int32_t mode = menus.PopUpBlocker();
        return Text(1575) + QStringLiteral(" : ") + Text(mode == 0 ? 1576 : mode == 1 ? 1577 : 1578);
    }
    default:
        return Text(1495);
    }
}

void TCEFStatusBar::UpdateTranslation() {
    FMenus->UpdateTranslation();
    update();
}

void TCEFStatusBar::paintEvent(QPaintEvent*) {
    // Qt doesn't support exceptions leaving an event handler, so the handlers here catch and log
    // them.
    try {
        QPainter painter(this);
        const QColor face = palette().color(QPalette::Button);
        painter.fillRect(rect(), face);
        const QRect textRect = PanelRect(spText);
        // NaN compares false with everything, so it needs its own test to count as a full bar;
        // std::min would also pass it on into the conversion to int. With a text panel 650 wide, a
        // progress of 0.25 fills 162 of the 648 pixels inside the border; values above 1 are
        // capped.
        if (FProgress > 0 || std::isnan(FProgress)) {
            const double part = std::isnan(FProgress) ? 1.0 : std::min(FProgress, 1.0);
            QRect bar = textRect.adjusted(1, 1, -1, -1);
            bar.setWidth(static_cast<int>(bar.width() * part));
            QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
            gradient.setColorAt(0, face.lighter(110));
            gradient.setColorAt(1, face.darker(125));
            painter.fillRect(bar, gradient);
        }
        if (!FText.isEmpty()) {
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(textRect.adjusted(textRect.height() / 4, 0, 0, 0),
                             Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                             painter.fontMetrics().elidedText(FText, Qt::ElideRight, textRect.width()));
        }
        for (int32_t panel = spProxy; panel < PanelCount; ++panel)
            PaintIcon(painter, panel, PanelRect(panel));
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

void TCEFStatusBar::PaintIcon(QPainter& aPainter, int32_t aPanel, const QRect& aRect) const {
    const TCEFStatusBarMenus& menus = *FMenus;
    switch (aPanel) {
    case spProxy:
        DrawFitted(aPainter, Square(FImages.Proxy, menus.ProxyType() == 0 ? 1 : 0), aRect);
        break;
    case spCookieBlocker: {
        const int32_t status = menus.CookieBlockerStatus();
        // Indexed by the stored status, so the order must stay 0 none, 1 some, 2 all. A status
        // outside 0 to 2 draws no icon rather than reading past the array.
        const QImage* images[] = {&FImages.CookieBlockNone, &FImages.CookieBlockSome,
                                  &FImages.CookieBlockAll};
        if (status >= 0 && status <= 2)
            DrawFitted(aPainter, *images[status], aRect);
        break;
    }
    case spAdBlocker:
        DrawFitted(aPainter, Square(FImages.AdBlocker, menus.UseAdBlocker() ? 0 : 1), aRect);
        break;
    case spPopUpBlocker: {
        const int32_t mode = menus.PopUpBlocker();
        const QImage* images[] = {&FImages.PopUpBlockAll, &FImages.PopUpAllowAll, &FImages.PopUpUserGen};
        if (mode >= 0 && mode <= 2)
            DrawFitted(aPainter, *images[mode], aRect);
        break;
    }
    default:
        DrawFitted(aPainter, FImages.Internet, aRect);
        break;
    }
}

void TCEFStatusBar::mouseMoveEvent(QMouseEvent* aEvent) {
    try {
        if (!FHost.VisibleStatusBar())
            return;
        const int32_t panel = PanelAt(aEvent->position().toPoint());
        // One test covers spText at 0 and no panel at -1. Cursor and hint are reset because the
        // pointer may have come from an icon.
        if (panel <= spText) {
            unsetCursor();
            setToolTip({});
            QToolTip::hideText();
            return;
        }
        setCursor(Qt::PointingHandCursor);
        setToolTip(PanelHint(panel));
        QToolTip::showText(aEvent->globalPosition().toPoint(), toolTip(), this);
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

void TCEFStatusBar::mouseReleaseEvent(QMouseEvent* aEvent) {
    try {
        if (aEvent->button() != Qt::LeftButton || !FHost.VisibleStatusBar())
            return;
        const int32_t panel = PanelAt(aEvent->position().toPoint());
        if (panel <= spText)
            return;
        // Has to come before the menu lookup: the array below holds four menus in panel order, and
        // spConnection would give index 4, one past its end.
        if (panel == spConnection) {
            FHost.ShowConnectionInfo();
            return;
        }
        TPopupMenuEx* menus[] = {FMenus->ProxyMenu(), FMenus->CookieBlockerMenu(), FMenus->AdBlockerMenu(),
                                 FMenus->PopUpBlockerMenu()};
        const QPoint at = mapToGlobal(QPoint(PanelRect(spText).width(), 0));
        menus[panel - spProxy]->PopupEx(at.x(), at.y());
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}
