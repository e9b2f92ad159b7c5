#pragma once

#include <cstdint>

#include <QByteArray>
#include <QLoggingCategory>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "engine/layout/DrawnText.h"

// The log of a document's paints, one JSON line each, for a check of what a tab showed against
// another engine's layout; silent unless QT_LOGGING_RULES enables "corvalune.engine.paint.debug".
Q_DECLARE_LOGGING_CATEGORY(lcEnginePaint)

// What a paint of a document's viewport covered besides its runs.
struct TPaintFrame {
    int32_t DocID = 0;
    // The whole viewport, not a rectangle of it.
    bool Whole = false;
    QRect Clip;
    // The viewport's scroll offset in device pixels.
    QPoint Scroll;
    QSize Viewport;
    // The viewport's room beside its scroll bars.
    QSize Room;
};

// The lines of the paint log. A paint:
//   {"doc":1,"whole":true,"clip":[x,y,w,h],"scroll":[x,y],"viewport":[w,h],"room":[w,h],
//    "runs":[[l,t,r,b,"text"],...]}
// and a move of the pixels already drawn in an area by a scroll (the strip it uncovered is
// painted next):
//   {"doc":1,"shift":down,"area":[x,y,w,h]}
class TPaintLog {
public:
    [[nodiscard]] static bool Enabled();
    [[nodiscard]] static QByteArray PaintLine(const TPaintFrame& aFrame, const TDrawnText::TPaint& aPaint);
    [[nodiscard]] static QByteArray ShiftLine(int32_t aDocID, const QRect& aArea, int32_t aDown);
    // Writes aLine to the log. Called after the back buffer is released: a long line written
    // to a slow reader never holds the buffer.
    static void Write(const QByteArray& aLine);
};
