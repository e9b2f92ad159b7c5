#pragma once

#include <QObject>

class TBrowserTabHeader;

// Makes the main window's tab strip a drop target for links from other programs: a drop opens a
// tab for the address's scheme (TBrowserTabHeader::RequestNewTab_URL), so a file address, a plain
// word or a data: address opens nothing. Installed on the strip, which owns it. GUI thread.
class TTabStripDropTarget : public QObject {
public:
    explicit TTabStripDropTarget(TBrowserTabHeader& aHeader);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TBrowserTabHeader& FHeader;
};
