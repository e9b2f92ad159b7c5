#pragma once

#include <optional>
#include <vector>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/TestPath.h"

// The colour of a screen's pixel without its alpha; black outside the screen.
inline QRgb RgbAt(const QImage& aScreen, QPoint aAt) {
    return aScreen.rect().contains(aAt) ? aScreen.pixel(aAt) & 0xFFFFFF : 0;
}

// The first row of aColour down the column aX of the window, from its top; nullopt when none.
inline std::optional<int> FirstRowOf(const QImage& aScreen, const QRect& aWindow, int aX, QRgb aColour) {
    for (int y = aWindow.top(); y <= aWindow.bottom() && y < aScreen.height(); ++y)
        if (RgbAt(aScreen, {aX, y}) == aColour)
            return y;
    return std::nullopt;
}

// The configuration button of the own engine's bar above the first row of aPageColour: back,
// forward, reload and home (each 23 pixels wide with 3 around) and the bookmarks button with its
// options arrow come before it. Null while no row has that colour.
inline QPoint ConfigurationButton(const QImage& aScreen, const QRect& aWindow, QRgb aPageColour) {
    constexpr int BookmarksSlot = 23 + 12 + 3;
    for (int y = aWindow.top(); y < aScreen.height(); ++y)
        if (RgbAt(aScreen, {aWindow.center().x(), y}) == aPageColour)
            return {aWindow.left() + 3 + 4 * 26 + BookmarksSlot + 11, y - 15};
    return {};
}

// What a suite adds to the fixture's set-up.
struct TOwnEngineProgramOptions {
    // Log rules besides the program's and the engine view's, one a line.
    QString MoreLogging;
    // The loopback HTTP peer serves the pages; a suite with a peer of its own leaves it out.
    bool HTTPPeer = true;
};

// The real program with the own engine chosen for new web tabs, against the loopback HTTP peer:
// pages of given markup, the program started on one, clicks and keys through xdotool, screens
// saved, and the main window closed at the end.
class TOwnEngineProgramTest : public TProgramTestBase {
protected:
    static constexpr int LimitMs = 90000;
    // The settings' engine of new web tabs: 0 the own engine.
    static constexpr int32_t OwnEngine = 0;
    static inline const QString MainWindowTitle = QStringLiteral("Corvalune");

    explicit TOwnEngineProgramTest(const TOwnEngineProgramOptions& aOptions = {})
        : TProgramTestBase(
              {.HTTPPeer = aOptions.HTTPPeer,
               .Screenshots = true,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true\ncorvalune.engine.view.debug=true") +
                               (aOptions.MoreLogging.isEmpty() ? QString() : u'\n' + aOptions.MoreLogging)}) {
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), OwnEngine));
        PrepareProgramProcess(FProcess, FEnvironment);
    }
    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    // The peer's page of the given markup.
    [[nodiscard]] QString Page(const QString& aMarkup) const {
        return QStringLiteral("http://127.0.0.1:%1/html?b=%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(aMarkup)));
    }

    [[nodiscard]] bool WaitForLog(const QString& aText) {
        return ReadOutputUntil(
            FProcess, FOutput, [&] { return FOutput.contains(aText.toUtf8()); }, LimitMs);
    }

    // Starts the program on aAddress; the geometry of its main window, null when none showed.
    [[nodiscard]] QRect Start(const QString& aAddress) {
        FProcess.start(TestPath(CORVALUNE_EXE), {aAddress});
        if (!FProcess.waitForStarted(LimitMs))
            return {};
        FWindows = FWatcher->WaitForMapped(MainWindowTitle, 1);
        return FWindows.size() == 1 ? XWindowGeometry(FEnvironment, FWindows.front()) : QRect();
    }

    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }

    // Starts the program on aAddress and waits until the page is laid out, its window focused; the
    // window's geometry, null when none showed or the page never was laid out.
    [[nodiscard]] QRect StartLaidOut(const QString& aAddress) {
        if (Start(aAddress).isNull() || !WaitForLog(QStringLiteral("laid out \"%1\"").arg(aAddress)))
            return {};
        static_cast<void>(Xdotool(
            {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(FWindows.front())}));
        return XWindowGeometry(FEnvironment, FWindows.front());
    }

    [[nodiscard]] bool MoveTo(QPoint aAt) const {
        return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(aAt.x()),
                        QString::number(aAt.y())});
    }
    // A click of aButton (1 the left, 3 the right) at aAt.
    [[nodiscard]] bool ClickAt(QPoint aAt, int aButton = 1) const {
        return MoveTo(aAt) && Xdotool({QStringLiteral("click"), QString::number(aButton)});
    }

    void Save(const QImage& aScreen, const char* aName) const {
        EXPECT_TRUE(aScreen.save(QDir(ScreenshotsFolder()).filePath(QString::fromLatin1(aName))));
    }

    // Prints the page shown in aWindow, which starts with a row of aPageColour, to the PDF file
    // aPDF through "Print to PDF" of the configuration menu (after open file, save as, save as
    // image, settings and print), the name typed into the file dialog; true once the run ended.
    [[nodiscard]] bool PrintToPDFFromTheMenu(const QRect& aWindow, QRgb aPageColour, const QString& aPDF) {
        const QImage page = WaitForProgramScreen(
            FProcess,
            [&](const QImage& aScreen) {
                return !ConfigurationButton(aScreen, aWindow, aPageColour).isNull();
            },
            LimitMs);
        if (page.isNull())
            return false;
        const size_t popups = FWatcher->WaitForPopups(0, 0).size();
        if (!ClickAt(ConfigurationButton(page, aWindow, aPageColour)) ||
            FWatcher->WaitForPopups(popups + 1, LimitMs).size() <= popups)
            return false;
        for (int i = 0; i < 6; ++i)
            if (!Xdotool({QStringLiteral("key"), QStringLiteral("Down")}))
                return false;
        if (!Xdotool({QStringLiteral("key"), QStringLiteral("Return")}))
            return false;
        // Qt names a dialog's window after the program as well.
        const std::vector<uint32_t> dialogs =
            FWatcher->WaitForMapped(QString::fromUtf8("Save As \u2014 ") + MainWindowTitle, 1, LimitMs);
        return dialogs.size() == 1 &&
               Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                        QString::number(dialogs.front())}) &&
               Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), aPDF}) &&
               Xdotool({QStringLiteral("key"), QStringLiteral("Return")}) &&
               WaitForLog(QStringLiteral("printed"));
    }

    void Close() {
        FWatcher->Close(FWindows.front());
        ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();
        EXPECT_EQ(FProcess.exitCode(), 0) << FOutput.constData();
    }

    QProcess FProcess;
    QByteArray FOutput;
    std::vector<uint32_t> FWindows;
};
