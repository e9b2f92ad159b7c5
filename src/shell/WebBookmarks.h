#pragma once

#include <functional>

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;
class THubAccess;
class TBookmarkExplorer;
class TBookmarkExplorerDock;

// A web tab's bookmark explorer: made when the bookmarks button is first pressed, shown docked
// or as a drop-down as the DockedBookmarks setting says. A bookmark opens in the tab on a double
// click, in a new background tab on a middle click, and from the menu in a private tab where the
// engine has a private mode; the add row bookmarks the page in the folder
// on show, through the folder selector; its menu opens the bookmark manager.
class TWebBookmarks : public QObject {
    Q_OBJECT

public:
    struct THost {
        std::function<void(const QString& aURI)> Open;
        std::function<void(const QString& aURI)> OpenInNewTab;
        // Whether the tab's engine has a private mode, asked when the explorer is made; without one
        // the menu offers no private tab.
        std::function<bool()> HasPrivateMode;
        std::function<void(const QString& aURI)> OpenInPrivateTab;
        std::function<void()> AddPage;
        // The docked explorer came or went: the page's area changed.
        std::function<void()> LayoutChanged;
    };
    TWebBookmarks(QWidget& aPanel, THubAccess& aHub, THost aHost);
    ~TWebBookmarks() override;

    // The bookmarks button: shows the explorer (under aTopLeft when it drops down), or hides it.
    void ButtonClicked(const QPoint& aTopLeft);
    // The setting changed through the button's menu.
    void DockingChanged();
    // Another list opens or the page is used: a drop-down explorer goes.
    void HideDropDown();
    // The part of aPageArea the docked explorer takes; 0 while none shows.
    [[nodiscard]] int DockedWidth() const;
    void Place(const QRect& aPageArea);
    // Shows what the store changed (a bookmark added from the tab).
    void Refresh();
    // Whether the page on show may be added (it is a web page no bookmark has).
    void SetCanAddPage(bool aValue);
    // The folder on show, where the add row puts the page; -1 before the first load.
    [[nodiscard]] int32_t ShownFolderID() const;
    [[nodiscard]] TBookmarkExplorer* Explorer() const { return FExplorer; }

private:
    void Create();
    [[nodiscard]] bool DockedSetting() const;

    QWidget& FPanel;
    THubAccess& FHub;
    THost FHost;
    TBookmarkExplorer* FExplorer = nullptr; // a child of the panel
    TBookmarkExplorerDock* FDock = nullptr; // a child of the explorer
    QRect FPageArea;
    bool FCanAddPage = false;
};
