#pragma once

#include <functional>

#include <QWebEnginePage>

// A third-engine page: asks its owner before every navigation, and while "silent" answers the
// page's script dialogs itself without showing them (an alert is dropped, a question answered no).
class TIEWebPage final : public QWebEnginePage {
    Q_OBJECT

public:
    // True lets the navigation go on.
    using TNavigationCheck = std::function<bool(const QUrl& aURL, NavigationType aType, bool aIsMainFrame)>;

    TIEWebPage(QWebEngineProfile* aProfile, QObject* aParent);

    void SetNavigationCheck(TNavigationCheck aCheck) { FNavigationCheck = std::move(aCheck); }
    [[nodiscard]] bool Silent() const { return FSilent; }
    void SetSilent(bool aValue) { FSilent = aValue; }

protected:
    bool acceptNavigationRequest(const QUrl& aURL, NavigationType aType, bool aIsMainFrame) override;
    void javaScriptAlert(const QUrl& aOrigin, const QString& aMessage) override;
    bool javaScriptConfirm(const QUrl& aOrigin, const QString& aMessage) override;
    bool javaScriptPrompt(const QUrl& aOrigin, const QString& aMessage, const QString& aDefaultValue,
                          QString* aResult) override;

private:
    TNavigationCheck FNavigationCheck;
    bool FSilent {false};
};
