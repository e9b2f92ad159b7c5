#include "ui/SearchEditEx.h"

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
using TLocation = TSearchEditAreas::TLocation;

namespace {

// The loupe's area is as wide as the address edit's arrow, whatever the bitmap's width.
constexpr int32_t LoupeAreaWidth = 16;

} // namespace

TSearchEditEx::TSearchEditEx(QWidget* aParent) : TWinControlEx(aParent) {}

void TSearchEditEx::AfterCreation() {
    try {
        CreateComponents();
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}

void TSearchEditEx::CreateComponents() {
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

    FQueryEdt = new TBkgTextEdt(FBackPnl);
    FQueryEdt->move(FInnerPadding, FInnerPadding);
    FQueryEdt->setFrame(false);
    FQueryEdt->setFocusPolicy(Qt::StrongFocus);
    // Whoever focuses the edit as a whole (a shortcut, the tab order) means its text.
    setFocusProxy(FQueryEdt);
    FQueryEdt->SetBkgTextColor(TEditFramePainter::ToQColor(0xC0C0C0));
    FQueryEdt->setMouseTracking(true);
    FQueryEdt->installEventFilter(this);
    TEditFramePainter::SetEditColor(*FQueryEdt, FBkgColor);
    connect(FQueryEdt, &QLineEdit::textChanged, this, [this] {
        if (!FUpdatingText && FOnEditChange)
            FOnEditChange(FQueryEdt);
    });
    FQueryEdt->SetOnCustomExit([this](TBkgTextEdt* aSender) {
        SetIsFocused(false);
        if (FOnEditExit)
            FOnEditExit(aSender);
    });
    LayoutEdit();
}

TSearchEditAreas TSearchEditEx::Areas() const {
    return TSearchEditAreas(size(), FInnerPadding, LoupeAreaWidth, FLoupe.size(), FShowLoupe);
}

void TSearchEditEx::LayoutEdit() {
    if (FBackPnl == nullptr || FQueryEdt == nullptr)
        return;
    FBackPnl->setGeometry(rect());
    FQueryEdt->setGeometry(Areas().TextEdtBounds(FTextHeight));
}

void TSearchEditEx::SetFocusedComponent() {
    if (FQueryEdt != nullptr && FQueryEdt->isVisible() && FQueryEdt->isEnabled())
        FQueryEdt->setFocus(Qt::OtherFocusReason);
}

void TSearchEditEx::EmulatedClick() {
    if (FQueryEdt == nullptr || !FQueryEdt->isVisible())
        return;
    const QPointF at(0, 0);
    QMouseEvent press(QEvent::MouseButtonPress, at, FQueryEdt->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(FQueryEdt, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, FQueryEdt->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(FQueryEdt, &release);
}

void TSearchEditEx::SelectAll() {
    if (FQueryEdt != nullptr)
        FQueryEdt->selectAll();
}

QString TSearchEditEx::Text() const {
    return FQueryEdt != nullptr ? FQueryEdt->text() : QString();
}

void TSearchEditEx::SetText(const QString& aValue) {
    if (FQueryEdt == nullptr)
        return;
    FUpdatingText = true;
    FQueryEdt->setText(aValue);
    FUpdatingText = false;
}

QString TSearchEditEx::BkgText() const {
    return FQueryEdt != nullptr ? FQueryEdt->BkgText() : QString();
}

void TSearchEditEx::SetBkgText(const QString& aValue) {
    if (FQueryEdt != nullptr)
        FQueryEdt->SetBkgText(aValue);
}

void TSearchEditEx::SetLoupe(const QImage& aValue) {
    FLoupe = aValue;
    LayoutEdit();
}

void TSearchEditEx::SetBkgColor(TColor aValue) {
    FBkgColor = aValue;
    if (FQueryEdt != nullptr)
        TEditFramePainter::SetEditColor(*FQueryEdt, aValue);
}

void TSearchEditEx::SetBtnBkgColor(TColor aValue) {
    if (FBtnBkgColor == aValue)
        return;
    FBtnBkgColor = aValue;
    if (isVisible())
        update();
}

void TSearchEditEx::SetTryUseThemes(bool aValue) {
    if (FTryUseThemes == aValue)
        return;
    FTryUseThemes = aValue;
    if (isVisible())
        update();
}

void TSearchEditEx::SetShowLoupe(bool aValue) {
    FShowLoupe = aValue;
    LayoutEdit();
}

int32_t TSearchEditEx::SelStart() const {
    return FQueryEdt != nullptr ? FQueryEdt->cursorPosition() : 0;
}

void TSearchEditEx::SetSelStart(int32_t aValue) {
    if (FQueryEdt != nullptr)
        FQueryEdt->setCursorPosition(aValue);
}

void TSearchEditEx::RepaintIfThemed() {
    if (FTryUseThemes && UseThemes() && isVisible() && FBackPnl != nullptr)
        FBackPnl->update();
}

void TSearchEditEx::SetIsFocused(bool aValue) {
    if (std::exchange(FIsFocused, aValue) != aValue)
        RepaintIfThemed();
}

void TSearchEditEx::SetIsHot(bool aValue) {
    if (std::exchange(FIsHot, aValue) != aValue)
        RepaintIfThemed();
}

void TSearchEditEx::SetIsDisabled(bool aValue) {
    if (std::exchange(FIsDisabled, aValue) != aValue)
        RepaintIfThemed();
}

void TSearchEditEx::SetLocation(TLocation aValue) {
    if (std::exchange(FLocation, aValue) != aValue)
        RepaintIfThemed();
}

RECT TSearchEditEx::LoupeRect() const {
    return Areas().LoupeRect();
}

RECT TSearchEditEx::TextEdtRect() const {
    if (FQueryEdt == nullptr)
        return {};
    const QRect bounds = FQueryEdt->geometry();
    return {bounds.left(), bounds.top(), bounds.right(), bounds.bottom()};
}

void TSearchEditEx::MouseMoved(Qt::KeyboardModifiers aModifiers, QPoint aPosition, bool aOverFrame) {
    SetIsHot(true);
    SetIsDisabled(!isEnabled() || (FQueryEdt != nullptr && !FQueryEdt->isEnabled()));
    if (FOnEditMouseMove)
        FOnEditMouseMove(FQueryEdt, aModifiers, aPosition.x(), aPosition.y());
    if (aOverFrame)
        SetLocation(Areas().LocationAt(aPosition.x(), aPosition.y()));
}

bool TSearchEditEx::FrameEvent(QEvent* aEvent) {
    switch (aEvent->type()) {
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(aEvent);
        MouseMoved(mouse->modifiers(), mouse->position().toPoint(), true);
        break;
    }
    case QEvent::MouseButtonRelease: {
        const QPoint at = static_cast<QMouseEvent*>(aEvent)->position().toPoint();
        if (Areas().LocationAt(at.x(), at.y()) == TLocation::Loupe && FOnLoupeClick)
            FOnLoupeClick(this);
        break;
    }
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

bool TSearchEditEx::EditEvent(QEvent* aEvent) {
    switch (aEvent->type()) {
    case QEvent::FocusIn:
        SetIsFocused(true);
        if (static_cast<QFocusEvent*>(aEvent)->reason() == Qt::MouseFocusReason && FOnEditMouseActivate)
            FOnEditMouseActivate(this);
        if (FOnEditEnter)
            FOnEditEnter(FQueryEdt);
        break;
    case QEvent::FocusOut:
        SetIsFocused(false);
        if (FOnEditExit)
            FOnEditExit(FQueryEdt);
        break;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(aEvent);
        MouseMoved(mouse->modifiers(), mouse->position().toPoint(), false);
        break;
    }
    case QEvent::Enter:
        SetIsHot(true);
        SetLocation(TLocation::Text);
        break;
    case QEvent::Leave:
        SetIsHot(false);
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return FKeyHandlers.Forward(FQueryEdt, *static_cast<QKeyEvent*>(aEvent));
    default:
        break;
    }
    return false;
}

bool TSearchEditEx::eventFilter(QObject* aWatched, QEvent* aEvent) {
    try {
        if (aWatched == FBackPnl)
            return FrameEvent(aEvent);
        if (aWatched == FQueryEdt)
            return EditEvent(aEvent);
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
    return TWinControlEx::eventFilter(aWatched, aEvent);
}

void TSearchEditEx::PaintFrame(QPainter& aPainter) {
    if (FBackPnl == nullptr || FBackPnl->width() <= 0 || FBackPnl->height() <= 0)
        return;
    TEditFramePainter painter(FBackPnl->size(), FBkgColor,
                              {.Themed = FTryUseThemes && UseThemes(),
                               .Focused = FIsFocused,
                               .Hot = FIsHot,
                               .Disabled = FIsDisabled},
                              FBtnBkgColor);
    if (FShowLoupe)
        painter.PictureFitted(FLoupe, LoupeRect(), FLocation == TLocation::Loupe);
    painter.DrawTo(aPainter);
}
