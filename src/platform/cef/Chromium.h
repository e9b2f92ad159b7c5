#pragma once

#include <QImage>
#include <QString>

#include "platform/cef/ChromiumCore.h"

class QWidget;

namespace plat {

// The browser component the program places: the browser goes into a widget, and the window that
// holds the component (the first widget window up the chain of owners) can be moved and resized
// within the desktop, as pop-up pages ask.
class TChromium : public TChromiumCore {
    Q_OBJECT

public:
    using TChromiumCore::CreateBrowser;
    using TChromiumCore::TChromiumCore;

    // A child filling aBrowserParent; without a parent a windowless browser.
    [[nodiscard]] bool CreateBrowser(QWidget* aBrowserParent, const QString& aWindowName = QString(),
                                     const ICefRequestContext& aContext = nullptr);
    // The browser's view as it shows now; false for a windowless browser or before it shows.
    [[nodiscard]] bool TakeSnapshot(QImage& aImage);

    void MoveFormTo(int aX, int aY);
    void MoveFormBy(int aX, int aY);
    void SetFormLeftTo(int aX);
    void SetFormTopTo(int aY);
    // The client area becomes at least 100 pixels wide (high).
    void ResizeFormWidthTo(int aWidth);
    void ResizeFormHeightTo(int aHeight);

private:
    [[nodiscard]] QWidget* OwnerForm() const;
};

} // namespace plat
