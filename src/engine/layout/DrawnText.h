#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include <QString>

// The text runs a document's paints drew, where and what, in the order they were drawn, with the
// decoration lines under, over and through them and the list markers beside them: a record a check
// of painting against layout reads while the document paints on its engine thread.
class TDrawnText {
public:
    struct TRun {
        int32_t Left = 0;
        int32_t Top = 0;
        QString Text;
        // The last column and row of the run's box, both drawn.
        int32_t Right = 0;
        int32_t Bottom = 0;
    };
    enum class TLineKind : uint8_t { Overline, LineThrough, Underline };
    // One row of a run's decoration line: its columns from Left to Right, both drawn.
    struct TDecoration {
        TLineKind Kind = TLineKind::Underline;
        int32_t Left = 0;
        int32_t Right = 0;
        int32_t Row = 0;
        QString Text;
    };
    // A list item's marker: the item's id, its text ("1.", "iv.") or shape ("disc", "circle",
    // "square", "image") and the rectangle it took.
    struct TMarker {
        QString Item;
        QString Kind;
        int32_t Left = 0;
        int32_t Top = 0;
        int32_t Right = 0;
        int32_t Bottom = 0;
    };
    struct TPaint {
        // The paint covered the whole viewport, not a dirty rectangle of it.
        bool Whole = false;
        std::vector<TRun> Runs;
        std::vector<TDecoration> Decorations;
        std::vector<TMarker> Markers;
    };

    void BeginPaint(bool aWhole);
    void Add(const TRun& aRun);
    void AddDecoration(const TDecoration& aLine);
    void AddMarker(const TMarker& aMarker);
    [[nodiscard]] std::vector<TPaint> Paints() const;
    // The paint recorded last; an empty one when none was.
    [[nodiscard]] TPaint LastPaint() const;

private:
    // The paint being recorded; one is begun when none was.
    TPaint& Current();

    mutable std::mutex FLock;
    std::vector<TPaint> FPaints;
};
