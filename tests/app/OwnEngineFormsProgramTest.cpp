// The real program with the own engine chosen for web tabs, under a private X server against the
// loopback document peer: the tab shows a form page, a click puts the caret into its text field,
// typed keys show in the field, and Enter or a click on the submit button sends the form; the peer
// receives the typed value and the tab shows its answer. The page's controls are saved as the
// program shows them, in their own look and restyled by the page.

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"
#include "support/TestPath.h"

namespace {

constexpr QRgb PageGreen = 0x00A000;

// The form page: on a green page a text field and a submit button at fixed places, then a row of
// controls in their own look and one of controls the page restyles.
QByteArray FormPage(const char* aMethod) {
    return QByteArrayLiteral("<!DOCTYPE html><html><body style=\"margin:0;background:#00a000\">"
                             "<form method=") +
           aMethod +
           QByteArrayLiteral(
               " action=/echo/answer><div style=\"padding:40px 40px 0 40px\">"
               "<input id=q name=q style=\"display:block;margin:0 0 40px 0;width:300px;height:40px;"
               "font-size:24px\">"
               "<input type=submit name=go value=Send style=\"display:block;margin:0;width:200px;"
               "height:60px;font-size:24px\"></div>"
               "<div id=own style=\"margin:20px 40px;height:40px\"><input value=Field> "
               "<input type=checkbox checked> <input type=radio checked> <input type=button value=Button> "
               "<button>Content</button></div>"
               "<div id=css style=\"margin:20px 40px;height:40px\"><input value=Field style=\"border:2px "
               "solid "
               "#c00000;background:#ffffc0\"> <input type=button value=Button style=\"border:3px double "
               "#0000c0;background:#c0e0ff;text-decoration:underline\"> <button style=\"border:2px solid "
               "#000000;background:#ffe0e0\">Content</button></div></form></body></html>");
}

// The top-left corner of the page on aScreen: the first green pixel of aWindow, row by row.
QPoint PageOrigin(const QImage& aScreen, const QRect& aWindow) {
    for (int y = std::max(0, aWindow.top()); y <= aWindow.bottom() && y < aScreen.height(); ++y)
        for (int x = std::max(0, aWindow.left()); x <= aWindow.right() && x < aScreen.width(); ++x)
            if ((aScreen.pixel(x, y) & 0xFFFFFF) == PageGreen)
                return {x, y};
    return {-1, -1};
}

int DarkPixels(const QImage& aScreen, const QRect& aArea) {
    int dark = 0;
    for (int y = aArea.top(); y <= aArea.bottom() && y < aScreen.height(); ++y)
        for (int x = aArea.left(); x <= aArea.right() && x < aScreen.width(); ++x)
            dark += qGray(aScreen.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

// The fixture with the document peer, which serves the form pages written into a folder and
// records every request, in place of the HTTP peer.
class OwnEngineFormsProgramTest : public TOwnEngineProgramTest {
protected:
    OwnEngineFormsProgramTest() : TOwnEngineProgramTest({.HTTPPeer = false}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TOwnEngineProgramTest::SetUp());
        const QString peerError =
            FForms.Start(TestPath(DOCUMENT_PEER_SCRIPT),
                         {QStringLiteral("--record"), FPages.filePath(QStringLiteral("record.jsonl")),
                          QStringLiteral("--pages"), FPages.path()});
        ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
    }

    [[nodiscard]] QString Address(const QString& aPath) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(FForms.Port(QStringLiteral("http"))).arg(aPath);
    }
    // The requests the peer recorded, as "METHOD target body".
    [[nodiscard]] QStringList Requests() const {
        QFile file(FPages.filePath(QStringLiteral("record.jsonl")));
        QStringList requests;
        if (!file.open(QIODevice::ReadOnly))
            return requests;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.isEmpty())
                continue;
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            requests << o[QStringLiteral("method")].toString() + u' ' +
                            o[QStringLiteral("target")].toString() + u' ' +
                            QString::fromLatin1(
                                QByteArray::fromHex(o[QStringLiteral("body")].toString().toLatin1()));
        }
        return requests;
    }

    QTemporaryDir FPages;
    TPeerProcess FForms;
};

TEST_F(OwnEngineFormsProgramTest, TypedTextShowsAndTheSubmittedFormReachesThePeer) {
    struct TCase {
        const char* Method;
        bool ByEnter; // else a click on the submit button
        const char* Request;
    };
    const TCase cases[] = {
        {"post", true, "POST /echo/answer q=hello+forms&go=Send"},
        {"get", false, "GET /echo/answer?q=hello+forms&go=Send "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Method);
        const QString page = QStringLiteral("form-%1.html").arg(QLatin1String(c.Method));
        QFile file(FPages.filePath(page));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(FormPage(c.Method));
        file.close();
        const QString address = Address(QStringLiteral("/forms/") + page);
        FOutput.clear();
        const QRect window = Start(address);
        ASSERT_FALSE(window.isNull()) << FOutput.constData();
        ASSERT_TRUE(WaitForLog(QStringLiteral("laid out \"%1\"").arg(address))) << FOutput.constData();
        QPoint origin(-1, -1);
        const QImage shown = WaitForProgramScreen(
            FProcess,
            [&](const QImage& aScreen) {
                origin = PageOrigin(aScreen, window);
                return origin.x() >= 0;
            },
            LimitMs);
        ASSERT_FALSE(shown.isNull()) << "the page never showed\n" << FOutput.constData();
        // The field's inside and the button's middle, as the page places them.
        const QRect field(origin + QPoint(44, 44), QSize(292, 32));
        const QPoint button = origin + QPoint(140, 150);

        ASSERT_TRUE(Xdotool(
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(FWindows.front())}));
        ASSERT_TRUE(ClickAt(field.center()));
        ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                             QStringLiteral("hello forms")}));
        // The text's glyphs, far more dark pixels than the caret alone.
        const QImage typed = WaitForProgramScreen(
            FProcess, [&](const QImage& aScreen) { return DarkPixels(aScreen, field) > 80; }, LimitMs);
        ASSERT_FALSE(typed.isNull()) << "the typed text never showed\n" << FOutput.constData();
        if (c.ByEnter) {
            Save(typed.copy(QRect(origin, QSize(520, 300))), "own-engine-forms-typed.png");
            Save(typed.copy(QRect(origin + QPoint(0, 190), QSize(520, 70))), "own-engine-forms-themed.png");
            Save(typed.copy(QRect(origin + QPoint(0, 265), QSize(520, 70))),
                 "own-engine-forms-css-styled.png");
            ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        } else {
            ASSERT_TRUE(ClickAt(button));
        }

        const QString answer = Address(QStringLiteral("/echo/answer"));
        ASSERT_TRUE(WaitForLog(QStringLiteral("laid out \"%1").arg(answer))) << FOutput.constData();
        EXPECT_EQ(Requests().value(Requests().size() - 1), QString::fromLatin1(c.Request));
        // The answer's white page in place of the green form page.
        const QImage answered = WaitForProgramScreen(
            FProcess, [&](const QImage& aScreen) { return (aScreen.pixel(origin) & 0xFFFFFF) == 0xFFFFFF; },
            LimitMs);
        EXPECT_FALSE(answered.isNull()) << "the answer never showed";

        ASSERT_NO_FATAL_FAILURE(Close());
    }
}

} // namespace
