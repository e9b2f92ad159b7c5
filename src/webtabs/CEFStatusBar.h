#pragma once

#include <cstdint>
#include <memory>

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

class TPanelIconSource;

class TCEFStatusBarHost;
class TCEFStatusBarMenus;
class THubSettings;

// The status bar along the bottom of a Chromium tab: the status text over the page's progress in
// panel 0, then five icons of 30 pixels (proxy, cookie blocker, ad blocker, pop-up blocker,
// connection information) that show the hub's settings, give their state as a hint and open their
// menu, or the connection page, on a left click. GUI thread.
class TCEFStatusBar : public QWidget {
    Q_OBJECT

public:
    enum TPanel : int32_t { spText = 0, spProxy, spCookieBlocker, spAdBlocker, spPopUpBlocker, spConnection };
    static constexpr int32_t PanelCount = 6;
    static constexpr int32_t BarHeight = 22;
    static constexpr int32_t IconPanelWidth = 30;

    // The web panel's status-bar pictures. Proxy and AdBlocker hold two squares side by side (on,
    // off); the others one picture each.
    struct TImages {
        QImage Proxy;
        QImage CookieBlockNone;
        QImage CookieBlockSome;
        QImage CookieBlockAll;
        QImage AdBlocker;
        QImage PopUpBlockAll;
        QImage PopUpAllowAll;
        QImage PopUpUserGen;
        QImage Internet;
    };

    // aSettings and aHost are observed and must outlive the bar.
    TCEFStatusBar(QWidget* aParent, THubSettings& aSettings, TCEFStatusBarHost& aHost);
    ~TCEFStatusBar() override;

    [[nodiscard]] const QString& StatusBarText() const { return FText; }
    void SetStatusBarText(const QString& aValue);
    // 0 to 1; a value not above 0 shows no bar, not a number a full one.
    [[nodiscard]] double Progress() const { return FProgress; }
    void SetProgress(double aValue);
    void SetImages(const TImages& aImages);
    // The icons of the panels from the icon set at 16 px; the proxy and ad-blocker pictures get a
    // grey copy beside them for their "off" state. An icon the set lacks stays empty.
    void LoadImages(const TPanelIconSource& aIcons);

    // The panel's place in the bar; panel 0 takes the width less the icons.
    [[nodiscard]] QRect PanelRect(int32_t aPanel) const;
    // The panel under aPoint (bar coordinates); -1 for none.
    [[nodiscard]] int32_t PanelAt(const QPoint& aPoint) const;
    // The hint of an icon panel as the settings stand now; empty for panel 0.
    [[nodiscard]] QString PanelHint(int32_t aPanel) const;
    [[nodiscard]] TCEFStatusBarMenus& Menus() const { return *FMenus; }
    void UpdateTranslation();

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    void PaintIcon(QPainter& aPainter, int32_t aPanel, const QRect& aRect) const;

    TCEFStatusBarHost& FHost;
    std::unique_ptr<TCEFStatusBarMenus> FMenus;
    QString FText;
    double FProgress = 0;
    TImages FImages;
};
