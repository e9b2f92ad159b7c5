#include "ui/URIEditEx.h"

#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/base/SwallowedError.h"
#include "platform/gui/Canvas.h"
#include "ui/BkgTextEdt.h"
#include "ui/DrawingRoutines.h"
#include "ui/EditFramePainter.h"
#include "ui/PanelEx.h"
#include "ui/UiLog.h"

using plat::RECT;

namespace {

constexpr int32_t ArrowWidth = 16;

} // namespace

TURIEditEx::TURIEditEx(QWidget* aParent) : TWinControlEx(aParent) {}

void TURIEditEx::AfterCreation() {
    try {
        CreateComponents();
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}

void TURIEditEx::CreateComponents() {
    FBackPnl = new TPanelEx(this);
    FBackPnl->setGeometry(rect());
    FBackPnl->SetEraseBkg(false);
    FBackPnl->setFocusPolicy(Qt::NoFocus);
    FBackPnl->setMouseTracking(true);
    FBackPnl->SetOnCustomDraw([this](TPanelEx*, QPainter& aPainter, bool& aDefaultDraw) {
        aDefaultDraw = false;
        PaintFrame(aPainter);
    });
    FBackPnl->installEventFilter(this);

    FURIEdt = new TBkgTextEdt(FBackPnl);
    FURIEdt->move(FInnerPadding, FInnerPadding);
    FURIEdt->setFrame(false);
    FURIEdt->setFocusPolicy(Qt::StrongFocus);
    // Whoever focuses the edit as a whole (a shortcut, the tab order) means its text.
    setFocusProxy(FURIEdt);
    FURIEdt->SetBkgTextColor(TEditFramePainter::ToQColor(0xC0C0C0));
    FURIEdt->setMouseTracking(true);
    FURIEdt->installEventFilter(this);
    SetBkgColor(FBkgColor);
    connect(FURIEdt, &QLineEdit::textChanged, this, [this] {
        if (!FUpdatingText && FOnEditChange)
            FOnEditChange(FURIEdt);
    });
    FURIEdt->SetOnCustomExit([this](TBkgTextEdt* aSender) {
        SetIsFocused(false);
        if (FOnEditExit)
            FOnEditExit(aSender);
    });
    LayoutEdit();
}

TURIEditAreas TURIEditEx::Areas() const {
    const auto sizeOf = [](const QImage& aPicture) {
        return TEditFramePainter::Usable(aPicture) ? aPicture.size() : QSize();
    };
    return TURIEditAreas(size(), FInnerPadding, ArrowWidth,
                         {.Lock = sizeOf(FLock),
                          .FavIcon = sizeOf(FFavIcon),
                          .Hat = sizeOf(FHat),
                          .Tor = sizeOf(FTorIcon),
                          .Star = sizeOf(FAddBookmark),
                          .Feed = sizeOf(FFeed)},
                         FFlags);
}

void TURIEditEx::LayoutEdit() {
    if (FBackPnl == nullptr || FURIEdt == nullptr)
        return;
    FBackPnl->setGeometry(rect());
    FURIEdt->setGeometry(Areas().TextEdtBounds(FTextHeight));
}

void TURIEditEx::SetFocusedComponent() {
    if (FURIEdt != nullptr && FURIEdt->isVisible() && FURIEdt->isEnabled())
        FURIEdt->setFocus(Qt::OtherFocusReason);
}

void TURIEditEx::EmulatedClick() {
    if (FURIEdt == nullptr || !FURIEdt->isVisible())
        return;
    const QPointF at(0, 0);
    QMouseEvent press(QEvent::MouseButtonPress, at, FURIEdt->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(FURIEdt, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, FURIEdt->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(FURIEdt, &release);
}

void TURIEditEx::SelectAll() {
    if (FURIEdt != nullptr)
        FURIEdt->selectAll();
}

QString TURIEditEx::Text() const {
    return FURIEdt != nullptr ? FURIEdt->text() : QString();
}

void TURIEditEx::SetText(const QString& aValue) {
    if (FURIEdt == nullptr)
        return;
    FUpdatingText = true;
    FURIEdt->setText(aValue);
    if (FURIEdt->hasFocus())
        FURIEdt->setCursorPosition(int(aValue.size()));
    FUpdatingText = false;
}

QString TURIEditEx::BkgText() const {
    return FURIEdt != nullptr ? FURIEdt->BkgText() : QString();
}

void TURIEditEx::SetBkgText(const QString& aValue) {
    if (FURIEdt != nullptr)
        FURIEdt->SetBkgText(aValue);
}

void TURIEditEx::SetAddBookmark(const QImage& aValue) {
    FAddBookmark = aValue;
    LayoutEdit();
}

void TURIEditEx::SetLock(const QImage& aValue) {
    FLock = aValue;
    LayoutEdit();
}

void TURIEditEx::SetHat(const QImage& aValue) {
    FHat = aValue;
    LayoutEdit();
}

void TURIEditEx::SetTor(const QImage& aValue) {
    FTorIcon = aValue;
    LayoutEdit();
}

void TURIEditEx::SetFeed(const QImage& aValue) {
    FFeed = aValue;
    LayoutEdit();
}

void TURIEditEx::SetFavIcon(const QImage& aValue) {
    FFavIcon = aValue;
    LayoutEdit();
}

void TURIEditEx::SetBkgColor(TColor aValue) {
    FBkgColor = aValue;
    if (FURIEdt != nullptr)
        TEditFramePainter::SetEditColor(*FURIEdt, aValue);
}

void TURIEditEx::RepaintIfShowing() {
    if (isVisible() && FBackPnl != nullptr)
        FBackPnl->update();
}

void TURIEditEx::RepaintIfThemed() {
    if (FTryUseThemes && UseThemes())
        RepaintIfShowing();
}

void TURIEditEx::SetBtnBkgColor(TColor aValue) {
    if (std::exchange(FBtnBkgColor, aValue) != aValue)
        RepaintIfShowing();
}

void TURIEditEx::SetTryUseThemes(bool aValue) {
    if (std::exchange(FTryUseThemes, aValue) != aValue)
        RepaintIfShowing();
}

void TURIEditEx::SetShowLock(bool aValue) {
    FFlags.ShowLock = aValue;
    LayoutEdit();
}

void TURIEditEx::SetShowHat(bool aValue) {
    FFlags.ShowHat = aValue;
    LayoutEdit();
}

void TURIEditEx::SetShowFeed(bool aValue) {
    FFlags.ShowFeed = aValue;
    LayoutEdit();
}

void TURIEditEx::SetShowFavIcon(bool aValue) {
    FFlags.ShowFavIcon = aValue;
    LayoutEdit();
}

void TURIEditEx::SetShowStar(bool aValue) {
    FFlags.ShowStar = aValue;
    LayoutEdit();
}

void TURIEditEx::SetShowArrow(bool aValue) {
    FFlags.ShowArrow = aValue;
    LayoutEdit();
}

void TURIEditEx::SetShowTor(bool aValue) {
    if (std::exchange(FFlags.ShowTor, aValue) == aValue)
        return;
    LayoutEdit();
    RepaintIfShowing();
}

void TURIEditEx::SetTorEnabled(bool aValue) {
    if (std::exchange(FTorEnabled, aValue) == aValue)
        return;
    LayoutEdit();
    RepaintIfShowing();
}

void TURIEditEx::SetStarIsOn(bool aValue) {
    if (std::exchange(FStarIsOn, aValue) != aValue)
        RepaintIfShowing();
}

void TURIEditEx::SetIsFocused(bool aValue) {
    if (std::exchange(FIsFocused, aValue) != aValue)
        RepaintIfThemed();
}

void TURIEditEx::SetIsHot(bool aValue) {
    if (std::exchange(FIsHot, aValue) != aValue)
        RepaintIfThemed();
}

void TURIEditEx::SetIsDisabled(bool aValue) {
    if (std::exchange(FIsDisabled, aValue) != aValue)
        RepaintIfThemed();
}

void TURIEditEx::SetLocation(TLocation aValue) {
    if (std::exchange(FLocation, aValue) != aValue)
        RepaintIfThemed();
}

RECT TURIEditEx::TextEdtRect() const {
    if (FURIEdt == nullptr)
        return {};
    const QRect bounds = FURIEdt->geometry();
    return {bounds.left(), bounds.top(), bounds.right(), bounds.bottom()};
}

void TURIEditEx::MouseMoved(Qt::KeyboardModifiers aModifiers, QPoint aPosition, bool aOverFrame) {
    SetIsHot(true);
    SetIsDisabled(!isEnabled() || (FURIEdt != nullptr && !FURIEdt->isEnabled()));
    if (FOnEditMouseMove)
        FOnEditMouseMove(FURIEdt, aModifiers, aPosition.x(), aPosition.y());
    if (aOverFrame)
        SetLocation(Areas().LocationAt(aPosition.x(), aPosition.y(), FStarIsOn));
}

void TURIEditEx::FrameClicked(QPoint aPosition) {
    const TURIEditAreas areas = Areas();
    const auto raise = [this](const TNotifyEvent& aHandler) {
        if (aHandler)
            aHandler(this);
    };
    switch (areas.ClickAt(aPosition.x(), aPosition.y(), FStarIsOn, isEnabled())) {
    case TURIEditAreas::TClick::FavIcon:
        raise(FOnFavIconClick);
        break;
    case TURIEditAreas::TClick::Star:
        raise(FOnStarClick);
        break;
    case TURIEditAreas::TClick::Feed:
        raise(FOnFeedClick);
        break;
    case TURIEditAreas::TClick::Arrow:
        raise(FOnArrowClick);
        break;
    case TURIEditAreas::TClick::Hat:
        raise(FOnHatClick);
        break;
    case TURIEditAreas::TClick::Tor:
        if (FOnTorClick) {
            const RECT tor = areas.TorRect();
            const QPoint below = mapToGlobal(QPoint(tor.left, tor.bottom + 1));
            FOnTorClick(this, below.x(), below.y());
        }
        break;
    case TURIEditAreas::TClick::None:
        break;
    }
}

bool TURIEditEx::FrameEvent(QEvent* aEvent) {
    switch (aEvent->type()) {
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(aEvent);
        MouseMoved(mouse->modifiers(), mouse->position().toPoint(), true);
        break;
    }
    case QEvent::MouseButtonRelease:
        FrameClicked(static_cast<QMouseEvent*>(aEvent)->position().toPoint());
        break;
    case QEvent::Enter:
        SetIsHot(true);
        break;
    case QEvent::Leave:
        SetIsHot(false);
        SetLocation(TLocation::None);
        break;
    case QEvent::Resize:
        LayoutEdit();
        break;
    default:
        break;
    }
    return false;
}

bool TURIEditEx::EditEvent(QEvent* aEvent) {
    switch (aEvent->type()) {
    case QEvent::FocusIn:
        SetIsFocused(true);
        if (static_cast<QFocusEvent*>(aEvent)->reason() == Qt::MouseFocusReason && FOnEditMouseActivate)
            FOnEditMouseActivate(this);
        if (FOnEditEnter)
            FOnEditEnter(FURIEdt);
        break;
    case QEvent::FocusOut:
        SetIsFocused(false);
        if (FOnEditExit)
            FOnEditExit(FURIEdt);
        break;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(aEvent);
        MouseMoved(mouse->modifiers(), mouse->position().toPoint(), false);
        break;
    }
    case QEvent::Enter:
        SetIsHot(true);
        SetLocation(TLocation::Text);
        if (FOnEditMouseEnter)
            FOnEditMouseEnter(FURIEdt);
        break;
    case QEvent::Leave:
        SetIsHot(false);
        if (FOnEditMouseLeave)
            FOnEditMouseLeave(FURIEdt);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(aEvent);
        const bool release = aEvent->type() == QEvent::MouseButtonRelease;
        const TMouseEvent& handler = release ? FOnEditMouseUp : FOnEditMouseDown;
        const QPoint at = mouse->position().toPoint();
        if (handler)
            handler(FURIEdt, mouse->button(), mouse->modifiers(), at.x(), at.y());
        if (release && mouse->button() == Qt::LeftButton && FURIEdt->rect().contains(at) && FOnEditClick)
            FOnEditClick(FURIEdt);
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return FKeyHandlers.Forward(FURIEdt, *static_cast<QKeyEvent*>(aEvent));
    default:
        break;
    }
    return false;
}

bool TURIEditEx::eventFilter(QObject* aWatched, QEvent* aEvent) {
    try {
        if (aWatched == FBackPnl)
            return FrameEvent(aEvent);
        if (aWatched == FURIEdt)
            return EditEvent(aEvent);
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
    return TWinControlEx::eventFilter(aWatched, aEvent);
}

void TURIEditEx::PaintFrame(QPainter& aPainter) {
    if (FBackPnl == nullptr || FBackPnl->width() <= 0 || FBackPnl->height() <= 0)
        return;
    TEditFramePainter painter(FBackPnl->size(), FBkgColor,
                              {.Themed = FTryUseThemes && UseThemes(),
                               .Focused = FIsFocused,
                               .Hot = FIsHot,
                               .Disabled = FIsDisabled},
                              FBtnBkgColor);
    plat::TCanvas& canvas = painter.Canvas();
    const TURIEditAreas areas = Areas();
    const auto hot = [this](TLocation aLocation) { return FLocation == aLocation; };
    if (FFlags.ShowLock && TEditFramePainter::Usable(FLock))
        painter.PictureFitted(FLock, areas.FavIconRect(), hot(TLocation::FavIcon));
    else if (FFlags.ShowFavIcon)
        painter.PictureFitted(FFavIcon, areas.FavIconRect(), hot(TLocation::FavIcon));
    if (FFlags.ShowHat)
        painter.PictureFitted(FHat, areas.HatRect(), hot(TLocation::Hat));
    const RECT tor = areas.TorRect();
    if (FFlags.ShowTor && TEditFramePainter::Usable(FTorIcon) && TEditFramePainter::HasArea(tor)) {
        if (hot(TLocation::Tor))
            painter.HotHighlight(tor);
        DrawSquareBitmapFitted(FTorIcon, canvas, tor, !FTorEnabled, true);
    }
    const RECT star = areas.StarRect();
    if (FFlags.ShowStar && TEditFramePainter::Usable(FAddBookmark) && TEditFramePainter::HasArea(star)) {
        const int32_t half = FAddBookmark.width() / 2;
        const int32_t starHeight = FAddBookmark.height();
        const int32_t top = star.top + (star.bottom - star.top - starHeight + 1) / 2;
        const bool on = FStarIsOn && isEnabled();
        if (on && hot(TLocation::Star))
            painter.HotHighlight(star);
        const int32_t sourceLeft = on ? 0 : half;
        DrawTransparentBitmapPart(FAddBookmark, canvas,
                                  {star.left, top, star.left + half - 1, top + starHeight - 1},
                                  {sourceLeft, 0, sourceLeft + half - 1, starHeight - 1});
    }
    if (FFlags.ShowFeed)
        painter.PictureFitted(FFeed, areas.FeedRect(), hot(TLocation::Feed));
    const RECT arrow = areas.ArrowRect();
    if (FFlags.ShowArrow && TEditFramePainter::HasArea(arrow)) {
        if (hot(TLocation::Arrow))
            painter.HotHighlight(arrow);
        DrawSupersampledTriangle(canvas, {arrow.left + 4, arrow.top, arrow.right - 4, arrow.bottom},
                                 FArrowColor, 3);
    }
    painter.DrawTo(aPainter);
}
