#pragma once

#include <QTableWidget>

class QEvent;

// A grid of texts whose own background painting covers only the square where its two scroll bars
// meet (the cells paint themselves), and that tells how wide its columns may be in all.
class TStringGridEx : public QTableWidget {
public:
    explicit TStringGridEx(QWidget* aParent = nullptr);

    // False: the grid paints no background of its own at all, not even the corner square.
    [[nodiscard]] bool EraseBkg() const { return FEraseBkg; }
    void SetEraseBkg(bool aValue);

    // The width the cells may take: the viewport's width less one grid line between each two columns.
    [[nodiscard]] int AvailableWidth() const;

    // The square where the scroll bars meet, in the grid's coordinates (right-to-left grids have it
    // at the bottom left); empty unless both bars show.
    [[nodiscard]] QRect CornerRect() const;

protected:
    bool event(QEvent* aEvent) override;

private:
    bool FEraseBkg = true;
};
