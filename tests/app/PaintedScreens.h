#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QJsonObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// The screens a document's tab showed, rebuilt from the program's paint log
// ("corvalune.engine.paint.debug"): a paint of the whole viewport replaces the screen's runs, a
// paint of a rectangle replaces those it drew over, and a scroll's move of the drawn pixels
// carries the runs along, so that the strip it uncovered and painted next joins the moved ones.
class TPaintedScreens {
public:
    // A text run as the screen shows it, in viewport pixels; Right and Bottom drawn.
    struct TRun {
        int32_t Left = 0;
        int32_t Top = 0;
        int32_t Right = 0;
        int32_t Bottom = 0;
        QString Text;
    };
    struct TScreen {
        QPoint Scroll;
        QSize Viewport;
        // The viewport's room beside its scroll bars.
        QSize Room;
        std::vector<TRun> Runs;
        // Paints and moves that made it.
        int32_t Steps = 0;
    };

    // Takes the log lines of aOutput, the program's whole output so far, that came after those
    // taken before: those of the first document that painted.
    void Read(const QByteArray& aOutput);
    // One line of the log.
    void Apply(const QJsonObject& aLine);
    [[nodiscard]] const TScreen& Screen() const { return FScreen; }

private:
    void Paint(const QJsonObject& aLine);
    void Shift(const QRect& aArea, int32_t aDown);

    TScreen FScreen;
    qsizetype FReadTo = 0;
    int32_t FDocID = -1;
};
