#pragma once

#include <functional>

#include <QString>
#include <QWidget>

class TWarningPanel;

// What a web panel shows in place of a page a phishing or safe-browsing list names: a dark cover
// over the page area with the red warning box centred on it, its texts from the interface
// language. "Ignore" and "Close" call back; the cover itself keeps only the address shown.
class TSafeBrowsingWarning : public QWidget {
public:
    // The warning kinds: the list that named the address.
    static constexpr int KindPhishingList = 1;
    static constexpr int KindSafeBrowsing = 2;

    // aText gives the interface text of a number.
    TSafeBrowsingWarning(QWidget* aParent, std::function<QString(int)> aText);

    // Fills the texts for aURL and the list of aKind, then shows the cover in front.
    void ShowFor(const QString& aURL, int aKind);
    [[nodiscard]] const QString& URL() const { return FURL; }
    [[nodiscard]] TWarningPanel* Panel() const { return FPanel; }

    std::function<void()> OnIgnore;
    std::function<void()> OnClose;

protected:
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void PlacePanel();

    std::function<QString(int)> FText;
    TWarningPanel* FPanel;
    QString FURL;
};
