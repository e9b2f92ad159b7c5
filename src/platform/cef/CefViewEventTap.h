#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

class QWidget;

namespace plat {

// Sees the events of a browser's view and of the widgets inside it (Qt WebEngine puts the page's
// own widget in the view, and gives it the focus and the keys), including those added later. The
// function answers true to keep an event from its widget. Taps a view for the tap's life.
class TCefViewEventTap final : public QObject {
public:
    // aView is the view itself when aWatched is it, one of its widgets otherwise.
    using TFunction = std::function<bool(QWidget* aWatched, QEvent* aEvent, bool aIsView)>;

    TCefViewEventTap(QWidget* aView, TFunction aFunction);
    ~TCefViewEventTap() override;
    TCefViewEventTap(const TCefViewEventTap&) = delete;
    TCefViewEventTap& operator=(const TCefViewEventTap&) = delete;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void Tap(QObject* aObject);

    QPointer<QWidget> FView;
    TFunction FFunction;
};

} // namespace plat
