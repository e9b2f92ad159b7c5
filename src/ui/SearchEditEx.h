#pragma once

#include <cstdint>

#include <QImage>

#include "platform/gui/CanvasTypes.h"
#include "ui/FramedEditEx.h"
#include "ui/SearchEditAreas.h"

// The search field of the button bar: a framed edit with a loupe at its left end. Clicking the
// loupe raises OnLoupeClick.
//
// The owner assigns the loupe and the grey hint text once AfterCreation has run.
class TSearchEditEx : public TFramedEditEx {
    Q_OBJECT
public:
    explicit TSearchEditEx(QWidget* aParent = nullptr);

    [[nodiscard]] const QImage& Loupe() const { return FLoupe; }
    void SetLoupe(const QImage& aValue);
    [[nodiscard]] bool ShowLoupe() const { return FShowLoupe; }
    void SetShowLoupe(bool aValue);
    [[nodiscard]] int32_t SelStart() const;
    void SetSelStart(int32_t aValue);

    [[nodiscard]] TSearchEditAreas::TLocation Location() const { return FLocation; }
    void SetLocation(TSearchEditAreas::TLocation aValue);

    [[nodiscard]] plat::RECT LoupeRect() const;

    [[nodiscard]] TBkgTextEdt* QueryEdit() const { return InnerEdit(); }

    void SetOnLoupeClick(TNotifyEvent aHandler) { FOnLoupeClick = std::move(aHandler); }

private:
    [[nodiscard]] QRect TextEdtBounds(int32_t aTextHeight) const override;
    void HoverChanged(THover aHover, QPoint aAt) override;
    void FrameClicked(QPoint aAt) override;
    void PaintPictures(TEditFramePainter& aPainter) override;
    [[nodiscard]] TSearchEditAreas Areas() const;

    QImage FLoupe;
    TSearchEditAreas::TLocation FLocation = TSearchEditAreas::TLocation::None;
    TNotifyEvent FOnLoupeClick;
    bool FShowLoupe = true;
};
