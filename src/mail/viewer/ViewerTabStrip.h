#pragma once

#include <QTabWidget>

class THTMLDocPanel;

// The tabs under a message's header rows: the first holds the body, drawn by the own engine; each
// attachment the viewer opens adds one behind it. The strip itself shows only while there is more
// than the body tab. GUI thread.
class TViewerTabStrip : public QTabWidget {
    Q_OBJECT

public:
    explicit TViewerTabStrip(QWidget* aParent = nullptr);

    [[nodiscard]] THTMLDocPanel* BodyPanel() const { return FBody; }
    // Adds aPage behind the others without showing it; the strip owns it. Its index.
    int AddAttachmentTab(QWidget* aPage, const QString& aCaption);
    // Every tab but the body's; the body's page is left as it is.
    void CloseAttachmentTabs();
    // The captions of the body and of the fixed kinds of attachment tab, in the current language.
    void UpdateTranslation();

protected:
    void tabInserted(int aIndex) override;
    void tabRemoved(int aIndex) override;

private:
    void ShowStripWhenNeeded();

    THTMLDocPanel* FBody = nullptr;
};
