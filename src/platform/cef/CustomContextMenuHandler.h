#pragma once

#include <memory>
#include <vector>

#include <QPointer>

#include "platform/cef/CefContextMenuParams.h"
#include "platform/cef/CefMenuModel.h"
#include "platform/cef/CefPageHandler.h"

class QMenu;
class QPoint;
class QWidget;

namespace plat {

// The context menu of a browser's view. The model starts with the standard items for what was
// clicked; the owner may change it (OnBeforeContextMenu), show it itself and answer through the
// callback (OnRunContextMenu), or leave it to this handler, which shows it as a Qt menu. A chosen
// command goes to OnContextMenuCommand first; a standard one the owner leaves is carried out on
// the page. OnContextMenuDismissed ends every menu that showed. A menu still open when the browser
// closes is cancelled. A windowless browser has no context menu. GUI thread only.
class TCustomContextMenuHandler final : public TCefPageHandler {
public:
    TCustomContextMenuHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser, TCefWebPage* aPage);
    ~TCustomContextMenuHandler() override;

    void AttachView(QWidget* aView);
    void RemoveReferences() override;

    // The standard items for a menu opened on aParams.
    static void FillStandardItems(const TCefContextMenuParams& aParams, TCefMenuModel& aModel);

private:
    void Show(const QPoint& aPosition);
    void Choose(const ICefContextMenuParams& aParams, int32_t aCommandId, uint32_t aEventFlags);
    void PopUp(const ICefMenuModel& aModel, const QPoint& aPosition,
               const std::shared_ptr<TCefRunContextMenuCallback>& aCallback);
    void AbandonPending();

    QPointer<QWidget> FView;
    std::vector<std::shared_ptr<TCefRunContextMenuCallback>> FPending;
};

} // namespace plat
