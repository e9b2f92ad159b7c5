/*
 * Checks where TSettingsEnvironment places the desktop's downloads folder, by pointing HOME at a
 * temporary folder and writing different user-dirs.dirs texts into it. The fixture keeps the old
 * values of the two environment variables it alters and puts them back after the test. One table
 * of cases runs through a single home, starting with no file at all.
 */
#include "broker/settings/SettingsEnvironment.h"

#include <optional>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// A home of the test's own, with its configuration folder in the usual place.
class DesktopDownloadsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FHome.isValid());
        ASSERT_TRUE(QDir().mkpath(FHome.filePath(u".config"_s)));
        qputenv("HOME", FHome.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        qputenv("HOME", FOldHome);
        if (FOldConfigHome)
            qputenv("XDG_CONFIG_HOME", *FOldConfigHome);
    }

    void WriteUserDirs(const QByteArray& aText) const {
        QFile file(FHome.filePath(u".config/user-dirs.dirs"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(aText), aText.size());
    }

    QTemporaryDir FHome;

private:
    // Initialised when the fixture is built, before SetUp changes HOME, so it holds the value to
    // go back to.
    QByteArray FOldHome {qgetenv("HOME")};
    std::optional<QByteArray> FOldConfigHome {qEnvironmentVariableIsSet("XDG_CONFIG_HOME")
                                                  ? std::optional<QByteArray>(qgetenv("XDG_CONFIG_HOME"))
                                                  : std::nullopt};
};

TEST_F(DesktopDownloadsFolder, FollowsTheUserDirsFileElseDownloadsInTheHome) {
    // The order matters: NoFile has to come first, since a file written by a later case stays in
    // the home. Each written file replaces the one before it.
    struct {
        const char* Name;
        std::optional<QByteArray> UserDirs;
        QString Expected;
    } const cases[] = {
        {"NoFile", std::nullopt, FHome.filePath(u"Downloads"_s)},
        {"NoDownloadFolderNamed", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", FHome.filePath(u"Downloads"_s)},
        {"UnderHome",
         "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n"
         "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n",
         FHome.filePath(u"Fetched"_s)},
        {"AbsoluteWithATrailingSeparator", "XDG_DOWNLOAD_DIR=\"/srv/drop/\"\n", u"/srv/drop"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.UserDirs) {
            // A failed ASSERT in WriteUserDirs leaves only that method, so the wrapper is needed
            // to end the test as well.
            ASSERT_NO_FATAL_FAILURE(WriteUserDirs(*c.UserDirs));
        }
        EXPECT_EQ(TSettingsEnvironment::DesktopDownloadsFolder(u"/opt/corvalune"_s), c.Expected);
    }
}

} // namespace
