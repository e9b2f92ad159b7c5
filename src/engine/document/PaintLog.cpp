/*
 * Builds one compact JSON line for each paint or pixel shift and writes it to a logging category.
 * Building and writing are separate steps, so a line can be made from the paint's data first and
 * written later. The category starts at warning level, which keeps debug lines off by default.
 */
#include "engine/document/PaintLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

Q_LOGGING_CATEGORY(lcEnginePaint, "corvalune.engine.paint", QtWarningMsg)

namespace {

// Gives a size, not far edges: columns 10 to 109 are written as 10 and 100. The runs below are
// written as four edges instead.
QJsonArray RectArray(const QRect& aRect) {
    return {aRect.x(), aRect.y(), aRect.width(), aRect.height()};
}

} // namespace

bool TPaintLog::Enabled() {
    return lcEnginePaint().isDebugEnabled();
}

QByteArray TPaintLog::PaintLine(const TPaintFrame& aFrame, const TDrawnText::TPaint& aPaint) {
    QJsonArray runs;
    for (const TDrawnText::TRun& run : aPaint.Runs)
        runs.append(QJsonArray {run.Left, run.Top, run.Right, run.Bottom, run.Text});
    const QJsonObject line {
        {QStringLiteral("doc"), aFrame.DocID},
        {QStringLiteral("whole"), aFrame.Whole},
        {QStringLiteral("clip"), RectArray(aFrame.Clip)},
        {QStringLiteral("scroll"), QJsonArray {aFrame.Scroll.x(), aFrame.Scroll.y()}},
        {QStringLiteral("viewport"), QJsonArray {aFrame.Viewport.width(), aFrame.Viewport.height()}},
        {QStringLiteral("room"), QJsonArray {aFrame.Room.width(), aFrame.Room.height()}},
        {QStringLiteral("runs"), runs}};
    // Compact output has no line breaks, and those inside a run's text are escaped, so a paint
    // stays on one line.
    return QJsonDocument(line).toJson(QJsonDocument::Compact);
}

QByteArray TPaintLog::ShiftLine(int32_t aDocID, const QRect& aArea, int32_t aDown) {
    const QJsonObject line {{QStringLiteral("doc"), aDocID},
                            {QStringLiteral("shift"), aDown},
                            {QStringLiteral("area"), RectArray(aArea)}};
    return QJsonDocument(line).toJson(QJsonDocument::Compact);
}

void TPaintLog::Write(const QByteArray& aLine) {
    // Without noquote, QDebug would put the string in quotes and escape those of the JSON.
    qCDebug(lcEnginePaint).noquote() << QString::fromUtf8(aLine);
}
