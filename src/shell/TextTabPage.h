#pragma once

#include <QStringList>

#include "shell/BrowserTabPage.h"

class QPlainTextEdit;

// A plain text tab (type 21): a read-only text field in place of a contents panel, so the body's
// broadcasts reach nothing on it.
class TTextTabPage : public TBrowserTabPage {
    Q_OBJECT

public:
    explicit TTextTabPage(QWidget* aParent);

    // Appends the lines; false for a null list or before the text field exists.
    [[nodiscard]] bool LoadFromStrings(const QStringList* aStrings);
    [[nodiscard]] QString Text() const;

protected:
    void CreateObjects() override;
    void SetFocusedComponent() override;
    [[nodiscard]] bool DestroyComponents() override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    QPlainTextEdit* FMemo = nullptr;
};
