/*
 * Gives windows built in code their common behaviour: first placement, the question before
 * closing, message boxes and a handle for posted messages. The first show either restores a kept
 * position or centres the window, and FPlaced records that this has happened, so later shows leave
 * it alone and a hide knows there is a position to keep. Theme use and scroll bar size are cached
 * and refreshed when the style changes.
 */
#include "ui/ResourcelessChildForm.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>

#include "platform/base/MessageReceiver.h"
#include "platform/base/SwallowedError.h"
#include "platform/gui/FontSubstitutes.h"
#include "platform/gui/GuiHelpers.h"
#include "ui/UiLog.h"

// The receiver's callback captures this, so the receiver must not outlive the form; owning it
// through FReceiver ensures that.
TResourcelessChildForm::TResourcelessChildForm(QWidget* aParent)
    : QWidget(aParent, Qt::Window), FReceiver(std::make_unique<plat::TMessageReceiver>(
                                        [this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) -> plat::LRESULT {
                                            if (aMsg == FormBoundsChangedMessage)
                                                FormBoundsChanged();
                                            // Messages other than the bounds change are ignored,
                                            // with the same answer of 0.
                                            return 0;
                                        })),
      FUseThemes(UseThemedStyle()) {
    QFont font(plat::SubstituteFontFamily(QStringLiteral("Tahoma")));
    font.setPointSize(8);
    setFont(font);
}

// Defined here because the header only declares TMessageReceiver, and unique_ptr needs the full
// type to delete it.
TResourcelessChildForm::~TResourcelessChildForm() = default;

// Clears FDefaultMustClose, so a caller that wants it set has to do so after this call.
void TResourcelessChildForm::AfterConstruction() {
    FUseThemes = UseThemedStyle();
    FScrollBarSize = GetScrollBarSize();
    FDefaultMustClose = false;
}

bool TResourcelessChildForm::CanCloseForm(bool /*aMustClose*/) {
    return true;
}

plat::HWND TResourcelessChildForm::Handle() const {
    return FReceiver->Handle();
}

void TResourcelessChildForm::ShowErrorMsg(const QString& aCaption, const QString& aText) {
    ShowErrorMessageBox(this, aCaption, aText);
}

void TResourcelessChildForm::ShowInfoMsg(const QString& aCaption, const QString& aText) {
    ShowInfoMessageBox(this, aCaption, aText);
}

void TResourcelessChildForm::ShowWarningMsg(const QString& aCaption, const QString& aText) {
    ShowWarningMessageBox(this, aCaption, aText);
}

bool TResourcelessChildForm::AskYesNo(const QString& aCaption, const QString& aText) {
    return ShowYesNoMessageBox(this, aCaption, aText);
}

void TResourcelessChildForm::SetPlacementStore(TFormPlacementStore* aStore, const QString& aFormName) {
    FPlacement.SetStore(aStore, aFormName);
}

void TResourcelessChildForm::RestoreFormSettings() {
    FPlacement.RestoreFormSettings();
    // Keeps the first show from moving the window away from the restored position.
    FPlaced = true;
}

void TResourcelessChildForm::changeEvent(QEvent* aEvent) {
    if (aEvent->type() == QEvent::StyleChange) {
        FUseThemes = UseThemedStyle();
        FScrollBarSize = GetScrollBarSize();
    }
    QWidget::changeEvent(aEvent);
}

// An ignored event leaves the window open, an accepted one lets Qt close it.
void TResourcelessChildForm::closeEvent(QCloseEvent* aEvent) {
    bool canClose = true;
    try {
        canClose = CanCloseForm(FDefaultMustClose);
    } catch (...) {
        // A window that cannot answer stays open rather than losing what it holds.
        plat::LogSwallowedError(lcUi());
        canClose = false;
    }
    if (canClose)
        aEvent->accept();
    else
        aEvent->ignore();
}

void TResourcelessChildForm::showEvent(QShowEvent* aEvent) {
    // Moving a maximised or minimised window would make it normal again.
    if (!FPlaced && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        // Set before any move, so placement is tried once, even if there is no screen to centre
        // on.
        FPlaced = true;
        // Where it was when it last closed, else centred.
        const QScreen* screen = FPlacement.RestoreKept() ? nullptr : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            QRect centred = geometry();
            centred.moveCenter(screen->availableGeometry().center());
            setGeometry(centred);
        }
    }
    QWidget::showEvent(aEvent);
}

// A spontaneous hide comes from the window system, as when the window is minimised, and is not a
// close.
void TResourcelessChildForm::hideEvent(QHideEvent* aEvent) {
    // Only a window that was placed has a placement worth keeping.
    if (FPlaced && !aEvent->spontaneous())
        FPlacement.Keep();
    QWidget::hideEvent(aEvent);
}
