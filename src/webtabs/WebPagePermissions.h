#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWebEnginePage>

class QWidget;

// Answers a page's requests for notifications, the location, the camera, the microphone, the
// screen and the mouse pointer by the run's earlier answer for that site, or by asking the user in
// a box over the window that shows the page; nothing is granted without the user. The box shows
// after the engine's signal has returned, so the page waits while the program runs on. GUI thread.
class TWebPagePermissions : public QObject {
public:
    // True for Yes.
    using TAsk = std::function<bool(QWidget* aParent, const QString& aTitle, const QString& aText)>;

    static constexpr const char* BoxTitle = "Permission request";

    // Lives as long as aPage; aAsk defaults to the program's Yes/No box.
    TWebPagePermissions(QWebEnginePage& aPage, QWidget* aDialogParent, TAsk aAsk = {});

private:
    void Requested(const QUrl& aOrigin, QWebEnginePage::Feature aFeature);
    void AskUser(const QUrl& aOrigin, QWebEnginePage::Feature aFeature);
    [[nodiscard]] static QString PendingKey(const QUrl& aOrigin, QWebEnginePage::Feature aFeature);

    QWebEnginePage& FPage;
    QPointer<QWidget> FDialogParent;
    TAsk FAsk;
    // The requests asked about and not yet answered or withdrawn.
    QSet<QString> FPending;
};
