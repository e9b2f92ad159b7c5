#pragma once

#include <QObject>
#include <QPoint>

class TURIEditEx;

// Logs, in the window's coordinates, the centre of the address field's feed icon each time the
// field is drawn with it somewhere new, so that those who drive the program from outside click
// where it is after the bar's last layout, not where it first showed.
class TFeedIconLog final : public QObject {
public:
    // Lives as long as aEdit, whose child it becomes.
    explicit TFeedIconLog(TURIEditEx& aEdit);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TURIEditEx& FEdit;
    QPoint FLogged {-1, -1};
};
