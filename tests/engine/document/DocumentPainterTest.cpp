// The painting of a document into a back buffer: the area asked for, the wait for the buffer's
// mutex and the link-information bar. Text needs the fonts of a GUI application.
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

#include <gtest/gtest.h>

#include <QImage>
#include <QLoggingCategory>

#include "engine/document/DocumentPainter.h"
#include "engine/document/PaintLog.h"
#include "platform/base/TimedMutex.h"

using namespace Qt::StringLiterals;

namespace {

int CountPixels(const QImage& aImage, const QRect& aArea, const std::function<bool(QRgb)>& aTest) {
    int count = 0;
    for (int y = aArea.top(); y <= aArea.bottom(); ++y)
        for (int x = aArea.left(); x <= aArea.right(); ++x)
            count += aTest(aImage.pixel(x, y)) ? 1 : 0;
    return count;
}

TEST(DocumentPainter, PaintsTheAreaAskedForUnderTheMutex) {
    struct TCase {
        const char* Name;
        QRect Clip;
        bool UseClip;
        QPoint White;
        QPoint Untouched; // (-1, -1): every pixel is painted
    };
    for (const TCase& c : {TCase {"Whole", {}, false, {199, 99}, {-1, -1}},
                           TCase {"Clip", {10, 10, 20, 5}, true, {29, 14}, {30, 14}}}) {
        QImage buffer(200, 100, QImage::Format_ARGB32);
        buffer.fill(Qt::gray);
        plat::TTimedMutex mutex;
        TDocumentPainter painter(&buffer, &mutex, 10);
        EXPECT_TRUE(painter.DrawElements(c.Clip, c.UseClip, nullptr)) << c.Name;
        EXPECT_EQ(buffer.pixel(c.White), qRgb(255, 255, 255)) << c.Name;
        if (c.Untouched.x() >= 0) {
            EXPECT_EQ(buffer.pixel(c.Untouched), QColor(Qt::gray).rgb()) << c.Name;
        }
        EXPECT_EQ(painter.PaintCount(), 1) << c.Name;
        // Released: the host can take it again.
        EXPECT_TRUE(mutex.try_lock()) << c.Name;
        mutex.unlock();
    }
}

TEST(DocumentPainter, BusyOrMissingMutexSkipsThePaint) {
    QImage buffer(20, 20, QImage::Format_ARGB32);
    buffer.fill(Qt::gray);
    plat::TTimedMutex mutex;
    TDocumentPainter held(&buffer, &mutex, 5);
    {
        const std::lock_guard host(mutex);
        EXPECT_FALSE(held.DrawElements({}, false, nullptr));
    }
    TDocumentPainter without(&buffer, nullptr, 5);
    EXPECT_FALSE(without.DrawElements({}, false, nullptr));
    EXPECT_EQ(held.SkippedCount() + without.SkippedCount(), 2);
    EXPECT_EQ(buffer.pixel(0, 0), QColor(Qt::gray).rgb());
}

// A scroll's move of the painted pixels takes the buffer's mutex like a paint: with the buffer it
// moves the area's rows and answers the strip to paint; busy or missing, it moves nothing.
TEST(DocumentPainter, ShiftsThePagesPixelsUnderTheMutex) {
    QImage buffer(20, 20, QImage::Format_ARGB32);
    buffer.fill(Qt::gray);
    buffer.setPixel(5, 15, qRgb(255, 0, 0));
    plat::TTimedMutex mutex;
    TDocumentPainter painter(&buffer, &mutex, 5);
    {
        const std::lock_guard host(mutex);
        EXPECT_EQ(painter.ShiftElements(QRect(0, 0, 16, 20), -4), std::nullopt);
        EXPECT_EQ(buffer.pixel(5, 15), qRgb(255, 0, 0));
    }
    TDocumentPainter without(&buffer, nullptr, 5);
    EXPECT_EQ(without.ShiftElements(QRect(0, 0, 16, 20), -4), std::nullopt);
    EXPECT_EQ(painter.ShiftElements(QRect(0, 0, 16, 20), -4), QRect(0, 16, 16, 4));
    EXPECT_EQ(buffer.pixel(5, 11), qRgb(255, 0, 0));
    EXPECT_TRUE(mutex.try_lock());
    mutex.unlock();
}

TEST(DocumentPainter, LinkInfoBarSitsBottomLeftInBlackOnWhite) {
    const QRect empty = TLinkInfoBar::Measure(QString(), u"DejaVu Sans"_s, 100);
    EXPECT_EQ(empty, QRect(QPoint(0, 99), QPoint(0, 99)));
    TLinkInfoBar bar;
    bar.FontFace = u"DejaVu Sans"_s;
    bar.Text = u"http://example.org/a/long/link"_s;
    bar.Rect = TLinkInfoBar::Measure(bar.Text, bar.FontFace, 100);
    EXPECT_EQ(bar.Rect.left(), 0);
    EXPECT_EQ(bar.Rect.bottom(), 99);
    EXPECT_GT(bar.Rect.width(), 60);
    EXPECT_GT(bar.Rect.height(), 8);
    EXPECT_LT(bar.Rect.height(), 20);

    QImage buffer(200, 100, QImage::Format_ARGB32);
    buffer.fill(Qt::gray);
    plat::TTimedMutex mutex;
    TDocumentPainter painter(&buffer, &mutex, 10);
    // Only the area above the bar is asked for: the bar is painted over whatever is there.
    ASSERT_TRUE(painter.DrawElements(QRect(0, 0, 200, 50), true, nullptr, bar));
    // Dark text on white, with no trace of what was under it.
    EXPECT_GT(CountPixels(buffer, bar.Rect, [](QRgb aPixel) { return qGray(aPixel) < 96; }), 20);
    EXPECT_GT(CountPixels(buffer, bar.Rect, [](QRgb aPixel) { return aPixel == qRgb(255, 255, 255); }),
              bar.Rect.width() * bar.Rect.height() / 2);
    EXPECT_EQ(CountPixels(buffer, bar.Rect, [](QRgb aPixel) { return aPixel == QColor(Qt::gray).rgb(); }), 0);
    EXPECT_EQ(buffer.pixel(bar.Rect.right() + 2, 99), QColor(Qt::gray).rgb());
}

} // namespace

namespace {

QStringList LoggedLines;

void KeepPaintLog(QtMsgType, const QMessageLogContext& aContext, const QString& aMessage) {
    if (QByteArray(aContext.category) == "corvalune.engine.paint")
        LoggedLines << aMessage;
}

// The paint log: a JSON line for each paint, with what the tab's check rebuilds its screens
// from, and not a line while its rule is off (a paint of a long page writes many runs).
TEST(PaintLog, WritesALineForEachPaintOnlyWhileItsRuleIsOn) {
    TDrawnText drawn;
    drawn.BeginPaint(false);
    drawn.Add({10, 20, u"a \"quoted\" run"_s, 90, 35});
    const TPaintFrame frame {
        7, false, QRect(0, 400, 785, 200), QPoint(0, 1516), QSize(800, 600), QSize(785, 600)};
    EXPECT_EQ(TPaintLog::PaintLine(frame, drawn.LastPaint()),
              QByteArray(R"({"clip":[0,400,785,200],"doc":7,"room":[785,600],"runs":[[10,20,90,35,)"
                         R"("a \"quoted\" run"]],"scroll":[0,1516],"viewport":[800,600],"whole":false})"));
    EXPECT_EQ(TPaintLog::ShiftLine(7, QRect(0, 0, 785, 600), -200),
              QByteArray(R"({"area":[0,0,785,600],"doc":7,"shift":-200})"));

    LoggedLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepPaintLog);
    QLoggingCategory::setFilterRules(u"corvalune.engine.paint.debug=false"_s);
    EXPECT_FALSE(TPaintLog::Enabled());
    TPaintLog::Write("off");
    QLoggingCategory::setFilterRules(u"corvalune.engine.paint.debug=true"_s);
    ASSERT_TRUE(TPaintLog::Enabled());
    TPaintLog::Write(TPaintLog::ShiftLine(7, QRect(0, 0, 785, 600), -200));
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    EXPECT_EQ(LoggedLines, QStringList {uR"({"area":[0,0,785,600],"doc":7,"shift":-200})"_s});
    EXPECT_FALSE(TPaintLog::Enabled());
}

} // namespace
