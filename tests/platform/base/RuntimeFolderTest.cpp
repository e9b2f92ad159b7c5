/*
 * Calls plat::UserRuntimeFolder under different values of XDG_RUNTIME_DIR, with different things
 * already lying at the folder's path, and checks the path it returns and the mode of what is
 * there. Each row of the case table gets a fresh temporary folder; the folder is prepared, the
 * variable is switched, and then the function is called once. The variable belongs to the whole
 * process, so it is put back on every way out of the test body, the early return included.
 */
#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "platform/base/RuntimeFolder.h"

namespace {

// Sets XDG_RUNTIME_DIR for one test and puts the old value back.
class TRuntimeDirOverride {
public:
    explicit TRuntimeDirOverride(const std::optional<QByteArray>& aValue) {
        // Copies the text, because getenv's pointer may go stale once setenv changes the variable.
        // FOld stays empty for an unset variable, which is a different state from one set to an
        // empty string.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            FOld = QByteArray(old);
        if (aValue)
            setenv("XDG_RUNTIME_DIR", aValue->constData(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    ~TRuntimeDirOverride() {
        if (FOld)
            setenv("XDG_RUNTIME_DIR", FOld->constData(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<QByteArray> FOld;
};

enum class TPrepare { Nothing, OpenFolder, Symlink };

struct TFolderCase {
    const char* Name;
    bool UseTemporaryDir;
    const char* Value;
    TPrepare Prepare;
    // Read only when ExpectEmpty is false, since an empty answer ends the test first.
    bool ExpectFallback;
    bool ExpectEmpty;
};

const TFolderCase kFolderCases[] = {
    {"UnderTheRuntimeDir", true, nullptr, TPrepare::Nothing, false, false},
    {"RelativeRuntimeDirIsIgnored", false, "relative/dir", TPrepare::Nothing, true, false},
    {"NoRuntimeDir", false, nullptr, TPrepare::Nothing, true, false},
    {"FolderOthersMayEnterIsRefused", true, nullptr, TPrepare::OpenFolder, false, true},
    {"SymlinkIsRefused", true, nullptr, TPrepare::Symlink, false, true},
};

class RuntimeFolderTest : public ::testing::TestWithParam<TFolderCase> {};

TEST_P(RuntimeFolderTest, IsAPrivateFolderOfTheUser) {
    const TFolderCase& c = GetParam();
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QByteArray base = QFile::encodeName(temporary.path());
    std::optional<QByteArray> value;
    if (c.UseTemporaryDir)
        value = base;
    else if (c.Value != nullptr)
        value = QByteArray(c.Value);
    if (c.Prepare == TPrepare::OpenFolder) {
        ASSERT_EQ(mkdir((base + "/corvalune").constData(), 0755), 0);
    }
    if (c.Prepare == TPrepare::Symlink) {
        ASSERT_EQ(mkdir((base + "/elsewhere").constData(), 0700), 0);
        ASSERT_EQ(symlink((base + "/elsewhere").constData(), (base + "/corvalune").constData()), 0);
    }
    // Declared after temporary, so the variable is restored before the folder it may name is
    // deleted.
    const TRuntimeDirOverride runtimeDir(value);

    const QString folder = plat::UserRuntimeFolder();
    if (c.ExpectEmpty) {
        EXPECT_TRUE(folder.isEmpty()) << folder.toStdString();
        return;
    }
    // For user id 1000 the fallback is /tmp/corvalune-1000.
    const QString expected = c.ExpectFallback ? QStringLiteral("/tmp/corvalune-%1").arg(getuid())
                                              : temporary.path() + QStringLiteral("/corvalune");
    EXPECT_EQ(folder, expected);
    // lstat does not follow links, so a symlink to a folder fails the S_ISDIR check instead of
    // passing as its target.
    struct stat info {};
    ASSERT_EQ(lstat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RuntimeFolderTest, ::testing::ValuesIn(kFolderCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
