/*
 * Rebuilds what one document's viewport shows by replaying the JSON lines of a growing program
 * output. Read cuts out complete lines and passes each logged object to Apply, which keeps to a
 * single document and hands the line to Shift or Paint. Both edit the same run list, so lines must
 * be replayed in log order: a scroll first moves the old runs, then the paint of the uncovered
 * strip adds to them.
 */
#include "PaintedScreens.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QByteArray PaintLogPrefix = QByteArrayLiteral("corvalune.engine.paint: ");

QRect RectOf(const QJsonValue& aValue) {
    const QJsonArray a = aValue.toArray();
    // A list of any other length gives a null rectangle, which intersects nothing.
    return a.size() == 4 ? QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()) : QRect();
}

QSize SizeOf(const QJsonValue& aValue) {
    const QJsonArray a = aValue.toArray();
    return a.size() == 2 ? QSize(a[0].toInt(), a[1].toInt()) : QSize();
}

QRect RunRect(const TPaintedScreens::TRun& aRun) {
    // The two-corner constructor counts both corners in: Left 10 and Right 200 make a width of
    // 191.
    return QRect(QPoint(aRun.Left, aRun.Top), QPoint(aRun.Right, aRun.Bottom));
}

} // namespace

void TPaintedScreens::Read(const QByteArray& aOutput) {
    for (;;) {
        const qsizetype end = aOutput.indexOf('\n', FReadTo);
        // FReadTo stays at the start of an unended line, so a later call with the longer output
        // reads it whole.
        if (end < 0)
            return;
        const QByteArray line = aOutput.mid(FReadTo, end - FReadTo);
        FReadTo = end + 1;
        const qsizetype at = line.indexOf(PaintLogPrefix);
        if (at < 0)
            continue;
        const QJsonDocument json = QJsonDocument::fromJson(line.mid(at + PaintLogPrefix.size()));
        if (json.isObject())
            Apply(json.object());
    }
}

void TPaintedScreens::Apply(const QJsonObject& aLine) {
    const int32_t doc = aLine.value(QStringLiteral("doc")).toInt();
    // The first logged line picks the document for good; a negative FDocID means none is picked
    // yet.
    if (FDocID < 0)
        FDocID = doc;
    if (doc != FDocID)
        return;
    ++FScreen.Steps;
    if (aLine.contains(QStringLiteral("shift")))
        Shift(RectOf(aLine.value(QStringLiteral("area"))), aLine.value(QStringLiteral("shift")).toInt());
    else
        Paint(aLine);
}

void TPaintedScreens::Paint(const QJsonObject& aLine) {
    if (aLine.value(QStringLiteral("whole")).toBool()) {
        FScreen.Runs.clear();
    } else {
        // The paint filled its rectangle white first: what stood there is gone, and it drew again
        // every run that reaches into it.
        const QRect clip = RectOf(aLine.value(QStringLiteral("clip")));
        // A clip at y 400, 200 high, also removes a run spanning 390 to 405, so the paint's own
        // copy does not double it.
        std::erase_if(FScreen.Runs, [&](const TRun& aRun) { return RunRect(aRun).intersects(clip); });
    }
    const QJsonArray scroll = aLine.value(QStringLiteral("scroll")).toArray();
    FScreen.Scroll = QPoint(scroll.at(0).toInt(), scroll.at(1).toInt());
    FScreen.Viewport = SizeOf(aLine.value(QStringLiteral("viewport")));
    FScreen.Room = SizeOf(aLine.value(QStringLiteral("room")));
    for (const QJsonValue& value : aLine.value(QStringLiteral("runs")).toArray()) {
        const QJsonArray run = value.toArray();
        if (run.size() == 5)
            FScreen.Runs.push_back(
                {run[0].toInt(), run[1].toInt(), run[2].toInt(), run[3].toInt(), run[4].toString()});
    }
}

void TPaintedScreens::Shift(const QRect& aArea, int32_t aDown) {
    // The pixels of the area move down by aDown (up when negative); what leaves it is gone.
    for (TRun& run : FScreen.Runs)
        if (RunRect(run).intersects(aArea)) {
            run.Top += aDown;
            run.Bottom += aDown;
        }
    // Tested after the move: shifted by -200, a run at 8 to 23 lands at -192 to -177 and goes.
    std::erase_if(FScreen.Runs, [&](const TRun& aRun) { return !RunRect(aRun).intersects(aArea); });
}
