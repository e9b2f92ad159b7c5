#include "ui/ChildForm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>

#include "platform/gui/GuiHelpers.h"

TChildForm::TChildForm(QWidget* aParent, Qt::WindowFlags aHints) : QDialog(aParent) {
    // A window of its own rather than a dialog bound to its owner, so that it has its own taskbar entry.
    setWindowFlags((aHints ? aHints & ~Qt::WindowType_Mask : windowFlags() & ~Qt::WindowType_Mask) |
                   Qt::Window);
}

void TChildForm::AfterConstruction() {
    FUseThemes = UseThemedStyle();
    FScrollBarSize = GetScrollBarSize();
}

void TChildForm::ShowErrorMsg(const QString& aCaption, const QString& aText) {
    ShowErrorMessageBox(this, aCaption, aText);
}

void TChildForm::ShowInfoMsg(const QString& aCaption, const QString& aText) {
    ShowInfoMessageBox(this, aCaption, aText);
}

bool TChildForm::AskYesNo(const QString& aCaption, const QString& aText) {
    return ShowYesNoMessageBox(this, aCaption, aText);
}

void TChildForm::SetPlacementStore(TFormPlacementStore* aStore, const QString& aFormName) {
    FPlacement.SetStore(aStore, aFormName);
}

void TChildForm::RestoreFormSettings() {
    FPlacement.RestoreFormSettings();
    FPlaced = true;
}

void TChildForm::changeEvent(QEvent* aEvent) {
    if (aEvent->type() == QEvent::StyleChange) {
        FUseThemes = UseThemedStyle();
        FScrollBarSize = GetScrollBarSize();
    }
    QDialog::changeEvent(aEvent);
}

void TChildForm::showEvent(QShowEvent* aEvent) {
    // Moving a maximised or minimised window would make it normal again.
    if (!FPlaced && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        FPlaced = true;
        // Where it was when it last closed, else centred.
        const QScreen* screen = FPlacement.RestoreKept() ? nullptr : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            QRect centred = geometry();
            centred.moveCenter(screen->availableGeometry().center());
            setGeometry(centred);
        }
    }
    QDialog::showEvent(aEvent);
}

void TChildForm::hideEvent(QHideEvent* aEvent) {
    // Only a window that was placed has a placement worth keeping.
    if (FPlaced && !aEvent->spontaneous())
        FPlacement.Keep();
    QDialog::hideEvent(aEvent);
}
