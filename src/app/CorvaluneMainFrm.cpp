/*
 * Forms the main window around one tabbed browser, the core, and turns window events and platform
 * messages into calls on it. Qt events report moves, sizes, state changes and close requests,
 * while a separate message receiver brings parameters passed by copy-data and the end of the
 * session. The core decides whether a size is accepted and whether the window may close. Its
 * pointer is checked before use in the event paths, because it is cleared during destruction while
 * events may still arrive.
 */
#include "app/CorvaluneMainFrm.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

#include "app/TabbedBrowser.h"
#include "broker/hub/DownloadManager.h"
#include "platform/base/MessageReceiver.h"
#include "shell/BrowserTabBody.h"
#include "ui/MouseWheelHook.h"

namespace {

// Client size at 96 dots per inch; Qt scales device-independent pixels for the screen.
constexpr int FormClientWidth = 975;
constexpr int FormClientHeight = 725;

} // namespace

TCorvaluneMainFrm::TCorvaluneMainFrm(QWidget* aParent)
    : QWidget(aParent), FReceiver(std::make_unique<plat::TMessageReceiver>(
                            [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
                                return WindowProc(aMsg, aWParam, aLParam);
                            })) {
    setObjectName(QStringLiteral("TCorvaluneMainFrm"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(FormClientWidth, FormClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centres the window on the usable part of the primary screen: with 1920 by 1040 free from
        // the origin, the 975 by 725 window gets its top left corner at 472, 157. Without a screen
        // the position is left to the window system.
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FTabbedBrowser = new TTabbedBrowser(this);
    layout->addWidget(FTabbedBrowser);
    // Last, since FormCreate uses FTabbedBrowser without a check.
    FormCreate();
}

TCorvaluneMainFrm::~TCorvaluneMainFrm() {
    // The hook was made with the core's handle and goes while the core still exists. The receiver
    // follows, as its callback holds this object and must not be called once destruction is
    // further along.
    FMouseWheelHook.reset();
    FReceiver.reset();
    // Child widgets go with QWidget's destructor; moves arriving meanwhile must not reach the core.
    FTabbedBrowser = nullptr;
}

plat::HWND TCorvaluneMainFrm::Handle() const {
    // The message receiver's handle, not the native id of the Qt window; messages sent to it
    // arrive in WindowProc.
    return FReceiver->Handle();
}

TBrowserTabBody* TCorvaluneMainFrm::TabBody() const {
    return FTabbedBrowser != nullptr ? FTabbedBrowser->TabBody() : nullptr;
}

bool TCorvaluneMainFrm::OpenPopupTab(int32_t aPageType, const QString& aURI, const QString& aReferrer,
                                     bool aBackground) {
    TBrowserTabBody* body = TabBody();
    // False when there is no tab body yet or any more, so the caller learns that no tab was
    // requested. The other popup openers below do the same.
    return body != nullptr &&
           body->RequestNewTab_Web(aPageType, aURI, aReferrer, QString(), aBackground, false, false, -1);
}

bool TCorvaluneMainFrm::OpenPopupWhois(const QString& aDomain) {
    TBrowserTabBody* body = TabBody();
    return body != nullptr && body->RequestNewTab_Whois(aDomain);
}

bool TCorvaluneMainFrm::OpenPopupDNS(const QString& aDomain) {
    TBrowserTabBody* body = TabBody();
    return body != nullptr && body->RequestNewTab_DNS(aDomain);
}

bool TCorvaluneMainFrm::OpenPopupMail(const QString& aURI) {
    TBrowserTabBody* body = TabBody();
    return body != nullptr && body->RequestNewTab_EmailMessageEditor(aURI, false);
}

THubAccess* TCorvaluneMainFrm::PopupHub() const {
    return FTabbedBrowser != nullptr ? FTabbedBrowser->DownloadManager() : nullptr;
}

void TCorvaluneMainFrm::FormCreate() {
    FTabbedBrowser->AfterCreation();
    // The hook takes the core's handle only after AfterCreation has run.
    FMouseWheelHook = std::make_unique<TMouseWheelHook>(FTabbedBrowser->Handle());
}

void TCorvaluneMainFrm::FormCanResize(int aNewWidth, int aNewHeight, bool& aResize) {
    aResize = FTabbedBrowser != nullptr && FTabbedBrowser->MainFormCanResize(aNewWidth, aNewHeight);
}

void TCorvaluneMainFrm::FormCloseQuery(bool& aCanClose) {
    aCanClose = FTabbedBrowser != nullptr && FTabbedBrowser->CloseQuery(false);
}

void TCorvaluneMainFrm::changeEvent(QEvent* aEvent) {
    QWidget::changeEvent(aEvent);
    if (aEvent->type() != QEvent::WindowStateChange || FTabbedBrowser == nullptr)
        return;
    // The event carries only the old state and the window has the new one; comparing them finds
    // the real transitions. Going from maximised to minimised reports a minimise, and coming back
    // reports a restore, while normal to maximised reports neither and only the resize call below
    // runs.
    const bool wasMinimized =
        static_cast<const QWindowStateChangeEvent*>(aEvent)->oldState().testFlag(Qt::WindowMinimized);
    const bool minimized = windowState().testFlag(Qt::WindowMinimized);
    if (minimized && !wasMinimized)
        FTabbedBrowser->ApplicationMinimized();
    else if (wasMinimized && !minimized)
        FTabbedBrowser->ApplicationRestored();
    // The desktop may change the state without a new size, as minimising does.
    FTabbedBrowser->MainFormResized();
}

void TCorvaluneMainFrm::closeEvent(QCloseEvent* aEvent) {
    bool canClose = true;
    FormCloseQuery(canClose);
    // An event that is not accepted keeps the window open, so a close the core refuses has to be
    // requested again later.
    aEvent->setAccepted(canClose);
}

void TCorvaluneMainFrm::moveEvent(QMoveEvent* aEvent) {
    QWidget::moveEvent(aEvent);
    if (FTabbedBrowser == nullptr)
        return;
    FTabbedBrowser->NotifyMoveOrResizeStarted();
    // A window only moved comes back where it was moved to, as a resized one does.
    FTabbedBrowser->MainFormResized();
}

void TCorvaluneMainFrm::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    // The resize back to the old size below can deliver a nested event before it returns; the flag
    // keeps that event from being judged and reverted in turn.
    if (FRevertingSize)
        return;
    // X11 offers no veto before a resize, so a size the core refuses is taken back afterwards.
    const QSize old = aEvent->oldSize();
    // Without a valid old size there is nothing to return to, so such a size is accepted without
    // asking the core.
    if (old.isValid() && old != aEvent->size()) {
        bool resizeOk = true;
        FormCanResize(aEvent->size().width(), aEvent->size().height(), resizeOk);
        if (!resizeOk) {
            FRevertingSize = true;
            resize(old);
            FRevertingSize = false;
            // The core is not told of a refused size: if it refuses 300 by 200 after 975 by 725,
            // the window returns to 975 by 725 and MainFormResized is not called.
            return;
        }
    }
    if (FTabbedBrowser != nullptr)
        FTabbedBrowser->MainFormResized();
}

plat::LRESULT TCorvaluneMainFrm::WindowProc(plat::UINT aMsg, plat::WPARAM /*aWParam*/, plat::LPARAM aLParam) {
    switch (aMsg) {
    case plat::WM_COPYDATA:
        return WMCopyData(reinterpret_cast<const plat::COPYDATASTRUCT*>(aLParam));
    case WM_QUERYENDSESSION:
        return WMQueryEndSession();
    default:
        return 0;
    }
}

plat::LRESULT TCorvaluneMainFrm::WMCopyData(const plat::COPYDATASTRUCT* aData) {
    // 0 tells the sender that the data was not taken: none was given, its tag is another one, or
    // the core is gone.
    if (aData == nullptr || aData->dwData != ParametersCopyDataTag || FTabbedBrowser == nullptr)
        return 0;
    // An odd last byte is no UTF-16 unit and is dropped.
    const auto units = static_cast<qsizetype>(aData->cbData / 2);
    QString text;
    if (units > 0 && aData->lpData != nullptr)
        text = QString(static_cast<const QChar*>(aData->lpData), units);
    FTabbedBrowser->ProcessParameter(text);
    return 1;
}

plat::LRESULT TCorvaluneMainFrm::WMQueryEndSession() {
    // The session may end only once the core has saved tabs, cookies and settings, so keep asking
    // it until it agrees.
    while (FTabbedBrowser != nullptr) {
        // A local loop keeps events running while the core finishes its work, and ends when the
        // core signals a changed close state; the core is then asked again. Blocking here without
        // it would stop the very work being waited for. The loop is new on each pass, and its
        // connection goes with it.
        QEventLoop progress;
        connect(FTabbedBrowser, &TTabbedBrowser::CloseStateChanged, &progress, &QEventLoop::quit);
        if (FTabbedBrowser->CloseQuery(true))
            break;
        progress.exec();
    }
    // Reached when the core has agreed or there is none, so the answer is a yes in both cases.
    return 1;
}
