#pragma once

#include <climits>
#include <cstdint>

#include <QPointer>
#include <QRect>
#include <QWidget>

class QToolButton;
class QWebEnginePage;
class QWebEngineView;
class TCEFDevToolsHost;
class TGripSplitter;
class TPanelIconSource;
namespace plat {
class TCEFWindowParent;
}

// The developer-tools panel of a Chromium tab: a row of buttons (left, right and bottom layout,
// whois, name resolution, ping, close) over the window the developer tools
// are docked in. DevToolsLayout places it at the left or right third or the bottom half of the tab,
// with the web panel's grip splitter beside it, or hides both. GUI thread.
class TCEFDevToolsPanel : public QWidget {
    Q_OBJECT

public:
    enum TLayout : int32_t { dlLeft = 0, dlRight = 1, dlBottom = 2, dlHidden = INT32_MAX };
    enum TSlot : int32_t {
        bsLayoutLeft = 0,
        bsLayoutRight,
        bsLayoutBottom,
        bsWhois,
        bsDNS,
        bsPing,
        bsClose = 100
    };
    static constexpr int32_t ButtonCount = 7;
    static constexpr int32_t ButtonPanelHeight = 28;
    static constexpr int32_t ButtonWidth = 23;
    static constexpr int32_t ButtonHeight = 22;
    static constexpr int32_t SplitterSize = 5;

    // aHost is observed and must outlive the panel; aBrowserID names the docking window.
    TCEFDevToolsPanel(QWidget* aParent, TCEFDevToolsHost& aHost, int32_t aBrowserID);
    ~TCEFDevToolsPanel() override;

    // The splitter of the web panel that the arrangement moves with the panel; observed.
    void SetGripSplitter(TGripSplitter* aSplitter);
    [[nodiscard]] int32_t DevToolsLayout() const { return FDevToolsLayout; }
    // Nothing for the current value; otherwise remembers it (unless hidden), presses its layout
    // button and arranges the panel.
    void SetDevToolsLayout(int32_t aValue);
    [[nodiscard]] int32_t LastDevToolsLayout() const { return FLastDevToolsLayout; }
    // Places the panel and the splitter inside aArea (parent coordinates) by DevToolsLayout.
    void ArrangeDevToolsPanel(const QRect& aArea);
    void ArrangeDevToolsPanel();

    // Docks the developer tools of aInspected into the panel; nullptr undocks them.
    void InspectPage(QWebEnginePage* aInspected);
    [[nodiscard]] plat::TCEFWindowParent* DevTools() const { return FDevTools; }
    [[nodiscard]] QToolButton* Button(TSlot aSlot) const;
    // The buttons' 16 x 16 glyphs from aIcons; a button whose icon the set lacks keeps none.
    void LoadImages(const TPanelIconSource& aIcons);

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    QToolButton* CreateDevToolsButton(int32_t aHint, TSlot aSlot);
    void LayoutClick(int32_t aTag);

    TCEFDevToolsHost& FHost;
    QWidget* FDevButtonPanel = nullptr;
    plat::TCEFWindowParent* FDevTools = nullptr;
    QWebEngineView* FDevToolsView = nullptr;
    QPointer<QWebEnginePage> FInspected;
    QPointer<TGripSplitter> FGripSplitter;
    QToolButton* FButtons[ButtonCount] = {};
    int32_t FDevToolsLayout = dlHidden;
    int32_t FLastDevToolsLayout = dlBottom;
    bool FResettingLayout = false;
};
