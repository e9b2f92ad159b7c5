#include "ui/FramedEditEx.h"

#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "platform/base/SwallowedError.h"
#include "ui/BkgTextEdt.h"
#include "ui/EditFramePainter.h"
#include "ui/PanelEx.h"
#include "ui/UiLog.h"

TFramedEditEx::TFramedEditEx(QWidget* aParent) : TWinControlEx(aParent) {}

void TFramedEditEx::AfterCreation() {
    CreateComponents();
}

void TFramedEditEx::CreateComponents() {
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

    FEdit = new TBkgTextEdt(FBackPnl);
    FEdit->move(FInnerPadding, FInnerPadding);
    FEdit->setFrame(false);
    FEdit->setFocusPolicy(Qt::StrongFocus);
    // Whoever focuses the edit as a whole (a shortcut, the tab order) means its text.
    setFocusProxy(FEdit);
    FEdit->SetBkgTextColor(TEditFramePainter::ToQColor(0xC0C0C0));
    FEdit->setMouseTracking(true);
    FEdit->installEventFilter(this);
    SetBkgColor(FBkgColor);
    connect(FEdit, &QLineEdit::textChanged, this, [this] {
        if (!FUpdatingText && FOnEditChange)
            FOnEditChange(FEdit);
    });
    FEdit->SetOnCustomExit([this](TBkgTextEdt* aSender) {
        SetIsFocused(false);
        if (FOnEditExit)
            FOnEditExit(aSender);
    });
    LayoutEdit();
}

void TFramedEditEx::LayoutEdit() {
    if (FBackPnl == nullptr || FEdit == nullptr)
        return;
    FBackPnl->setGeometry(rect());
    FEdit->setGeometry(TextEdtBounds(FTextHeight));
}

void TFramedEditEx::SetFocusedComponent() {
    if (FEdit != nullptr && FEdit->isVisible() && FEdit->isEnabled())
        FEdit->setFocus(Qt::OtherFocusReason);
}

void TFramedEditEx::EmulatedClick() {
    if (FEdit == nullptr || !FEdit->isVisible())
        return;
    const QPointF at(0, 0);
    QMouseEvent press(QEvent::MouseButtonPress, at, FEdit->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(FEdit, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, FEdit->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(FEdit, &release);
}

void TFramedEditEx::SelectAll() {
    if (FEdit != nullptr)
        FEdit->selectAll();
}

QString TFramedEditEx::Text() const {
    return FEdit != nullptr ? FEdit->text() : QString();
}

void TFramedEditEx::SetText(const QString& aValue) {
    if (FEdit == nullptr)
        return;
    FUpdatingText = true;
    FEdit->setText(aValue);
    if (FEdit->hasFocus())
        FEdit->setCursorPosition(int(aValue.size()));
    FUpdatingText = false;
}

QString TFramedEditEx::BkgText() const {
    return FEdit != nullptr ? FEdit->BkgText() : QString();
}

void TFramedEditEx::SetBkgText(const QString& aValue) {
    if (FEdit != nullptr)
        FEdit->SetBkgText(aValue);
}

void TFramedEditEx::SetBkgColor(TColor aValue) {
    FBkgColor = aValue;
    if (FEdit != nullptr)
        TEditFramePainter::SetEditColor(*FEdit, aValue);
}

void TFramedEditEx::RepaintIfShowing() {
    if (isVisible() && FBackPnl != nullptr)
        FBackPnl->update();
}

void TFramedEditEx::RepaintIfThemed() {
    if (FTryUseThemes && UseThemes())
        RepaintIfShowing();
}

void TFramedEditEx::SetBtnBkgColor(TColor aValue) {
    if (std::exchange(FBtnBkgColor, aValue) != aValue)
        RepaintIfShowing();
}

void TFramedEditEx::SetTryUseThemes(bool aValue) {
    if (std::exchange(FTryUseThemes, aValue) != aValue)
        RepaintIfShowing();
}

void TFramedEditEx::SetIsFocused(bool aValue) {
    if (std::exchange(FIsFocused, aValue) != aValue)
        RepaintIfThemed();
}

void TFramedEditEx::SetIsHot(bool aValue) {
    if (std::exchange(FIsHot, aValue) != aValue)
        RepaintIfThemed();
}

void TFramedEditEx::SetIsDisabled(bool aValue) {
    if (std::exchange(FIsDisabled, aValue) != aValue)
        RepaintIfThemed();
}

plat::RECT TFramedEditEx::TextEdtRect() const {
    if (FEdit == nullptr)
        return {};
    const QRect bounds = FEdit->geometry();
    return {bounds.left(), bounds.top(), bounds.right(), bounds.bottom()};
}

void TFramedEditEx::MouseMoved(Qt::KeyboardModifiers aModifiers, QPoint aPosition, bool aOverFrame) {
    SetIsHot(true);
    SetIsDisabled(!isEnabled() || (FEdit != nullptr && !FEdit->isEnabled()));
    if (FOnEditMouseMove)
        FOnEditMouseMove(FEdit, aModifiers, aPosition.x(), aPosition.y());
    if (aOverFrame)
        HoverChanged(THover::Frame, aPosition);
}

bool TFramedEditEx::FrameEvent(QEvent* aEvent) {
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
        HoverChanged(THover::Off, {});
        break;
    case QEvent::Resize:
        LayoutEdit();
        break;
    default:
        break;
    }
    return false;
}

bool TFramedEditEx::EditEvent(QEvent* aEvent) {
    switch (aEvent->type()) {
    case QEvent::FocusIn:
        SetIsFocused(true);
        if (static_cast<QFocusEvent*>(aEvent)->reason() == Qt::MouseFocusReason && FOnEditMouseActivate)
            FOnEditMouseActivate(this);
        if (FOnEditEnter)
            FOnEditEnter(FEdit);
        break;
    case QEvent::FocusOut:
        SetIsFocused(false);
        if (FOnEditExit)
            FOnEditExit(FEdit);
        break;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(aEvent);
        MouseMoved(mouse->modifiers(), mouse->position().toPoint(), false);
        break;
    }
    case QEvent::Enter:
        SetIsHot(true);
        HoverChanged(THover::Text, {});
        if (FOnEditMouseEnter)
            FOnEditMouseEnter(FEdit);
        break;
    case QEvent::Leave:
        SetIsHot(false);
        if (FOnEditMouseLeave)
            FOnEditMouseLeave(FEdit);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(aEvent);
        const bool release = aEvent->type() == QEvent::MouseButtonRelease;
        const TMouseEvent& handler = release ? FOnEditMouseUp : FOnEditMouseDown;
        const QPoint at = mouse->position().toPoint();
        if (handler)
            handler(FEdit, mouse->button(), mouse->modifiers(), at.x(), at.y());
        if (release && mouse->button() == Qt::LeftButton && FEdit->rect().contains(at) && FOnEditClick)
            FOnEditClick(FEdit);
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return FKeyHandlers.Forward(FEdit, *static_cast<QKeyEvent*>(aEvent));
    default:
        break;
    }
    return false;
}

bool TFramedEditEx::eventFilter(QObject* aWatched, QEvent* aEvent) {
    try {
        if (aWatched == FBackPnl)
            return FrameEvent(aEvent);
        if (aWatched == FEdit)
            return EditEvent(aEvent);
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
    return TWinControlEx::eventFilter(aWatched, aEvent);
}

void TFramedEditEx::resizeEvent(QResizeEvent* aEvent) {
    TWinControlEx::resizeEvent(aEvent);
    try {
        LayoutEdit();
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}

void TFramedEditEx::PaintFrame(QPainter& aPainter) {
    if (FBackPnl == nullptr || FBackPnl->width() <= 0 || FBackPnl->height() <= 0)
        return;
    TEditFramePainter painter(FBackPnl->size(), FBkgColor,
                              {.Themed = FTryUseThemes && UseThemes(),
                               .Focused = FIsFocused,
                               .Hot = FIsHot,
                               .Disabled = FIsDisabled},
                              FBtnBkgColor);
    PaintPictures(painter);
    painter.DrawTo(aPainter);
}
