// The real program under a private X server: every kind of tab a user opens shows its kind's icon in
// the tab strip. A fresh home opens the new-tab chooser; each case then opens one tab through a
// second start's switch or file, the strip's second cell is compared with the icon files of the
// home's default icon set, and the tab's close button closes it again. The screens are saved in the build's
// screenshots folder.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 90000;
const QString ProgramName = QStringLiteral("Corvalune");
const QString ChooserTitle = QStringLiteral("Select new tab - Corvalune");
constexpr int OwnEngine = 0;
// The strip along the window's top: the menu button, then cells of 180 pixels; a cell's icon is a
// 16-pixel square 4 pixels in from its left edge, centred in the strip's 28 pixels.
constexpr int MenuButtonWidth = 28;
constexpr int TabWidth = 180;
constexpr int IconSide = 16;
const QPoint SecondIconOffset(MenuButtonWidth + TabWidth + 4, (28 - IconSide) / 2);
const QPoint SecondCloseButton(MenuButtonWidth + 2 * TabWidth - 8, 14);
// Mean colour distance over an icon's opaque pixels that still counts as the same picture: the
// strip scales the 32-pixel file down with its own filter.
constexpr double SamePicture = 30.0;

// A tab the user opens and the icon its kind shows.
struct TTabCase {
    const char* Name;
    QString Argument;
    int PageType;
    int Icon;
    // The dialog the new tab opens by itself, closed before the tab; empty for none.
    QString Dialog = {};
};

// The icon file of that number, as the strip shows it: 16 pixels square.
QImage ExpectedIcon(const QString& aSetFolder, int aIcon) {
    const QImage file(
        QDir(aSetFolder).filePath(QStringLiteral("%1.png").arg(aIcon, 3, 10, QLatin1Char('0'))));
    if (file.isNull())
        return {};
    return file.convertToFormat(QImage::Format_ARGB32)
        .scaled(IconSide, IconSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// How far the screen's square at aTopLeft is from aIcon: the mean colour distance over the icon's
// opaque pixels (the transparent ones show the strip behind).
double Distance(const QImage& aScreen, const QPoint& aTopLeft, const QImage& aIcon) {
    double total = 0.0;
    int counted = 0;
    for (int y = 0; y < IconSide; ++y)
        for (int x = 0; x < IconSide; ++x) {
            const QRgb want = aIcon.pixel(x, y);
            const QPoint at = aTopLeft + QPoint(x, y);
            if (qAlpha(want) < 250 || !aScreen.rect().contains(at))
                continue;
            const QRgb seen = aScreen.pixel(at);
            total += std::abs(qRed(want) - qRed(seen)) + std::abs(qGreen(want) - qGreen(seen)) +
                     std::abs(qBlue(want) - qBlue(seen));
            ++counted;
        }
    return counted == 0 ? std::numeric_limits<double>::max() : total / (3.0 * counted);
}

class TabIconsProgramTest : public TProgramTestBase {
protected:
    TabIconsProgramTest()
        : TProgramTestBase(
              {.Screenshots = true,
               .AskCloseSeveralTabs = false,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true;corvalune.shell.debug=true")}) {}
    void TearDown() override {
        if (FProgram)
            StopProgramProcess(*FProgram, LimitMs);
    }

    [[nodiscard]] const char* Output() {
        FOutput += FProgram->readAll();
        return FOutput.constData();
    }
    template <typename TDone> [[nodiscard]] bool WaitFor(TDone aDone) {
        const QDeadlineTimer deadline(LimitMs);
        while (!aDone()) {
            if (FProgram->state() == QProcess::NotRunning || deadline.hasExpired()) {
                FOutput += FProgram->readAll();
                return aDone();
            }
            FProgram->waitForReadyRead(100);
            FOutput += FProgram->readAll();
            FWatcher->Drain(50);
        }
        return true;
    }
    [[nodiscard]] int OpenedTabs() {
        static const QRegularExpression line(QStringLiteral("tab \\d+: page type \\d+, task \\d+\\n"));
        return int(QString::fromUtf8(Output()).count(line));
    }
    [[nodiscard]] int LastOpenedKind() {
        static const QRegularExpression line(QStringLiteral("tab \\d+: page type (\\d+), task \\d+\\n"));
        int kind = -1;
        for (auto it = line.globalMatch(QString::fromUtf8(Output())); it.hasNext();)
            kind = it.next().captured(1).toInt();
        return kind;
    }
    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }

    // Which of aCandidates the square at aTopLeft shows: the index of the nearest, -1 when none is
    // near enough.
    [[nodiscard]] static int ShownIcon(const QImage& aScreen, const QPoint& aTopLeft,
                                       const std::vector<QImage>& aCandidates) {
        int best = -1;
        double nearest = SamePicture;
        for (size_t i = 0; i < aCandidates.size(); ++i)
            if (const double distance = Distance(aScreen, aTopLeft, aCandidates[i]); distance < nearest) {
                nearest = distance;
                best = int(i);
            }
        return best;
    }

    std::unique_ptr<QProcess> FProgram;
    QByteArray FOutput;
};

// Every tab a user opens, by the switch or file a second start hands over; the tests open them in
// groups, one program for each.
std::vector<TTabCase> AllCases() {
    const QDir samples(TestPath(SHELL_SAMPLES_DIR));
    return {
        {"web page, own engine", QStringLiteral("-w"), 1, 121},
        // A closed feeds tab goes 2 s later, while the next tab is open.
        {"feeds", QStringLiteral("-s"), 4, 83},
        {"mail", QStringLiteral("-e"), 2, 75, u"eMail account configuration wizard \u2014 Corvalune"_s},
        {"whois", QStringLiteral("-h"), 5, 27},
        {"name resolver", QStringLiteral("-d"), 6, 51},
        {"telnet", QStringLiteral("-t"), 7, 119},
        {"chat", QStringLiteral("-c"), 8, 35},
        {"private web page, Chromium", QStringLiteral("-p"), 25, 121},
        {"new message", QStringLiteral("mailto:someone@example.test"), 10, 76},
        {"text file", samples.filePath(QStringLiteral("notes.txt")), 14, 116},
        {"media player", QStringLiteral("-m"), 15, 147},
        {"file transfer", QStringLiteral("-f"), 16, 113},
        // A PDF opens in Chromium whatever the default engine.
        {"web page, Chromium", samples.filePath(QStringLiteral("report.pdf")), 24, 121},
    };
}

// A group of AllCases: its first case and the number of them.
struct TCaseGroup {
    const char* Name;
    size_t First;
    size_t Count;
};

class TabIconsGroupProgramTest : public TabIconsProgramTest,
                                 public testing::WithParamInterface<TCaseGroup> {};

TEST_P(TabIconsGroupProgramTest, EachKindOfTabShowsItsIconInTheStrip) {
    // The own engine is the default, so that a web address opens its tab.
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), OwnEngine));
    const std::vector<TTabCase> all = AllCases();
    const std::vector<TTabCase> cases(all.begin() + std::ptrdiff_t(GetParam().First),
                                      all.begin() + std::ptrdiff_t(GetParam().First + GetParam().Count));

    FProgram = std::make_unique<QProcess>();
    PrepareProgramProcess(*FProgram, FEnvironment);
    FProgram->start(TestPath(CORVALUNE_EXE), QStringList {});
    ASSERT_TRUE(FProgram->waitForStarted(LimitMs));
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(ProgramName, 1);
    ASSERT_EQ(windows.size(), 1U) << Output();
    const uint32_t window = windows.front();
    ASSERT_TRUE(WaitFor([&] { return FWatcher->Title(window) == ChooserTitle; })) << Output();

    // The icons as the home's default set holds them, once it is written; pictures the set holds
    // twice under two numbers count as one.
    const QString set = FHome.filePath(QStringLiteral("data/Corvalune/ImgResources/Fugue"));
    ASSERT_TRUE(WaitFor([&] { return QFileInfo(QDir(set).filePath(QStringLiteral("LICENSE"))).isFile(); }))
        << Output();
    // Every kind's icon is a candidate, so that a tab must show its own and not another kind's.
    std::vector<int> numbers {196};
    for (const TTabCase& tab : cases)
        numbers.push_back(tab.Icon);
    for (const TTabCase& tab : all)
        numbers.push_back(tab.Icon);
    std::vector<QImage> pictures;
    std::vector<int> pictureOf;
    for (const int number : numbers) {
        const QImage icon = ExpectedIcon(set, number);
        ASSERT_FALSE(icon.isNull()) << "no icon " << number << " in the default set";
        const auto known = std::find(pictures.begin(), pictures.end(), icon);
        pictureOf.push_back(int(known - pictures.begin()));
        if (known == pictures.end())
            pictures.push_back(icon);
    }
    ASSERT_GE(pictures.size(), 12U) << "the kinds' icons look alike";

    const QRect frame = XWindowGeometry(FEnvironment, window);
    ASSERT_FALSE(frame.isEmpty());
    const QPoint chooserIcon = frame.topLeft() + SecondIconOffset - QPoint(TabWidth, 0);
    EXPECT_FALSE(
        WaitForProgramScreen(
            *FProgram,
            [&](const QImage& aScreen) { return ShownIcon(aScreen, chooserIcon, pictures) == pictureOf[0]; },
            LimitMs)
            .isNull())
        << "the chooser's tab shows no chooser icon";

    for (size_t i = 0; i < cases.size(); ++i) {
        const TTabCase& tab = cases[i];
        SCOPED_TRACE(tab.Name);
        const int opened = OpenedTabs();
        TProgramRun second(FEnvironment, {tab.Argument});
        KeepReading(second.Process());
        ASSERT_EQ(second.WaitForExit(), 0) << second.Output().constData();
        ASSERT_TRUE(WaitFor([&] { return OpenedTabs() > opened && FWatcher->Title(window) != ChooserTitle; }))
            << Output();
        EXPECT_EQ(LastOpenedKind(), tab.PageType) << Output();
        const QImage screen = WaitForProgramScreen(
            *FProgram,
            [&](const QImage& aScreen) {
                return ShownIcon(aScreen, frame.topLeft() + SecondIconOffset, pictures) == pictureOf[i + 1];
            },
            LimitMs);
        const QString shot =
            QDir(ScreenshotsFolder()).filePath(QStringLiteral("tab-icon-%1.png").arg(tab.PageType));
        if (screen.isNull()) {
            static_cast<void>(ScreenImage(FXServer.Display()).save(shot));
            ADD_FAILURE() << "the strip does not show icon " << tab.Icon;
        } else {
            EXPECT_TRUE(screen.save(shot));
        }
        if (!tab.Dialog.isEmpty()) {
            const std::vector<uint32_t> dialogs = FWatcher->WaitForMapped(tab.Dialog, 1, LimitMs);
            ASSERT_EQ(dialogs.size(), 1U) << Output();
            FWatcher->Close(dialogs.front());
            ASSERT_TRUE(FWatcher->WaitForUnmapped(dialogs.front(), LimitMs)) << Output();
        }
        // Its close button, at the cell's right end; closing it selects the chooser again.
        const QPoint close = frame.topLeft() + SecondCloseButton;
        ASSERT_TRUE(
            Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(close.x()),
                     QString::number(close.y()), QStringLiteral("click"), QStringLiteral("1")}));
        ASSERT_TRUE(WaitFor([&] { return FWatcher->Title(window) == ChooserTitle; }))
            << FWatcher->Title(window).toStdString() << Output();
    }
    FWatcher->Close(window);
    ASSERT_TRUE(FProgram->waitForFinished(LimitMs)) << Output();
    EXPECT_EQ(FProgram->exitStatus(), QProcess::NormalExit) << Output();
    EXPECT_EQ(FProgram->exitCode(), 0) << Output();
}

INSTANTIATE_TEST_SUITE_P(Kinds, TabIconsGroupProgramTest,
                         testing::Values(TCaseGroup {"OwnWebFeedsMail", 0, 3}, TCaseGroup {"Lookups", 3, 2},
                                         TCaseGroup {"TelnetChatPrivateWeb", 5, 3},
                                         TCaseGroup {"MessageTextMedia", 8, 3},
                                         TCaseGroup {"FilesChromium", 11, 2}),
                         [](const testing::TestParamInfo<TCaseGroup>& aInfo) { return aInfo.param.Name; });

} // namespace
