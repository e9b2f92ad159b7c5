/*
 * Runs one engine page inside a view and stands between the page, the user and the owner.
 * Download-control settings are split between the page's attributes and the request filter, so
 * they are applied to both in one place. Keys arrive through an event filter on the view's child
 * widgets and menus through contextMenuEvent; the commands that result go to the owner's callbacks
 * until FParentDestroying is set. The load signals keep FLoaded, which decides whether printing
 * may start, and FPrinter holds the printer while a job of Print is under way.
 */
#include "webtabs/ie/WebBrowserEx2.h"

#include <cmath>
#include <memory>

#include <QChildEvent>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineSettings>

#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "webtabs/CEFContextMenu.h"
#include "webtabs/WebTabsLog.h"
#include "webtabs/ie/IERequestFilter.h"
#include "webtabs/ie/IEWebPage.h"

namespace {

using TItem = TIEContextMenuRules::TItem;

// The zoom factors the engine takes, in percent.
constexpr int16_t EngineZoomMin = 25;
constexpr int16_t EngineZoomMax = 500;

struct TMenuEntry {
    TItem Item;
    int32_t Caption;
    bool SeparatorBefore;
};

// In menu order, with the numbers of their captions.
constexpr TMenuEntry MenuEntries[] = {
    {TItem::OpenLinkTab, 650, false},
    {TItem::OpenLinkTabBkg, 651, false},
    {TItem::OpenLinkTabPriv, 1623, false},
    {TItem::CopyLink, 652, false},
    {TItem::SaveLink, 653, false},
    {TItem::GoTo, 1341, false},
    {TItem::SendEmail, 1472, false},
    {TItem::SearchInPage, 656, false},
    {TItem::SearchInternet, 1342, false},
    {TItem::CopyText, 659, true},
    {TItem::CutText, 660, false},
    {TItem::PasteText, 661, false},
    {TItem::UndoText, 662, false},
    {TItem::RedoText, 663, false},
    {TItem::SelectAllText, 664, true},
    {TItem::ViewSource, 666, true},
    {TItem::SaveImage, 669, false},
    {TItem::SaveAsImage, 1312, false},
    {TItem::Print, 166, true},
    {TItem::PrintPreview, 1309, false},
};

constexpr TMenuEntry InterfaceEntries[] = {
    {TItem::FullScreen, 1362, false},
    {TItem::ShowAddressBar, 1363, false},
    {TItem::ShowTabs, 1365, false},
};

// Any format counts, not only text, so a copied picture also answers true.
bool ClipboardHasData() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return (data != nullptr && !data->formats().isEmpty()) || !QGuiApplication::clipboard()->text().isEmpty();
}

} // namespace

TWebBrowserEx2::TWebBrowserEx2(QWebEngineProfile* aProfile, QWidget* aParent)
    : QWebEngineView(aParent), FPage(new TIEWebPage(aProfile, this)), FFilter(new TIERequestFilter(this)) {
    // The filter is in place before the page can load anything, so its first request is already
    // checked.
    FPage->setUrlRequestInterceptor(FFilter);
    setPage(FPage);
    // Brings the page's attributes and the filter in line with the default control from the start.
    SetDownloadControl(FDownloadControl);
    connect(FPage, &QWebEnginePage::loadStarted, this, [this] {
        // Stays set after the first load, unlike FLoaded, which falls back to false on each new
        // load and so stops printing until that load ends well.
        FLoadStarted = true;
        FLoaded = false;
    });
    connect(FPage, &QWebEnginePage::loadFinished, this, [this](bool aOk) { FLoaded = aOk; });
}

TWebBrowserEx2::~TWebBrowserEx2() {
    // The page goes before the filter it asks.
    setPage(nullptr);
    delete FPage;
}

void TWebBrowserEx2::SetDownloadControl(const TIEDownloadControl& aControl) {
    FDownloadControl = aControl;
    // Images and scripts are switched by page attributes; media, frames and offline mode are
    // enforced request by request in the filter.
    const TIEEngineSettings settings = TIEEngineSettings::From(aControl);
    FPage->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, settings.AutoLoadImages);
    FPage->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, settings.JavascriptEnabled);
    FFilter->SetSettings(settings);
}

void TWebBrowserEx2::SetDoNotTrack(bool aValue) {
    FFilter->SetDoNotTrack(aValue);
}

bool TWebBrowserEx2::DoNotTrack() const {
    return FFilter->DoNotTrack();
}

bool TWebBrowserEx2::Silent() const {
    return FPage->Silent();
}

void TWebBrowserEx2::SetSilent(bool aValue) {
    FPage->SetSilent(aValue);
}

void TWebBrowserEx2::PageAdopted() {
    FPage->setUrlRequestInterceptor(FFilter);
    SetDownloadControl(FDownloadControl);
}

void TWebBrowserEx2::BrowserShutdown() {
    // Silence comes first, so that no script dialog opens during the remaining steps. The flag
    // then holds back the owner's commands and makes Printable false.
    SetSilent(true);
    SetDownloadControl(TIEDownloadControl::Shutdown());
    FParentDestroying = true;
    // A page that never loaded has no engine side yet; stopping it would make one while its view
    // may already be going.
    if (FLoadStarted)
        FPage->triggerAction(QWebEnginePage::Stop);
}

bool TWebBrowserEx2::TranslateAccelerator(const TIEAccelerators::TKey& aKey) {
    const TIEAccelerators::TAnswer answer = TIEAccelerators::Translate(aKey);
    // Taken is returned whether or not the owner was told, so a key kept from the page stays kept
    // even without a callback.
    if (answer.Action != TIEAccelerators::TAction::None && OnAccelerator && !FParentDestroying)
        OnAccelerator(answer.Action);
    return answer.Taken;
}

bool TWebBrowserEx2::event(QEvent* aEvent) {
    // The engine's render widget takes the keys: the host looks at them first.
    if (aEvent->type() == QEvent::ChildAdded) {
        // The engine adds its render widget on its own, so the filter is installed as children
        // arrive. A child may not be fully constructed at this point, so nothing beyond QObject
        // and QWidget is relied on. Adding the same child again does no harm: installEventFilter
        // replaces the earlier entry.
        auto* child = static_cast<QChildEvent*>(aEvent)->child();
        if (child != nullptr && child->isWidgetType())
            child->installEventFilter(this);
    }
    return QWebEngineView::event(aEvent);
}

bool TWebBrowserEx2::eventFilter(QObject* aWatched, QEvent* aEvent) {
    try {
        const QEvent::Type type = aEvent->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(aEvent);
            // A held key repeats as pairs of release and press. The repeated releases are left out
            // here, so the host sees down, down, down and a single up at the end.
            if (!key->isAutoRepeat() || type == QEvent::KeyPress) {
                const TIEAccelerators::TKey pressed {.Down = type == QEvent::KeyPress,
                                                     .Key = key->key(),
                                                     .Ctrl = key->modifiers().testFlag(Qt::ControlModifier),
                                                     .Alt = key->modifiers().testFlag(Qt::AltModifier)};
                // True ends the event here, before the page's widget gets it.
                if (TranslateAccelerator(pressed))
                    return true;
            }
        }
    } catch (...) {
        // After an error the key goes the normal way to the page.
        plat::LogSwallowedError(lcWebTabs());
    }
    return QWebEngineView::eventFilter(aWatched, aEvent);
}

void TWebBrowserEx2::contextMenuEvent(QContextMenuEvent* aEvent) {
    try {
        // Accepted before any early return, so that the event does not travel on to a parent
        // widget when no menu is shown.
        aEvent->accept();
        const QWebEngineContextMenuRequest* request = lastContextMenuRequest();
        if (FParentDestroying || request == nullptr)
            return;
        TMenuTarget target {.Link = request->linkUrl(), .SelectedText = request->selectedText()};
        // The media address may also belong to a video or a sound; the image items are meant for
        // pictures alone.
        if (request->mediaType() == QWebEngineContextMenuRequest::MediaTypeImage)
            target.Image = request->mediaUrl();
        QMenu* menu = BuildContextMenu(target, this);
        // popup returns at once, so nobody here is left to free the menu; it deletes itself when
        // it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(aEvent->globalPos());
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

QMenu* TWebBrowserEx2::BuildContextMenu(const TMenuTarget& aTarget, QWidget* aParent) {
    // Trimmed for the tests alone: a selection of blanks counts as none, while the owner later
    // gets the text as it was selected.
    const QString selection = aTarget.SelectedText.trimmed();
    TIEContextMenuRules::TInput input {.HasLink = !aTarget.Link.isEmpty(),
                                       .HasImage = !aTarget.Image.isEmpty(),
                                       .ClipboardHasData = ClipboardHasData(),
                                       .HasTextSelection = !selection.isEmpty(),
                                       .SelectionIsMail = TCEFContextMenu::IsMailAddress(selection),
                                       .SelectionIsAddress = TCEFContextMenu::IsWebAddress(selection),
                                       .Printable = Printable()};
    // Called between gathering the page's facts and applying the rules, so what the owner sets
    // here still shapes the menu.
    if (OnPopupMenuShow)
        OnPopupMenuShow(input);
    const TIEContextMenuRules::TStates states = TIEContextMenuRules::Prepare(input);
    // The states are indexed by the item's numeric value.
    const auto state = [&states](TItem aItem) { return states[static_cast<size_t>(aItem)]; };
    auto* menu = new QMenu(aParent);
    const auto addItem = [this, &aTarget, &state](QMenu& aMenu, const TMenuEntry& aEntry) {
        const TIEContextMenuRules::TItemState itemState = state(aEntry.Item);
        if (!itemState.Visible)
            return;
        // A hidden entry takes its separator with it, and none is put at the top: when everything
        // above CopyText is hidden, CopyText starts the menu without a line.
        if (aEntry.SeparatorBefore && !aMenu.isEmpty())
            aMenu.addSeparator();
        QAction* action = aMenu.addAction(GlobalTranslations().GetItem(aEntry.Caption));
        action->setEnabled(itemState.Enabled);
        // Only a checked item is made checkable, so the others show no empty box.
        action->setCheckable(itemState.Checked);
        action->setChecked(itemState.Checked);
        action->setData(static_cast<int>(aEntry.Item));
        const TItem item = aEntry.Item;
        // The menu outlives this call, so the handler keeps its own copy of the target; a
        // reference could dangle by the time an item is chosen.
        connect(action, &QAction::triggered, this, [this, item, aTarget] {
            if (OnMenuItem && !FParentDestroying)
                OnMenuItem(item, aTarget);
        });
    };
    for (const TMenuEntry& entry : MenuEntries)
        addItem(*menu, entry);
    // The submenu is made only when at least one of its entries will stand in it.
    if (state(TItem::FullScreen).Visible || state(TItem::ShowAddressBar).Visible ||
        state(TItem::ShowTabs).Visible) {
        menu->addSeparator();
        QMenu* interface = menu->addMenu(GlobalTranslations().GetItem(1361));
        for (const TMenuEntry& entry : InterfaceEntries)
            addItem(*interface, entry);
    }
    if (state(TItem::AddToSpeedDial).Visible)
        AddSpeedDialItems(*menu);
    return menu;
}

void TWebBrowserEx2::AddSpeedDialItems(QMenu& aMenu) {
    // Without a count or an item callback the submenu is left out; a missing caption callback only
    // leaves the entries without text.
    const int32_t count = OnSpeedDialCount ? OnSpeedDialCount() : 0;
    if (count <= 0 || !OnSpeedDialItem)
        return;
    aMenu.addSeparator();
    QMenu* speedDial = aMenu.addMenu(GlobalTranslations().GetItem(1632));
    for (int32_t index = 0; index < count; ++index) {
        QAction* action = speedDial->addAction(OnSpeedDialCaption ? OnSpeedDialCaption(index) : QString());
        action->setData(static_cast<int>(TItem::AddToSpeedDial));
        connect(action, &QAction::triggered, this, [this, index] {
            if (OnSpeedDialItem && !FParentDestroying)
                OnSpeedDialItem(index);
        });
    }
}

bool TWebBrowserEx2::PrintTo(QPrinter& aPrinter) {
    if (!Printable())
        return false;
    // print returns before the job is done, so true means started, not printed.
    print(&aPrinter);
    return true;
}

bool TWebBrowserEx2::Print() {
    // One print job at a time: the engine keeps the printer until it is done.
    if (!Printable() || FPrinter)
        return false;
    // A member, because the job runs on after this method returns. It is set before the dialog
    // opens, so a second Print arriving through the dialog's event loop is refused too.
    FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(FPrinter.get(), this);
    if (dialog.exec() != QDialog::Accepted) {
        FPrinter.reset();
        return false;
    }
    // The connection serves this one job and then removes itself, so repeated printing does not
    // pile up handlers.
    connect(
        this, &QWebEngineView::printFinished, this, [this] { FPrinter.reset(); }, Qt::SingleShotConnection);
    print(FPrinter.get());
    return true;
}

bool TWebBrowserEx2::PrintPreview() {
    if (!Printable())
        return false;
    // Printer and dialog can live on the stack, since exec returns only once the preview is
    // closed.
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, this);
    // The preview draws at once, so each request waits for the engine's pages.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* aPrinter) {
        QEventLoop loop;
        // The loop is the receiver, so the connection ends with it and the next request starts
        // with a fresh one.
        connect(this, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
        print(aPrinter);
        loop.exec();
    });
    dialog.exec();
    // True tells that the preview was shown, not that anything was printed.
    return true;
}

bool TWebBrowserEx2::OpticalZoom(int32_t aPercent) {
    // 5 is refused here; 15 passes here but fails the engine's range below; 150 passes both and
    // becomes the factor 1.5.
    if (aPercent < 10 || aPercent > 1000)
        return false;
    if (aPercent < EngineZoomMin || aPercent > EngineZoomMax)
        return false;
    setZoomFactor(aPercent / 100.0);
    return true;
}

int32_t TWebBrowserEx2::OpticalZoomPercent() const {
    // Rounded because a factor may not be exact in binary: 0.29 times 100 comes out just below 29,
    // and cutting it off would give 28.
    return static_cast<int32_t>(std::lround(zoomFactor() * 100.0));
}

void TWebBrowserEx2::OpticalZoomRange(int16_t& aMin, int16_t& aMax) {
    aMin = EngineZoomMin;
    aMax = EngineZoomMax;
}
