#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QPointer>
#include <QWebEngineView>

#include "webtabs/ie/IEAccelerators.h"
#include "webtabs/ie/IEContextMenuRules.h"
#include "webtabs/ie/IEDownloadControl.h"

class QMenu;
class QPrinter;
class TIERequestFilter;
class TIEWebPage;

// The host of one third-engine page, in a tab or a pop-up window: the page's download-control
// switches (images, media, scripts, frames, offline) and its silence, the keys it keeps from the
// page (TIEAccelerators), and the program's own context menu in place of the engine's, whose
// chosen item goes to the owner with what lay under the mouse. BrowserShutdown silences the page
// before its owner goes: nothing more loads or runs, and no menu or dialog shows. GUI thread.
class TWebBrowserEx2 final : public QWebEngineView {
    Q_OBJECT

public:
    using TItem = TIEContextMenuRules::TItem;

    // What lay under the mouse when the menu opened.
    struct TMenuTarget {
        QUrl Link;
        QUrl Image;
        QString SelectedText;
    };

    TWebBrowserEx2(QWebEngineProfile* aProfile, QWidget* aParent);
    ~TWebBrowserEx2() override;

    [[nodiscard]] TIEWebPage* Page() const { return FPage; }
    [[nodiscard]] const TIEDownloadControl& DownloadControl() const { return FDownloadControl; }
    void SetDownloadControl(const TIEDownloadControl& aControl);
    // The download-control word the page is run with.
    [[nodiscard]] uint32_t DownloadControlValue() const { return FDownloadControl.Value(); }
    void SetDoNotTrack(bool aValue);
    [[nodiscard]] bool DoNotTrack() const;
    [[nodiscard]] bool Silent() const;
    void SetSilent(bool aValue);
    void BrowserShutdown();
    // The page took over a window another page asked for: the filter and settings apply to it again.
    void PageAdopted();
    [[nodiscard]] bool ParentDestroying() const { return FParentDestroying; }

    // The owner's callbacks; each may be empty.
    std::function<void(TIEAccelerators::TAction aAction)> OnAccelerator;
    // Fills what the menu shows of the window (full screen, bars, pop-up, private mode).
    std::function<void(TIEContextMenuRules::TInput& aInput)> OnPopupMenuShow;
    std::function<void(TItem aItem, const TMenuTarget& aTarget)> OnMenuItem;
    std::function<int32_t()> OnSpeedDialCount;
    std::function<QString(int32_t aIndex)> OnSpeedDialCaption;
    std::function<void(int32_t aIndex)> OnSpeedDialItem;

    // The menu for a target, as it would show; the owner of the returned menu is the caller.
    [[nodiscard]] QMenu* BuildContextMenu(const TMenuTarget& aTarget, QWidget* aParent);
    // The key's answer (TIEAccelerators), with the owner told of its command.
    [[nodiscard]] bool TranslateAccelerator(const TIEAccelerators::TKey& aKey);

    // Printing needs a page that finished loading; each answers false without one.
    // Print asks the user for the printer first; PrintPreview shows the pages in a preview dialog.
    [[nodiscard]] bool Print();
    [[nodiscard]] bool PrintPreview();
    // Prints to aPrinter without asking; printFinished tells when aPrinter may go.
    [[nodiscard]] bool PrintTo(QPrinter& aPrinter);
    [[nodiscard]] bool Printable() const { return FLoaded && !FParentDestroying; }

    // The page's zoom in percent. A value outside 10..1000 is refused before the engine is
    // asked; the engine then takes only what lies in its own range.
    [[nodiscard]] bool OpticalZoom(int32_t aPercent);
    [[nodiscard]] int32_t OpticalZoomPercent() const;
    static void OpticalZoomRange(int16_t& aMin, int16_t& aMax);

protected:
    void contextMenuEvent(QContextMenuEvent* aEvent) override;
    bool event(QEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void AddSpeedDialItems(QMenu& aMenu);

    TIEWebPage* FPage;
    TIERequestFilter* FFilter;
    TIEDownloadControl FDownloadControl;
    bool FParentDestroying {false};
    bool FLoadStarted {false};
    bool FLoaded {false};
    std::unique_ptr<QPrinter> FPrinter;
};
