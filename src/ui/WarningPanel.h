#pragma once

#include <functional>

#include <QImage>
#include <QPointer>
#include <QString>
#include <QPushButton>
#include <QLabel>

#include "ui/PanelEx.h"

class TImgLibrary;

// A red alert box: a title bar with the warning icon, a message with up to three underlined links
// and a clickable footer, and an ignore and a close button. It has no texts of its own: the owner
// sets them and wires the events after AfterCreation. Sizes are Qt's device-independent pixels.
class TWarningPanel : public TPanelEx {
public:
    using TNotifyEvent = std::function<void(TWarningPanel* aSender)>;

    explicit TWarningPanel(QWidget* aParent = nullptr);

    // Builds the controls, then the icon from aImages (none without a library).
    void AfterCreation(const TImgLibrary* aImages = nullptr);
    void SetFocusedComponent();

    // Each text reads empty and is not written before AfterCreation.
    [[nodiscard]] QString Title() const;
    void SetTitle(const QString& aValue);
    [[nodiscard]] QString MessageText1() const;
    void SetMessageText1(const QString& aValue);
    [[nodiscard]] QString MessageText2() const;
    void SetMessageText2(const QString& aValue);
    [[nodiscard]] QString LinkText1() const;
    void SetLinkText1(const QString& aValue);
    [[nodiscard]] QString LinkText2() const;
    void SetLinkText2(const QString& aValue);
    [[nodiscard]] QString LinkText3() const;
    void SetLinkText3(const QString& aValue);
    [[nodiscard]] QString Footer() const;
    void SetFooter(const QString& aValue);
    [[nodiscard]] QString IgnoreText() const;
    void SetIgnoreText(const QString& aValue);
    [[nodiscard]] QString CloseText() const;
    void SetCloseText(const QString& aValue);
    // The icon; null without one. A null image leaves the icon as it is.
    [[nodiscard]] QImage ImageBitmap() const;
    void SetImageBitmap(const QImage& aValue);

    // Whether the icon's background is taken from the active style.
    [[nodiscard]] bool TryUseThemes() const { return FTryUseThemes; }
    void SetTryUseThemes(bool aValue) { FTryUseThemes = aValue; }

    TNotifyEvent OnLink1Click;
    TNotifyEvent OnLink2Click;
    TNotifyEvent OnLink3Click;
    TNotifyEvent OnFooterClick;
    TNotifyEvent OnIgnoreClick;
    TNotifyEvent OnCloseClick;

    // The controls, for the owner's layout checks; null before AfterCreation.
    [[nodiscard]] QWidget* TitleBar() const { return FWarningTitlePnl; }
    [[nodiscard]] QWidget* ButtonBar() const { return FWarningBtnPnl; }
    [[nodiscard]] QPushButton* IgnoreButton() const { return FWarningIgnoreBtn; }
    [[nodiscard]] QPushButton* CloseButton() const { return FWarningCloseBtn; }
    [[nodiscard]] QLabel* LinkLabel(int aTag) const;
    [[nodiscard]] QLabel* MessageLabel2() const { return FWarningMsg2Lbl; }

    // The buttons centred as a group three buttons wide, ignore on the left.
    void PlaceButtons();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void CreateComponents();
    void LoadImages(const TImgLibrary* aImages);
    void LabelClicked(int aTag);
    static QString TextOf(const QWidget* aControl);
    static void SetTextOf(QWidget* aControl, const QString& aValue);

    bool FTryUseThemes = true;
    QPointer<TPanelEx> FWarningTitlePnl;
    QPointer<TPanelEx> FWarningMsgPnl;
    QPointer<TPanelEx> FWarningBtnPnl;
    QPointer<QLabel> FWarningTitleLbl;
    QPointer<QLabel> FWarningImg;
    QPointer<QPushButton> FWarningCloseBtn;
    QPointer<QPushButton> FWarningIgnoreBtn;
    QPointer<QLabel> FWarningMsg1Lbl;
    QPointer<QLabel> FWarningMsg2Lbl;
    QPointer<QLabel> FWarningLink1Lbl;
    QPointer<QLabel> FWarningLink2Lbl;
    QPointer<QLabel> FWarningLink3Lbl;
    QPointer<QLabel> FWarningFtrLbl;
};
