#pragma once

#include <QObject>

class QWidget;

// Swallows Enter and Escape in the edit boxes it watches, so that neither closes their dialog.
class TEnterEscapeFilter : public QObject {
public:
    explicit TEnterEscapeFilter(QObject* aParent) : QObject(aParent) {}
    void Watch(QWidget* aEdit);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
};
