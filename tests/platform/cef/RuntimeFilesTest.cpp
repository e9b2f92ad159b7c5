/*
 * Checks how the files of the browser runtime are located and verified: the helper program, the
 * resource and locale folders, and the machine type in an ELF header. Most tests create small
 * files in a temporary folder that the fixture owns, while one examines the installed runtime. The
 * checks return a bool and name what is absent in a string passed by the caller, one path per
 * line. That string is cleared between calls wherever its exact content is compared again.
 */
#include <elf.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/cef/RuntimeFiles.h"
#include "support/Printers.h"

namespace {

// An ELF header of 20 bytes for aMachine, in the byte order aData names.
QByteArray ELFHeader(uint16_t aMachine, unsigned char aData = ELFDATA2LSB) {
    // The 16 identification bytes are followed by two 16-bit fields, the file type, which stays 0
    // here, and the machine at offset 18.
    QByteArray header(EI_NIDENT + 4, '\0');
    header.replace(0, SELFMAG, ELFMAG);
    header[EI_CLASS] = ELFCLASS64;
    header[EI_DATA] = static_cast<char>(aData);
    const auto low = static_cast<char>(aMachine & 0xFF);
    const auto high = static_cast<char>(aMachine >> 8);
    // EM_AARCH64 is 183, stored as B7 00 in little-endian order; EM_S390 is 22, stored as 00 16 in
    // big-endian order. A value of aData other than ELFDATA2LSB takes the big-endian branch.
    header[EI_NIDENT + 2] = aData == ELFDATA2LSB ? low : high;
    header[EI_NIDENT + 3] = aData == ELFDATA2LSB ? high : low;
    return header;
}

class RuntimeFilesTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works without its folder.
    void SetUp() override { ASSERT_TRUE(FTemp.isValid()); }

    // Creates a file below the temporary folder, with any parent folders in aName, and returns its
    // full path. An existing file is overwritten. The checks are EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    QString Make(const QString& aName, const QByteArray& aContent = "x", bool aExecutable = false) {
        const QString path = FTemp.filePath(aName);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aContent);
        file.close();
        if (aExecutable) {
            // Adds the owner's execute bit to the permissions the file already has, so it stays
            // readable.
            EXPECT_TRUE(file.setPermissions(file.permissions() | QFile::ExeOwner));
        }
        return path;
    }

    // Removes the folder when the fixture is destroyed. GoogleTest builds a new fixture for each
    // test, so files do not carry over.
    QTemporaryDir FTemp;
};

TEST_F(RuntimeFilesTest, TheInstalledRuntimePassesEveryCheck) {
    const plat::TCefRuntimeFiles files = plat::TCefRuntimeFiles::FromEnvironment();
    // Shared by the three checks without clearing, so the comparison with an empty string covers
    // them all.
    QString missing;
    EXPECT_TRUE(plat::CheckSubprocessPath(files.HelperProcess, missing));
    EXPECT_TRUE(plat::CheckResources(files.ResourcesDir, missing, true));
    EXPECT_TRUE(plat::CheckLocales(files.LocalesDir, missing, QString()));
    EXPECT_EQ(missing, QString());
    uint16_t machine = 0;
    ASSERT_TRUE(plat::GetELFMachine(files.HelperProcess, machine));
    EXPECT_EQ(machine, plat::OwnELFMachine());
}

TEST_F(RuntimeFilesTest, TheRuntimesEnvironmentVariablesNameTheFiles) {
    qputenv("QTWEBENGINEPROCESS_PATH", "/opt/helper");
    qputenv("QTWEBENGINE_RESOURCES_PATH", "/opt/resources");
    qputenv("QTWEBENGINE_LOCALES_PATH", "/opt/locales");
    const plat::TCefRuntimeFiles files = plat::TCefRuntimeFiles::FromEnvironment();
    // The variables are removed before the first expectation, so later tests in this process do
    // not look for the runtime below /opt.
    qunsetenv("QTWEBENGINEPROCESS_PATH");
    qunsetenv("QTWEBENGINE_RESOURCES_PATH");
    qunsetenv("QTWEBENGINE_LOCALES_PATH");
    EXPECT_EQ(files.HelperProcess, QStringLiteral("/opt/helper"));
    EXPECT_EQ(files.ResourcesDir, QStringLiteral("/opt/resources"));
    EXPECT_EQ(files.LocalesDir, QStringLiteral("/opt/locales"));
}

TEST_F(RuntimeFilesTest, NamedLocalesAreCheckedExactly) {
    Make(QStringLiteral("locales/en-US.pak"));
    QString missing;
    EXPECT_FALSE(
        plat::CheckLocales(FTemp.filePath(QStringLiteral("locales")), missing, QStringLiteral("en-US,de")));
    // Only the absent locale is listed, as its full path with the suffix .pak and a line break.
    // The second call separates the codes with a blank instead of a comma.
    EXPECT_EQ(missing, FTemp.filePath(QStringLiteral("locales/de.pak")) + QLatin1Char('\n'));
    Make(QStringLiteral("locales/de.pak"));
    missing.clear();
    EXPECT_TRUE(
        plat::CheckLocales(FTemp.filePath(QStringLiteral("locales")), missing, QStringLiteral("en-US de")));
    EXPECT_EQ(missing, QString());
}

TEST_F(RuntimeFilesTest, AMissingFolderMissesEveryFileOfItsList) {
    const QString folder = FTemp.filePath(QStringLiteral("none"));
    QString missing;
    EXPECT_FALSE(plat::CheckResources(folder, missing, false));
    EXPECT_EQ(missing, folder + QStringLiteral("/qtwebengine_resources.pak\n") + folder +
                           QStringLiteral("/qtwebengine_resources_100p.pak\n") + folder +
                           QStringLiteral("/qtwebengine_resources_200p.pak\n"));
    missing.clear();
    EXPECT_FALSE(plat::CheckLocales(folder, missing, QString()));
    // With a null list of codes the default locales are required, and each adds one line, so line
    // breaks can be counted instead of paths.
    EXPECT_EQ(missing.count(QLatin1Char('\n')), plat::DefaultRequiredLocales().size());
    EXPECT_EQ(plat::DefaultRequiredLocales().size(), 53);
}

TEST_F(RuntimeFilesTest, TheHelperMustBeAnExecutableFile) {
    // The two Make calls also create the folder bin that the third case needs. A folder normally
    // has execute permission too, so that case shows that the permission alone is not enough.
    const struct {
        const char* Name;
        QString Path;
        bool Ok;
    } cases[] = {
        {"Executable", Make(QStringLiteral("bin/helper"), "x", true), true},
        {"NotExecutable", Make(QStringLiteral("bin/plain")), false},
        {"Folder", FTemp.filePath(QStringLiteral("bin")), false},
        {"Missing", FTemp.filePath(QStringLiteral("bin/none")), false},
        {"Empty", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QString missing;
        EXPECT_EQ(plat::CheckSubprocessPath(c.Path, missing), c.Ok);
        // Something has to be reported for each failure, even when the path is empty.
        EXPECT_EQ(missing.isEmpty(), c.Ok);
    }
}

TEST_F(RuntimeFilesTest, CheckFilesExistListsEachMissingFileAndIgnoresEmptyEntries) {
    const QString present = Make(QStringLiteral("a"));
    // Text already present shows that new paths are appended and that earlier findings are kept.
    QString missing = QStringLiteral("earlier\n");
    EXPECT_FALSE(plat::CheckFilesExist(
        {present, QString(), FTemp.filePath(QStringLiteral("b")), FTemp.filePath(QStringLiteral("c"))},
        missing));
    EXPECT_EQ(missing, QStringLiteral("earlier\n") + FTemp.filePath(QStringLiteral("b")) + QLatin1Char('\n') +
                           FTemp.filePath(QStringLiteral("c")) + QLatin1Char('\n'));
    // The string still holds the earlier paths, so the result depends on the files of this call
    // alone.
    EXPECT_TRUE(plat::CheckFilesExist({present, QString()}, missing));
}

TEST_F(RuntimeFilesTest, ReadsTheMachineOfAnELFFileInEitherByteOrder) {
    // "Short" stops at 19 bytes, one before the end of the machine field. "NotELF" has 32 bytes,
    // so it is long enough and fails on its first bytes. On failure the machine stays at the 0 it
    // was set to.
    const struct {
        const char* Name;
        QByteArray Content;
        bool Ok;
        uint16_t Machine;
    } cases[] = {
        {"Little", ELFHeader(EM_AARCH64), true, EM_AARCH64},
        {"Big", ELFHeader(EM_S390, ELFDATA2MSB), true, EM_S390},
        {"Short", ELFHeader(EM_X86_64).left(19), false, 0},
        {"NotELF", QByteArray("MZ") + QByteArray(30, '\0'), false, 0},
        {"UnknownByteOrder", ELFHeader(EM_X86_64, 7), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        uint16_t machine = 0;
        EXPECT_EQ(plat::GetELFMachine(Make(QString::fromLatin1(c.Name), c.Content), machine), c.Ok);
        EXPECT_EQ(machine, c.Machine);
    }
    uint16_t machine = 0;
    EXPECT_FALSE(plat::GetELFMachine(FTemp.filePath(QStringLiteral("none")), machine));
}

// A run of separators counts as one, so ",," gives no empty code. The quotes themselves are
// dropped, and the blank between x and y survives.
TEST(LocaleCodesTest, SplitsAtCommasAndBlanksButNotInsideQuotes) {
    EXPECT_EQ(plat::SplitLocaleCodes(QStringLiteral("en-US, de  fr,,\"x y\"")),
              QStringList({QStringLiteral("en-US"), QStringLiteral("de"), QStringLiteral("fr"),
                           QStringLiteral("x y")}));
    EXPECT_EQ(plat::SplitLocaleCodes(QString()), QStringList());
}

} // namespace
