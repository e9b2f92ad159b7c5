/*
 * Checks how the installation mode is chosen and which folders follow from it, then how temporary
 * folders and the write probe behave on a real file system. Tests build a small tree with program,
 * data, runtime and current folders under a temporary root, and pass those paths in through an
 * environment structure instead of using the machine's own. A settings file must be in place
 * before the data folder object is built, because the mode depends on it. The write test is a
 * callback in that structure, so a read-only program folder can be played without changing
 * permissions.
 */
#include "core/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

// The content defaults to one byte because most callers need only the file to exist. A failed
// assertion here returns from this helper alone: the failure is recorded, but the calling test
// runs on.
void WriteFile(const QString& aPath, const QByteArray& aContent = "x") {
    QFile file(aPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << aPath.toStdString();
    file.write(aContent);
}

// Makes the current folder another one for the life of the object.
class TCurrentFolderGuard {
public:
    // The old folder is saved in the initializer, before the body switches away from it.
    explicit TCurrentFolderGuard(const QString& aFolder) : FSaved(QDir::currentPath()) {
        QDir::setCurrent(aFolder);
    }
    ~TCurrentFolderGuard() { QDir::setCurrent(FSaved); }
    // A copy would put the saved folder back a second time, at the end of its own life.
    TCurrentFolderGuard(const TCurrentFolderGuard&) = delete;
    TCurrentFolderGuard& operator=(const TCurrentFolderGuard&) = delete;

private:
    QString FSaved;
};

// Where settings.cfg is put before the data folder object is built. Only a regular file beside the
// executable makes the copy portable.
enum class TSettingsFile { None, BesideExecutable, InCurrentFolderOnly, FolderNamedLikeIt };

struct TModeCase {
    const char* Name;
    TSettingsFile Settings;
    bool ProgramFolderWritable;
    // False hands over a null path, which plays a failed look-up of the local data folder.
    bool DataHomeKnown;
    TInstallationMode Mode;
    // Whether LastError must hold a text afterwards.
    bool Error;
    // "{exe}" stands for the program folder, "{data}" for the local data folder, "{tmp}" for the
    // temporary profile.
    const char* AppData;
    // An empty text here and in the fields below means that the folder must not be given at all,
    // as for the caches of a read-only portable copy.
    const char* CEFCache;
    const char* CEFRootCache;
    const char* CEFCookies;
    const char* CEFUserData;
    const char* TempCache;
};

// An installed copy keeps its data in a subfolder of the data home, a portable one directly in the
// program folder. A read-only portable copy still names the program folder as its data folder, but
// its browser profile moves to the temporary one.
const TModeCase ModeCases[] = {
    {"Installed", TSettingsFile::None, true, true, TInstallationMode::Installed, false, "{data}/Corvalune/",
     "{data}/Corvalune/cache", "{data}/Corvalune/", "{data}/Corvalune/cookies", "{data}/Corvalune/User Data",
     "{data}/Corvalune/tempcache"},
    {"Portable", TSettingsFile::BesideExecutable, true, true, TInstallationMode::Portable, false, "{exe}/",
     "{exe}/cache", "{exe}/", "{exe}/cookies", "{exe}/User Data", "{exe}/tempcache"},
    {"ReadOnlyPortable", TSettingsFile::BesideExecutable, false, true, TInstallationMode::ReadOnlyPortable,
     false, "{exe}/", "", "", "", "{tmp}", ""},
    {"PortableNeedsNoDataHome", TSettingsFile::BesideExecutable, true, false, TInstallationMode::Portable,
     false, "{exe}/", "{exe}/cache", "{exe}/", "{exe}/cookies", "{exe}/User Data", "{exe}/tempcache"},
    // A settings file planted in whatever folder the program was started from moves nothing.
    {"PlantedInCurrentFolder", TSettingsFile::InCurrentFolderOnly, true, true, TInstallationMode::Installed,
     false, "{data}/Corvalune/", "{data}/Corvalune/cache", "{data}/Corvalune/", "{data}/Corvalune/cookies",
     "{data}/Corvalune/User Data", "{data}/Corvalune/tempcache"},
    {"FolderNamedSettings", TSettingsFile::FolderNamedLikeIt, true, true, TInstallationMode::Installed, false,
     "{data}/Corvalune/", "{data}/Corvalune/cache", "{data}/Corvalune/", "{data}/Corvalune/cookies",
     "{data}/Corvalune/User Data", "{data}/Corvalune/tempcache"},
    // Never a data folder at the root or in the current folder when the look-up fails.
    {"InstalledWithoutDataHome", TSettingsFile::None, true, false, TInstallationMode::Installed, true, "", "",
     "", "", "", ""},
};

class DataFolderTest : public ::testing::TestWithParam<TModeCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        for (const char* folder : {"exe", "data", "run", "cwd"})
            ASSERT_TRUE(QDir(FRoot.path()).mkdir(QString::fromLatin1(folder)));
    }
    [[nodiscard]] QString Path(const char* aName) const { return FRoot.filePath(QString::fromLatin1(aName)); }
    // Turns a pattern of the table into a real path: "{exe}/cache" becomes the exe folder under
    // the root followed by /cache. An empty pattern stays empty, so it demands an empty answer.
    [[nodiscard]] QString Expand(const char* aPattern, const QString& aTemp) const {
        QString text = QString::fromUtf8(aPattern);
        text.replace(QStringLiteral("{exe}"), Path("exe"));
        text.replace(QStringLiteral("{data}"), Path("data"));
        text.replace(QStringLiteral("{tmp}"), aTemp);
        return text;
    }

    // Made anew for each test and removed with its contents when the fixture goes, so no settings
    // file carries over into the next row.
    QTemporaryDir FRoot;
};

TEST_P(DataFolderTest, ModeAndFoldersFollowTheInstallation) {
    const TModeCase& c = GetParam();
    switch (c.Settings) {
    case TSettingsFile::None:
        break;
    case TSettingsFile::BesideExecutable:
        WriteFile(Path("exe/settings.cfg"));
        break;
    case TSettingsFile::InCurrentFolderOnly:
        WriteFile(Path("cwd/settings.cfg"));
        break;
    case TSettingsFile::FolderNamedLikeIt:
        // A check for mere existence would take this folder for the settings file and choose
        // portable mode.
        ASSERT_TRUE(QDir().mkdir(Path("exe/settings.cfg")));
        break;
    }
    // Declared inside the test body, so the old current folder is back before the fixture removes
    // the tree that holds cwd.
    const TCurrentFolderGuard current(Path("cwd"));

    int probes = 0;
    TInstallationEnvironment environment;
    environment.ProgramFolder = Path("exe");
    environment.LocalAppDataFolder = c.DataHomeKnown ? Path("data") : QString();
    environment.RuntimeFolder = Path("run");
    // Counts its calls and checks that the program folder arrives with a trailing slash, although
    // the environment gives it without one.
    environment.FolderWritable = [&](const QString& aFolder) {
        ++probes;
        EXPECT_EQ(aFolder, Path("exe") + QLatin1Char('/'));
        return c.ProgramFolderWritable;
    };
    TDataFolder folder(environment);

    EXPECT_EQ(folder.Mode(), c.Mode);
    EXPECT_EQ(folder.PortableMode(), c.Mode != TInstallationMode::Installed);
    EXPECT_EQ(folder.DataFolderWritable(), c.Mode != TInstallationMode::ReadOnlyPortable);
    // Only a portable copy probes its folder; an installed one is writable without a test.
    EXPECT_EQ(probes, c.Mode == TInstallationMode::Installed ? 0 : 1);
    EXPECT_EQ(folder.LastError().isEmpty(), !c.Error);
    EXPECT_EQ(folder.GetProgramFolder(), Path("exe") + QLatin1Char('/'));

    // Asked for first because Expand needs the actual path for "{tmp}".
    const QString temp = folder.GetTempUserDataFolder();
    EXPECT_EQ(folder.GetAppDataFolder(), Expand(c.AppData, temp));
    EXPECT_EQ(folder.GetCEFCacheFolder(), Expand(c.CEFCache, temp));
    EXPECT_EQ(folder.GetCEFRootCacheFolder(), Expand(c.CEFRootCache, temp));
    EXPECT_EQ(folder.GetCEFCookiesFolder(), Expand(c.CEFCookies, temp));
    EXPECT_EQ(folder.GetCEFUserDataFolder(), Expand(c.CEFUserData, temp));
    EXPECT_EQ(folder.GetTempCacheFolder(), Expand(c.TempCache, temp));
    folder.DeleteTempUserDataFolder();
}

INSTANTIATE_TEST_SUITE_P(Modes, DataFolderTest, ::testing::ValuesIn(ModeCases),
                         [](const ::testing::TestParamInfo<TModeCase>& aInfo) { return aInfo.param.Name; });

// A suite cannot mix TEST_F with TEST_P, so the plain tests get a name of their own while sharing
// the folder tree. They have no parameter, and calling GetParam in them would abort.
class TempFolderTest : public DataFolderTest {};

TEST_F(TempFolderTest, TheTemporaryProfileIsPrivateAndGoesWithoutFollowingLinks) {
    TInstallationEnvironment environment;
    environment.ProgramFolder = Path("exe");
    environment.LocalAppDataFolder = Path("data");
    environment.RuntimeFolder = Path("run");
    TDataFolder folder(environment);

    const QString profile = folder.GetTempUserDataFolder();
    ASSERT_FALSE(profile.isEmpty());
    EXPECT_TRUE(profile.startsWith(Path("run") + QLatin1Char('/')));
    EXPECT_TRUE(profile.endsWith(QStringLiteral("/User Data")));
    // Asking again must give the same profile, not create another one.
    EXPECT_EQ(folder.GetTempUserDataFolder(), profile);
    // The mode is checked on the parent of "User Data", because that is the folder that shuts out
    // other users.
    const QString privateFolder = QFileInfo(profile).path();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(privateFolder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A link inside the profile to the user's other files must not take them along.
    ASSERT_TRUE(QDir().mkpath(profile + QStringLiteral("/Default")));
    WriteFile(profile + QStringLiteral("/Default/Cookies"));
    WriteFile(Path("data/keep.txt"));
    ASSERT_TRUE(QFile::link(Path("data"), profile + QStringLiteral("/Default/outside")));

    folder.DeleteTempUserDataFolder();
    // The private parent has to go as well, not only the profile inside it.
    EXPECT_FALSE(QFileInfo::exists(privateFolder));
    EXPECT_TRUE(QFileInfo::exists(Path("data/keep.txt")));
}

TEST_F(TempFolderTest, WithoutARuntimeFolderThereIsNoTemporaryProfile) {
    // With the probe below answering false, this makes a read-only portable copy, the mode that
    // wants a temporary profile. RuntimeFolder stays unset, so there is no place to create one.
    WriteFile(Path("exe/settings.cfg"));
    TInstallationEnvironment environment;
    environment.ProgramFolder = Path("exe");
    environment.FolderWritable = [](const QString&) { return false; };
    TDataFolder folder(environment);
    EXPECT_EQ(folder.GetTempUserDataFolder(), QString());
    // Chromium then keeps the profile in memory.
    EXPECT_EQ(folder.GetCEFUserDataFolder(), QString());
}

TEST_F(TempFolderTest, TheTempCacheGoesOnlyWhereTheDataFolderIsWritable) {
    WriteFile(Path("exe/settings.cfg"));
    ASSERT_TRUE(QDir().mkpath(Path("exe/tempcache/sub")));
    WriteFile(Path("exe/tempcache/sub/entry"));
    WriteFile(Path("data/keep.txt"));
    // Deleting through this link would take keep.txt along; only the link itself may go.
    ASSERT_TRUE(QFile::link(Path("data"), Path("exe/tempcache/outside")));

    TInstallationEnvironment environment;
    environment.ProgramFolder = Path("exe");
    environment.FolderWritable = [](const QString&) { return false; };
    // A separate object is built for each answer of the probe, here and below, over the same tree.
    // The first leaves the cache alone, so the second still finds it to delete.
    TDataFolder(environment).DeleteTempCacheFolder();
    EXPECT_TRUE(QFileInfo::exists(Path("exe/tempcache/sub/entry")));

    environment.FolderWritable = [](const QString&) { return true; };
    TDataFolder(environment).DeleteTempCacheFolder();
    EXPECT_FALSE(QFileInfo::exists(Path("exe/tempcache")));
    EXPECT_TRUE(QFileInfo::exists(Path("data/keep.txt")));
    EXPECT_TRUE(QFileInfo::exists(Path("exe/settings.cfg")));
}

TEST(IsFolderWritableTest, TheProbeLeavesNothingBehind) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("free"));
    const QString taken = root.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(taken));
    // Names an earlier run could have left: the probe moves on to further names.
    WriteFile(taken + QStringLiteral("/chk.tmp"), "left");
    WriteFile(taken + QStringLiteral("/chk0.tmp"), "left");
    // The link's target does not exist. Opening this name for writing in the ordinary way would
    // follow the link and create "elsewhere", which the last check rules out.
    ASSERT_TRUE(QFile::link(taken + QStringLiteral("/elsewhere"), taken + QStringLiteral("/chk1.tmp")));
    WriteFile(root.filePath(QStringLiteral("file")));

    // /proc stands for the read-only case because it refuses new files even to root, where a
    // folder with its write permission removed would not.
    struct {
        const char* Name;
        QString Folder;
        bool Writable;
    } const cases[] = {
        {"EmptyFolder", folder, true},
        {"TrailingSeparator", folder + QLatin1Char('/'), true},
        {"ProbeNameTaken", taken, true},
        {"Missing", root.filePath(QStringLiteral("missing")), false},
        {"AFile", root.filePath(QStringLiteral("file")), false},
        {"ReadOnlyFileSystem", QStringLiteral("/proc"), false},
        {"Empty", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsFolderWritable(c.Folder), c.Writable);
    }
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    // System is needed to list the dangling link. The entries come sorted by name, with "chk.tmp"
    // first because a dot sorts before a digit.
    EXPECT_EQ(
        QDir(taken).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        QStringList({QStringLiteral("chk.tmp"), QStringLiteral("chk0.tmp"), QStringLiteral("chk1.tmp")}));
    EXPECT_FALSE(QFileInfo::exists(taken + QStringLiteral("/elsewhere")));
}

} // namespace
