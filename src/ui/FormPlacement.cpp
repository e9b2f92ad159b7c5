/*
 * Moves a window's state and normal bounds between the window, FValues and a placement store.
 * Record fills FValues from the window, and Keep and SaveFormSettings write them to the store;
 * RestoreKept and RestoreFormSettings read them and apply them through ApplyValues. Store and
 * FormName choose the store and its key by the same test on FStore, and must stay in step.
 */
#include "ui/FormPlacement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// How much of a window a screen must show for its placement to count as visible: enough to grab it.
constexpr int MinimumVisibleWidth = 50;
constexpr int MinimumVisibleHeight = 20;

// Minimised is tested first, so a window that is both minimised and maximised counts as 1.
uint8_t StateOf(const QWidget& aWindow) {
    if (aWindow.isMinimized())
        return 1;
    return aWindow.isMaximized() ? 2 : 0;
}

Qt::WindowStates WithState(Qt::WindowStates aStates, uint8_t aState) {
    // Only these two flags are replaced; others, such as full screen, stay.
    aStates &= ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (aState == 1)
        aStates |= Qt::WindowMinimized;
    else if (aState == 2)
        aStates |= Qt::WindowMaximized;
    return aStates;
}

TFormPlacementStore*& ProgramStoreSlot() {
    static TFormPlacementStore* store = nullptr;
    return store;
}

} // namespace

void TFormPlacement::SetStore(TFormPlacementStore* aStore, const QString& aFormName) {
    FStore = aStore;
    FFormName = aFormName;
}

void TFormPlacement::SetProgramStore(TFormPlacementStore* aStore) {
    ProgramStoreSlot() = aStore;
}

TFormPlacementStore* TFormPlacement::ProgramStore() {
    return ProgramStoreSlot();
}

TFormPlacementStore* TFormPlacement::Store() const {
    if (FStore != nullptr)
        return FStore;
    // Without an object name there is no key to tell this window's placement from another's.
    return FWindow.objectName().isEmpty() ? nullptr : ProgramStore();
}

QString TFormPlacement::FormName() const {
    return FStore != nullptr ? FFormName : FWindow.objectName();
}

bool TFormPlacement::RestoreKept() {
    TFormPlacementStore* store = Store();
    // Reading into a local copy leaves FValues unchanged when the store has nothing.
    TFormPlacementValues kept;
    if (store == nullptr || !store->ReadPlacement(FormName(), kept))
        return false;
    FValues = kept;
    ApplyValues();
    return true;
}

void TFormPlacement::Keep() {
    Record();
    if (TFormPlacementStore* store = Store())
        store->WritePlacement(FormName(), FValues);
}

void TFormPlacement::Record() {
    FValues.WindowState = StateOf(FWindow);
    // The normal bounds, also of a window that is maximised or minimised now.
    FValues.WindowRect = FWindow.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized) &&
                                 FWindow.normalGeometry().isValid()
                             ? FWindow.normalGeometry()
                             : FWindow.geometry();
}

void TFormPlacement::HideForm() {
    if (!FWindow.testAttribute(Qt::WA_WState_Created))
        return;
    FWasMaximized = FWindow.isMaximized();
    FWindow.hide();
}

void TFormPlacement::ShowForm() {
    if (!FWindow.testAttribute(Qt::WA_WState_Created))
        return;
    if (FWasMaximized)
        FWindow.showMaximized();
    else
        FWindow.show();
}

void TFormPlacement::SaveFormSettings(uint8_t aNewWindowState) {
    // Recording has to come before the state change, or the new state would be stored.
    Record();
    FWindow.setWindowState(
        WithState(FWindow.windowState(), aNewWindowState == 1 || aNewWindowState == 2 ? aNewWindowState : 0));
    if (TFormPlacementStore* store = Store())
        store->WritePlacement(FormName(), FValues);
}

void TFormPlacement::RestoreFormSettings() {
    if (TFormPlacementStore* store = Store())
        static_cast<void>(store->ReadPlacement(FormName(), FValues));
    ApplyValues();
}

void TFormPlacement::ApplyValues() {
    // The window is made normal first so that setGeometry sets its normal bounds; the kept state
    // goes on last.
    FWindow.setWindowState(WithState(FWindow.windowState(), 0));
    if (FValues.WindowRect.isValid())
        FWindow.setGeometry(VisibleBounds(FValues.WindowRect));
    if (FValues.WindowState == 1 || FValues.WindowState == 2)
        FWindow.setWindowState(WithState(FWindow.windowState(), FValues.WindowState));
}

QRect TFormPlacement::VisibleBounds(const QRect& aRect) {
    // A window 30 wide needs only 30 visible, since it could never show 50.
    const int neededWidth = std::min(aRect.width(), MinimumVisibleWidth);
    const int neededHeight = std::min(aRect.height(), MinimumVisibleHeight);
    for (const QScreen* screen : QGuiApplication::screens()) {
        // One screen must meet both limits. On a screen 1920 wide starting at 0, a window at x =
        // 1900 shows 20 and does not count.
        const QRect shown = screen->availableGeometry().intersected(aRect);
        if (shown.width() >= neededWidth && shown.height() >= neededHeight)
            return aRect;
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return aRect;
    const QRect available = primary->availableGeometry();
    // A window larger than the available area is cut to it: 2500 x 900 on 1920 x 1040 becomes 1920
    // x 900.
    QRect moved(QPoint(0, 0), aRect.size().boundedTo(available.size()));
    moved.moveCenter(available.center());
    return moved;
}
