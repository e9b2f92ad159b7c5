#pragma once

#include <memory>

#include <QWidget>

#include "platform/base/WinTypes.h"
#include "shell/PopupTabs.h"

class TBrowserTabBody;
class TMouseWheelHook;
class TTabbedBrowser;
namespace plat {
class TMessageReceiver;
}

inline constexpr plat::UINT WM_QUERYENDSESSION = 0x0011;
// The tag of a second start's parameter hand-over in COPYDATASTRUCT::dwData.
inline constexpr plat::ULONG_PTR ParametersCopyDataTag = 0xCACACACA;

// The main window: a thin frame around the main window core, which fills it and decides
// everything. Messages reach it through its window handle: WM_COPYDATA (the parameters of a second
// start) and WM_QUERYENDSESSION (the desktop session ends).
class TCorvaluneMainFrm : public QWidget, public TPopupTabs {
public:
    explicit TCorvaluneMainFrm(QWidget* aParent = nullptr);
    ~TCorvaluneMainFrm() override;

    [[nodiscard]] plat::HWND Handle() const;
    // Null only while the window is being built or destroyed.
    [[nodiscard]] TTabbedBrowser* TabbedBrowser() const { return FTabbedBrowser; }

    void FormCreate();
    void FormCanResize(int aNewWidth, int aNewHeight, bool& aResize);
    void FormCloseQuery(bool& aCanClose);

    // A pop-up window's tabs open in the core's tab strip; false without one.
    [[nodiscard]] bool OpenPopupTab(int32_t aPageType, const QString& aURI, const QString& aReferrer,
                                    bool aBackground) override;
    [[nodiscard]] bool OpenPopupWhois(const QString& aDomain) override;
    [[nodiscard]] bool OpenPopupDNS(const QString& aDomain) override;
    [[nodiscard]] bool OpenPopupMail(const QString& aURI) override;
    [[nodiscard]] THubAccess* PopupHub() const override;

protected:
    // Minimising and restoring reach the core, and so does every change of the window's state,
    // size and place.
    void changeEvent(QEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    void moveEvent(QMoveEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    [[nodiscard]] TBrowserTabBody* TabBody() const;
    plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    plat::LRESULT WMCopyData(const plat::COPYDATASTRUCT* aData);
    plat::LRESULT WMQueryEndSession();

    TTabbedBrowser* FTabbedBrowser = nullptr;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    // Tells the core of every wheel turn of the application, wherever the pointer is.
    std::unique_ptr<TMouseWheelHook> FMouseWheelHook;
    bool FRevertingSize = false;
};
