// A bookmarks HTML file as the bookmark manager exports it, read by another browser: Falkon, under a
// private X server, imports it through its Library window's "Import Bookmarks..." wizard, and the
// tree it then keeps in its profile is the tree that was written. Skipped where Falkon is missing
// (the deps script installs it).

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "bookmarks/NetscapeBookmarkFile.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 90000;
const QString Falkon = u"/usr/bin/falkon"_s;

// Places inside Falkon's windows, from their top left corners, at its own fonts on this X server.
const QPoint LibraryImportExport(149, 21);
const QPoint WizardNext(412, 346);
const QPoint WizardChoose(489, 215);
// Inside the tree that shows what the wizard read, where the page before is grey.
const QPoint WizardPreviewTree(300, 250);

TBookmarkFileNode Node(int32_t aID, int32_t aParent, int32_t aPosition, const QString& aTitle,
                       const QString& aAddress = {}) {
    return {.ID = aID,
            .ParentID = aParent,
            .Position = aPosition,
            .IsFolder = aAddress.isEmpty(),
            .Title = aTitle,
            .Address = aAddress,
            .Added = 1700000000};
}

// Falkon's bookmark tree as "folder{...}" and "name=address" items, in order.
QString TreeText(const QJsonArray& aChildren) {
    QStringList items;
    for (const QJsonValue& child : aChildren) {
        const QJsonObject item = child.toObject();
        if (item.value(u"type"_s).toString() == u"folder"_s)
            items.append(item.value(u"name"_s).toString() + u'{' +
                         TreeText(item.value(u"children"_s).toArray()) + u'}');
        else
            items.append(item.value(u"name"_s).toString() + u'=' + item.value(u"url"_s).toString());
    }
    return items.join(u", "_s);
}

class FalkonBookmarkImportProgramTest : public TProgramTestBase {
protected:
    FalkonBookmarkImportProgramTest() : TProgramTestBase({.Screenshots = true}) {}
    void TearDown() override {
        if (FFalkon.state() != QProcess::NotRunning) {
            FFalkon.terminate();
            if (!FFalkon.waitForFinished(LimitMs))
                FFalkon.kill();
            static_cast<void>(FFalkon.waitForFinished(LimitMs));
        }
    }

    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    [[nodiscard]] bool ClickIn(uint32_t aWindow, QPoint aAt) const {
        const QPoint at = XWindowGeometry(FEnvironment, aWindow).topLeft() + aAt;
        return Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(at.x()), QString::number(at.y()),
                        u"click"_s, u"1"_s});
    }
    [[nodiscard]] bool Key(const QString& aKeys) const {
        return Xdotool(QStringList {u"key"_s, u"--delay"_s, u"100"_s} + aKeys.split(u' '));
    }
    [[nodiscard]] bool Focus(uint32_t aWindow) const {
        return Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(aWindow)});
    }
    [[nodiscard]] uint32_t WaitForWindow(const QString& aTitle) {
        const std::vector<uint32_t> found = FWatcher->WaitForMapped(aTitle, 1, LimitMs);
        return found.size() == 1 ? found.front() : 0;
    }
    void SaveScreen(const QString& aName) const {
        EXPECT_TRUE(ScreenImage(FXServer.Display()).save(QDir(ScreenshotsFolder()).filePath(aName)));
    }

    QProcess FFalkon;
};

TEST_F(FalkonBookmarkImportProgramTest, FalkonImportsTheExportedFoldersTitlesAndAddresses) {
    if (!QFile::exists(Falkon))
        GTEST_SKIP() << Falkon.toStdString() << " is missing: nobody else reads the export here";
    // Folders within folders, a title with more than ASCII in it, and a query in an address.
    const TBookmarkFileNodes tree {Node(10, 1, 0, u"Travel"_s),
                                   Node(11, 10, 0, u"Trains"_s, u"https://trains.example/timetable?line=4"_s),
                                   Node(12, 10, 1, u"Maps"_s),
                                   Node(13, 12, 0, u"Caf\u00e9 atlas"_s, u"https://atlas.example/world"_s),
                                   Node(14, 1, 1, u"News"_s, u"http://news.example/"_s)};
    QTemporaryDir folder;
    const QString exported = folder.filePath(u"exported.html"_s);
    {
        QFile file(exported);
        const QByteArray html = WriteNetscapeBookmarks(tree, 1);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(html) == html.size());
    }

    // Falkon with a profile of its own in the test's home.
    QProcessEnvironment environment = FEnvironment;
    const QString home = FHome.filePath(u"falkon"_s);
    ASSERT_TRUE(QDir().mkpath(home));
    environment.insert(u"HOME"_s, home);
    environment.insert(u"XDG_CONFIG_HOME"_s, home + u"/config"_s);
    environment.insert(u"XDG_DATA_HOME"_s, home + u"/data"_s);
    environment.insert(u"XDG_CACHE_HOME"_s, home + u"/cache"_s);
    // The test runs as root, where Chromium's sandbox does not start.
    environment.insert(u"QTWEBENGINE_CHROMIUM_FLAGS"_s, u"--no-sandbox"_s);
    FFalkon.setProcessEnvironment(environment);
    FFalkon.setProcessChannelMode(QProcess::MergedChannels);
    KeepReading(FFalkon);
    FFalkon.start(Falkon, {u"--no-remote"_s, u"--no-extensions"_s});
    ASSERT_TRUE(FFalkon.waitForStarted(LimitMs));
    const uint32_t browser = WaitForWindow(u"Falkon"_s);
    ASSERT_NE(browser, 0U);

    // Its Library, "Import and Export", "Import Bookmarks...", "Html File", Next.
    ASSERT_TRUE(Focus(browser) && Key(u"ctrl+shift+o"_s));
    const uint32_t library = WaitForWindow(u"Library"_s);
    ASSERT_NE(library, 0U);
    ASSERT_TRUE(ClickIn(library, LibraryImportExport));
    ASSERT_FALSE(FWatcher->WaitForPopups(1, LimitMs).empty());
    ASSERT_TRUE(Key(u"Down Return"_s));
    const uint32_t wizard = WaitForWindow(u"Import Bookmarks"_s);
    ASSERT_NE(wizard, 0U);
    // End chooses "Html File", the last importer, once the wizard has the keyboard: on a loaded
    // machine the Library may still have it when the wizard shows, and the first importer is taken.
    ASSERT_TRUE(Focus(wizard) && Key(u"End"_s) && ClickIn(wizard, WizardNext));
    // "Choose...": the file, then Next shows what it read and Finish takes it.
    ASSERT_TRUE(ClickIn(wizard, WizardChoose));
    const uint32_t chooser = WaitForWindow(u"Choose file..."_s);
    ASSERT_NE(chooser, 0U);
    ASSERT_TRUE(Focus(chooser) && Key(u"ctrl+a"_s) && Xdotool({u"type"_s, u"--delay"_s, u"20"_s, exported}) &&
                Key(u"Return"_s));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(chooser, LimitMs));
    // Next is enabled once the wizard has taken the file, which may come after the chooser went:
    // clicked until the preview's white tree fills the page.
    const QPoint inPreview = XWindowGeometry(FEnvironment, wizard).topLeft() + WizardPreviewTree;
    const auto previewShown = [&](const QImage& aScreen) { return qGray(aScreen.pixel(inPreview)) > 250; };
    QImage preview;
    const QDeadlineTimer previewDeadline(LimitMs);
    while (preview.isNull() && !previewDeadline.hasExpired()) {
        ASSERT_TRUE(ClickIn(wizard, WizardNext));
        preview = WaitForProgramScreen(FFalkon, previewShown, 3000);
    }
    ASSERT_FALSE(preview.isNull());
    EXPECT_TRUE(preview.save(QDir(ScreenshotsFolder()).filePath(u"falkon-import-preview.png"_s)));
    // Finish, in Next's place.
    bool finished = false;
    const QDeadlineTimer finishDeadline(LimitMs);
    while (!finished && !finishDeadline.hasExpired()) {
        ASSERT_TRUE(ClickIn(wizard, WizardNext));
        finished = FWatcher->WaitForUnmapped(wizard, 3000);
    }
    ASSERT_TRUE(finished);

    // Falkon writes its bookmarks file once the import is taken; the import is the last folder of
    // its unsorted bookmarks.
    const QString stored = home + u"/config/falkon/profiles/default/bookmarks.json"_s;
    QString imported;
    const QDeadlineTimer deadline(LimitMs);
    while (imported.isEmpty() && !deadline.hasExpired()) {
        QFile file(stored);
        if (file.open(QIODevice::ReadOnly)) {
            const QJsonArray other = QJsonDocument::fromJson(file.readAll())
                                         .object()
                                         .value(u"roots"_s)
                                         .toObject()
                                         .value(u"other"_s)
                                         .toObject()
                                         .value(u"children"_s)
                                         .toArray();
            if (!other.isEmpty())
                imported = TreeText(other.last().toObject().value(u"children"_s).toArray());
        }
        if (imported.isEmpty())
            FWatcher->Drain(250);
    }
    SaveScreen(u"falkon-import-done.png"_s);
    EXPECT_EQ(imported, u"Travel{Trains=https://trains.example/timetable?line=4, Maps{Caf\u00e9 atlas="
                        "https://atlas.example/world}}, News=http://news.example/"_s);
}

} // namespace
