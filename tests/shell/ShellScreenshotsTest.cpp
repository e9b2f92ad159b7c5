// The appearance dialog and the language manager drawn by a real X server (Xvfb): a second run of
// this test program shows them there and saves their pictures beside the build.

#include <set>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>

#include <gtest/gtest.h>

#include "../app/XServer.h"
#include "SettingsStoreHub.h"
#include "shell/LanguageManagerFrm.h"
#include "ui/VisualStyle.h"
#include "ui/VisualStyleChooser.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

const char* const ScreenshotFolderVariable = "CORVALUNE_SCREENSHOT_DIR";
// Only keeps a broken run from hanging; the run ends long before.
constexpr int RunLimitMs = 120000;

QString ScreenshotFolder() {
    return TestPath(CORVALUNE_BUILD_DIR) + u"/screenshots"_s;
}

// A picture of a dialog, not an empty window: it holds more than a few colours.
bool LooksDrawn(const QImage& aImage) {
    std::set<QRgb> colours;
    for (int y = 0; y < aImage.height(); y += 4)
        for (int x = 0; x < aImage.width(); x += 4)
            colours.insert(aImage.pixel(x, y));
    return aImage.width() > 300 && aImage.height() > 300 && colours.size() > 8;
}

// Saves what aWidget shows once its window is on the screen.
void SaveShown(QWidget& aWidget, const QString& aFile) {
    aWidget.show();
    ASSERT_TRUE(
        SpinUntil([&] { return aWidget.windowHandle() != nullptr && aWidget.windowHandle()->isExposed(); }));
    ASSERT_TRUE(aWidget.grab().save(aFile, "PNG")) << aFile.toStdString();
}

TEST(ShellScreenshots, StyleChooserAndLanguageManagerAreDrawnUnderXvfb) {
    const TXServer server;
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
    ASSERT_TRUE(QDir().mkpath(ScreenshotFolder()));
    const QStringList files {ScreenshotFolder() + u"/style-chooser.png"_s,
                             ScreenshotFolder() + u"/language-manager.png"_s};
    for (const QString& file : files)
        QFile::remove(file);

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, server.Display());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(QString::fromLatin1(ScreenshotFolderVariable), ScreenshotFolder());
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {u"--gtest_filter=ShellScreenshots.ChildProcessShowAndSave"_s});
    ASSERT_TRUE(run.waitForFinished(RunLimitMs));
    const QByteArray output = run.readAll();
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << output.constData();
    ASSERT_EQ(run.exitCode(), 0) << output.constData();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(LooksDrawn(QImage(file)));
    }
}

// Run by the test above, on the X server it started.
TEST(ShellScreenshots, ChildProcessShowAndSave) {
    const QString folder = qEnvironmentVariable(ScreenshotFolderVariable);
    ASSERT_FALSE(folder.isEmpty());

    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    TVisualStyleChooser chooser;
    chooser.AfterConstruction();
    TVisualStyleChooser::TSettings settings;
    settings.DataFolder = data.path() + u'/';
    settings.StyleNames = TVisualStyle::StyleNames(QString());
    settings.NextVisualStyleName = u"Onyx Blue"_s;
    chooser.SetSettings(settings);
    chooser.show();
    chooser.SelectTab(TVisualStyleChooser::StylesTabType);
    ASSERT_TRUE(SpinUntil([&] { return chooser.SelectedTabType() == TVisualStyleChooser::StylesTabType; }));
    SaveShown(chooser, folder + u"/style-chooser.png"_s);

    TSettingsStoreHub run;
    ASSERT_TRUE(run.Start());
    TLanguageManagerFrm manager;
    manager.AfterConstruction();
    manager.SetDownloadManager(run.Hub());
    manager.show();
    ASSERT_TRUE(SpinUntil([&] { return manager.Status() == TLanguageManagerFrm::StatusIdle; }));
    manager.SelectLanguage(2);
    SaveShown(manager, folder + u"/language-manager.png"_s);
}

} // namespace
