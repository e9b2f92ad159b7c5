/*
 * Builds application objects on runtime files that are incomplete or wrong, and checks the status,
 * error text and missing-file list that a refused start leaves behind. The fixture has a temporary
 * folder, and WithoutHelper() points the helper's path into it, so a test decides what the start
 * finds by writing that file or leaving it out. Settings are changed between construction and
 * StartMainProcess(), which acts on them. The last test starts nothing and follows only the global
 * pointer through nested lifetimes.
 */
#include <elf.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/cef/CefApplicationCore.h"
#include "support/Printers.h"

// Starts that fail or end before Qt WebEngine is touched; the started runtime is tested by running
// a browser in a process of its own (CefBrowserTest).

namespace {

using plat::TCefAplicationStatus;
using plat::TCefApplicationCore;
using plat::TCefProcessType;
using plat::TCefRuntimeFiles;

class CefApplicationCoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FTemp.isValid()); }

    // The installed runtime with its helper taken away.
    [[nodiscard]] TCefRuntimeFiles WithoutHelper() const {
        // Nothing is created at the new path: repeated calls within a test name the same absent
        // file until the test writes it.
        TCefRuntimeFiles files = TCefRuntimeFiles::FromEnvironment();
        files.HelperProcess = FTemp.filePath(QStringLiteral("QtWebEngineProcess"));
        return files;
    }

    QTemporaryDir FTemp;
};

TEST_F(CefApplicationCoreTest, ASubProcessStartsNothing) {
    for (const TCefProcessType type : {TCefProcessType::ptRenderer, TCefProcessType::ptGPU,
                                       TCefProcessType::ptUtility, TCefProcessType::ptOther}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The helper is missing here too, yet no error is reported: the process type ends the
        // start before the files matter.
        TCefApplicationCore app(type, WithoutHelper());
        EXPECT_FALSE(app.StartMainProcess());
        EXPECT_EQ(app.Status(), TCefAplicationStatus::asLoading);
        EXPECT_EQ(app.StartError(), QString());
        EXPECT_EQ(app.Profile(), nullptr);
    }
}

TEST_F(CefApplicationCoreTest, AMissingHelperFailsTheLoadAndSaysWhyEvenWithoutTheChecks) {
    TCefApplicationCore app(TCefProcessType::ptBrowser, WithoutHelper());
    // Even unchecked, the missing helper stops the start, but as a load failure instead of the
    // asErrorMissingFiles that the checks report.
    app.Settings().CheckCEFFiles = false;
    EXPECT_FALSE(app.StartMainProcess());
    EXPECT_EQ(app.Status(), TCefAplicationStatus::asErrorLoadingLibrary);
    EXPECT_FALSE(app.LibLoaded());
    EXPECT_TRUE(app.StartError().contains(WithoutHelper().HelperProcess)) << app.StartError().toStdString();
    // Each entry ends with its own line feed, even a single one.
    EXPECT_EQ(app.MissingLibFiles(), WithoutHelper().HelperProcess + QLatin1Char('\n'));
    // After a failed load the version is still answered, from the built-in default. The literal in
    // the next check has to move with that constant.
    EXPECT_EQ(app.ChromeVersionInfo(), TCefApplicationCore::DefaultChromeVersion);
    EXPECT_EQ(app.ChromeVersion(), QStringLiteral("79.0.3945.88"));
    EXPECT_EQ(app.Profile(), nullptr);
    // Without a started runtime there is no browser side to start.
    EXPECT_FALSE(app.StartBrowserContext());
    EXPECT_EQ(app.Profile(), nullptr);

    // Only the first start counts.
    EXPECT_FALSE(app.StartMainProcess());
    EXPECT_EQ(app.Status(), TCefAplicationStatus::asErrorLoadingLibrary);
}

TEST_F(CefApplicationCoreTest, TheChecksListEveryMissingFile) {
    TCefRuntimeFiles files = WithoutHelper();
    files.ResourcesDir = FTemp.filePath(QStringLiteral("resources"));
    ASSERT_TRUE(QDir().mkpath(files.ResourcesDir));
    // An empty file will do: it only has to exist to stay off the list.
    QFile present(files.ResourcesDir + QStringLiteral("/qtwebengine_resources.pak"));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.close();
    TCefApplicationCore app(TCefProcessType::ptBrowser, files);
    app.Settings().CheckDevToolsResources = false;
    // LocalesDir is still the installed one, so the test needs en-US.pak to be there and xx.pak
    // not to be.
    app.Settings().LocalesRequired = QStringLiteral("en-US,xx");
    EXPECT_FALSE(app.StartMainProcess());
    EXPECT_EQ(app.Status(), TCefAplicationStatus::asErrorMissingFiles);
    // The order is part of the check: helper, resources, then locales.
    const QString expected = files.HelperProcess + QLatin1Char('\n') + files.ResourcesDir +
                             QStringLiteral("/qtwebengine_resources_100p.pak\n") + files.ResourcesDir +
                             QStringLiteral("/qtwebengine_resources_200p.pak\n") + files.LocalesDir +
                             QStringLiteral("/xx.pak\n");
    EXPECT_EQ(app.MissingLibFiles(), expected);
    EXPECT_EQ(app.StartError(),
              QStringLiteral("Chromium runtime files missing !\n\nThe missing files are :\n") +
                  expected.trimmed());
}

TEST_F(CefApplicationCoreTest, AHelperBuiltForAnotherMachineIsRefused) {
    TCefRuntimeFiles files = WithoutHelper();
    // The header is cut off right after the machine field: 16 identification bytes, two for the
    // file type and two for the machine, 20 in all.
    QByteArray header(EI_NIDENT + 4, '\0');
    header.replace(0, SELFMAG, ELFMAG);
    header[EI_DATA] = ELFDATA2LSB;
    // Differs from the host everywhere: an S390 host gets x86-64, any other host gets S390.
    const uint16_t other = plat::OwnELFMachine() == EM_S390 ? EM_X86_64 : EM_S390;
    // Low byte first, to agree with ELFDATA2LSB above: EM_S390 is 22, stored as 0x16 0x00.
    header[EI_NIDENT + 2] = static_cast<char>(other & 0xFF);
    header[EI_NIDENT + 3] = static_cast<char>(other >> 8);
    QFile helper(files.HelperProcess);
    ASSERT_TRUE(helper.open(QIODevice::WriteOnly));
    ASSERT_EQ(helper.write(header), header.size());
    helper.close();
    // Made executable so that the machine is what the refusal is about, not the file's
    // permissions.
    ASSERT_TRUE(helper.setPermissions(helper.permissions() | QFile::ExeOwner));

    TCefApplicationCore app(TCefProcessType::ptBrowser, files);
    EXPECT_FALSE(app.StartMainProcess());
    EXPECT_EQ(app.Status(), TCefAplicationStatus::asErrorDLLVersion);
    EXPECT_TRUE(app.StartError().startsWith(QStringLiteral("Wrong Chromium runtime binaries !")))
        << app.StartError().toStdString();
}

TEST_F(CefApplicationCoreTest, TheFirstObjectIsTheGlobalOneUntilItGoes) {
    EXPECT_EQ(plat::GlobalCEFApp(), nullptr);
    {
        TCefApplicationCore first(TCefProcessType::ptBrowser, WithoutHelper());
        EXPECT_EQ(plat::GlobalCEFApp(), &first);
        {
            // A later object must neither take over the global pointer nor clear it when it is
            // destroyed first.
            TCefApplicationCore second(TCefProcessType::ptBrowser, WithoutHelper());
            EXPECT_EQ(plat::GlobalCEFApp(), &first);
        }
        EXPECT_EQ(plat::GlobalCEFApp(), &first);
    }
    EXPECT_EQ(plat::GlobalCEFApp(), nullptr);
}

} // namespace
