#include "core/text/SystemHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/EnvironmentGuard.h"
#include "support/Printers.h"

namespace {

struct TPaperCase {
    const char* Name;
    int32_t Code;
    int32_t Width;
    int32_t Height;
};

const TPaperCase PaperCases[] = {
    {"A0", 1, 841, 1189},     {"A4", 5, 210, 297},         {"A10", 11, 26, 37},     {"Letter", 12, 216, 279},
    {"Ledger", 15, 432, 279}, {"LastOther", 19, 216, 330}, {"B0", 20, 1000, 1414},  {"B10", 30, 31, 44},
    {"C0", 31, 917, 1297},    {"C10", 41, 28, 40},         {"BelowTable", 0, 0, 0}, {"AfterTable", 42, 0, 0},
    {"Negative", -1, 0, 0},
};

TEST(SystemHelpersTest, PaperSizesFollowTheirSeries) {
    for (const TPaperCase& c : PaperCases) {
        SCOPED_TRACE(c.Name);
        int32_t width = -1;
        int32_t height = -1;
        GetPaperSizeMM(c.Code, width, height);
        EXPECT_EQ(width, c.Width);
        EXPECT_EQ(height, c.Height);
    }
}

struct THiddenCase {
    const char* Name;
    QString Hidden;
    bool Decoded;
    QString Text;
};

const THiddenCase HiddenCases[] = {
    {"Ascii", QStringLiteral("79004E007A009900B700D100D100E5001700"), true, QStringLiteral("Corvalune")},
    {"BeyondLatin1", QStringLiteral("D3008D20"), true, QStringLiteral("\u00E9\u20AC")},
    {"LowerCaseDigits", QStringLiteral("d3008d20"), true, QStringLiteral("\u00E9\u20AC")},
    {"Empty", QString(), false, QString()},
    {"HalfACharacter", QStringLiteral("79004E"), false, QString()},
    {"NotHexadecimal", QStringLiteral("79004E0G"), false, QString()},
    {"PlainText", QStringLiteral("secret!!"), false, QString()},
};

TEST(SystemHelpersTest, HiddenStringsDecodeToTheirText) {
    for (const THiddenCase& c : HiddenCases) {
        SCOPED_TRACE(c.Name);
        QString text = QStringLiteral("stale");
        EXPECT_EQ(DecodeHiddenString(c.Hidden, text), c.Decoded);
        EXPECT_EQ(text, c.Text);
    }
}

TEST(SystemHelpersTest, NewGuidsAreBracedUpperCaseAndDistinct) {
    const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    const QString first = NewGUIDString();
    const QString second = NewGUIDString();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(form.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
}

TEST(SystemHelpersTest, OnlyTheUsCustomarySystemIsNotMetric) {
    struct {
        const char* Name;
        QLocale Locale;
        bool Metric;
    } const cases[] = {
        {"UnitedStates", QLocale(QLocale::English, QLocale::UnitedStates), false},
        {"UnitedKingdom", QLocale(QLocale::English, QLocale::UnitedKingdom), true},
        {"Germany", QLocale(QLocale::German, QLocale::Germany), true},
        {"C", QLocale::c(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(LocaleUsesMetric(c.Locale), c.Metric);
    }
}

TEST(SystemHelpersTest, NamesOfTheMachineAndUserAreKnown) {
    EXPECT_EQ(GetLocalComputerName(), QSysInfo::machineHostName());
    const QString user = GetLoggedOnUserName();
    EXPECT_FALSE(user.isEmpty());
    EXPECT_NE(user, QStringLiteral("Unknown"));
}

TEST(SystemHelpersTest, SpecialFoldersAreAbsoluteWithoutTrailingSeparator) {
    for (const QString& folder : {GetLocalAppDataFolder(), GetRoamingAppDataFolder(), GetDocumentsFolder()}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(QDir::isAbsolutePath(folder));
        EXPECT_FALSE(folder.endsWith(QLatin1Char('/')));
    }
}

class RenameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FFolder.isValid());
        WriteFile(QStringLiteral("old.txt"), "old");
        WriteFile(QStringLiteral("taken.txt"), "taken");
        ASSERT_TRUE(QDir(FFolder.path()).mkdir(QStringLiteral("folder")));
    }
    void WriteFile(const QString& aName, const QByteArray& aContent) {
        QFile file(Path(aName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aContent);
    }
    [[nodiscard]] QByteArray ReadFile(const QString& aName) const {
        QFile file(Path(aName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    [[nodiscard]] QString Path(const QString& aName) const { return FFolder.filePath(aName); }

    QTemporaryDir FFolder;
};

TEST_F(RenameTest, RenamesFilesAndFoldersButNeverReplaces) {
    struct {
        const char* Name;
        QString From;
        QString To;
        bool Renamed;
    } const cases[] = {
        {"File", QStringLiteral("old.txt"), QStringLiteral("new.txt"), true},
        {"Folder", QStringLiteral("folder"), QStringLiteral("renamed"), true},
        {"OntoExistingFile", QStringLiteral("new.txt"), QStringLiteral("taken.txt"), false},
        {"MissingSource", QStringLiteral("absent.txt"), QStringLiteral("other.txt"), false},
        {"EmptyTarget", QStringLiteral("new.txt"), QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString target = c.To.isEmpty() ? QString() : Path(c.To);
        EXPECT_EQ(ShellRenameFile(Path(c.From), target), c.Renamed);
    }
    EXPECT_EQ(ReadFile(QStringLiteral("new.txt")), "old");
    EXPECT_EQ(ReadFile(QStringLiteral("taken.txt")), "taken");
    EXPECT_TRUE(QDir(Path(QStringLiteral("renamed"))).exists());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("other.txt"))));
}

TEST_F(RenameTest, FilesAreWrittenWholeOrLeftAsTheyWere) {
    EXPECT_TRUE(WriteFileWhole(Path(QStringLiteral("taken.txt")), "replaced"));
    EXPECT_EQ(ReadFile(QStringLiteral("taken.txt")), "replaced");
    EXPECT_TRUE(WriteFileWhole(Path(QStringLiteral("new.txt")), QByteArray()));
    EXPECT_EQ(ReadFile(QStringLiteral("new.txt")), "");

    EXPECT_FALSE(WriteFileWhole(Path(QStringLiteral("folder")), "text")) << "a folder is not replaced";
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("folder"))).isDir());
    EXPECT_FALSE(WriteFileWhole(Path(QStringLiteral("absent/new.txt")), "text"));
    EXPECT_EQ(
        QDir(FFolder.path()).entryList(QDir::Files, QDir::Name),
        QStringList({QStringLiteral("new.txt"), QStringLiteral("old.txt"), QStringLiteral("taken.txt")}))
        << "no half-written file is left beside them";
}

TEST_F(RenameTest, DeletedFilesCanBeRestoredFromTheTrash) {
    // The trash of a private data home, so the user's own trash is not touched.
    const TEnvironmentGuard dataHome("XDG_DATA_HOME", QFile::encodeName(Path(QStringLiteral("data"))));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("data"))));

    EXPECT_TRUE(DeleteToRecycleBin(Path(QStringLiteral("old.txt"))));
    EXPECT_FALSE(DeleteToRecycleBin(Path(QStringLiteral("absent.txt"))));
    EXPECT_FALSE(DeleteToRecycleBin(QString()));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("old.txt"))));
    EXPECT_EQ(ReadFile(QStringLiteral("data/Trash/files/old.txt")), "old");
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("data/Trash/info/old.txt.trashinfo"))));
}

} // namespace
