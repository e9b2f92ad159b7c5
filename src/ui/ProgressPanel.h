#pragma once

#include <functional>

#include <QString>

#include "ui/WinControlEx.h"

class QLabel;
class QPushButton;
class TProgressBarEx;

// A small box shown over a window during a long operation: a title, a percentage bar and a cancel
// button. The children exist from AfterCreation on; before, the properties answer 0 or empty.
class TProgressPanel : public TWinControlEx {
public:
    using TNotifyEvent = std::function<void(TProgressPanel* aSender)>;

    explicit TProgressPanel(QWidget* aParent = nullptr);

    void AfterCreation();

    int Position() const;
    void SetPosition(int aValue);
    int MaxPosition() const;
    void SetMaxPosition(int aValue);
    QString Title() const;
    void SetTitle(const QString& aValue);
    // Raised once: the button then says it is cancelling and stays disabled.
    void SetOnCancelClick(TNotifyEvent aHandler) { FOnCancelClick = std::move(aHandler); }

    // aCentered: centred in the parent first, which may give negative coordinates when the parent
    // is smaller.
    void Show(bool aCentered);
    void Hide();

    QWidget* ClientPanel() const { return FProgressPanel; }
    TProgressBarEx* ProgressBar() const { return FProgressBar; }
    QPushButton* CancelButton() const { return FCancelBtn; }
    QLabel* TitleLabel() const { return FTitleLbl; }

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void CreateComponents();
    void LayoutChildren();
    void CancelClick();

    QWidget* FProgressPanel = nullptr;
    TProgressBarEx* FProgressBar = nullptr;
    QPushButton* FCancelBtn = nullptr;
    QLabel* FTitleLbl = nullptr;
    TNotifyEvent FOnCancelClick;
};
