#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include <QString>

// The text runs a document's paints drew, where and what, in the order they were drawn: a record a
// check of painting against layout reads while the document paints on its engine thread.
class TDrawnText {
public:
    struct TRun {
        int32_t Left = 0;
        int32_t Top = 0;
        QString Text;
    };
    struct TPaint {
        // The paint covered the whole viewport, not a dirty rectangle of it.
        bool Whole = false;
        std::vector<TRun> Runs;
    };

    void BeginPaint(bool aWhole);
    void Add(int32_t aLeft, int32_t aTop, const QString& aText);
    [[nodiscard]] std::vector<TPaint> Paints() const;

private:
    mutable std::mutex FLock;
    std::vector<TPaint> FPaints;
};
