// Internet shortcut files: addresses written and read back unchanged, files of other programs
// read, other lines kept on saving, and refusals that leave the file as it was.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "shell/InternetShortcut.h"
#include "support/Printers.h"

namespace {

// Each test works in a temporary folder of its own, which is removed along with the fixture.
class InternetShortcutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    // Only builds the name; the file need not exist, which the tests for missing files use.
    [[nodiscard]] QString Path(const char* aName) const { return FDir.filePath(QString::fromLatin1(aName)); }
    // Opening for writing empties an existing file first. Text mode is left off so that line ends
    // reach the disk exactly as given.
    static void Write(const QString& aPath, const QByteArray& aBytes) {
        QFile file(aPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(aBytes), aBytes.size());
    }
    // A file that cannot be opened gives an empty array, the same as an empty file.
    [[nodiscard]] static QByteArray Contents(const QString& aPath) {
        QFile file(aPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir FDir;
};

TEST_F(InternetShortcutTest, AddressesComeBackAsTheyWereSaved) {
    const char16_t* const addresses[] = {
        u"http://a.example/",
        u"https://a.example/p?x=1;y=2,3&z=a=b#frag", // characters other INI readers split or escape
        u"https://a.example/%20encoded%2Fpath",
        u"https://b\u00FCcher.example/\u00E9t\u00E9",
        u"file:///home/u/a b.html",
    };
    for (const char16_t* address : addresses) {
        const QString url = QString::fromUtf16(address);
        SCOPED_TRACE(url.toStdString());
        // All addresses share one file, so the first save creates it and the later ones must
        // replace the address already there.
        const QString path = Path("round.url");
        ASSERT_TRUE(TInternetShortcut::Save(path, url));
        QString read;
        ASSERT_TRUE(TInternetShortcut::Read(path, read));
        EXPECT_EQ(read, url);
    }
}

struct TReadRow {
    const char* Name;
    QByteArray File;
    bool Found;
    // What the output must hold after reading, which is empty where no address is found.
    const char16_t* URL;
};

// Section and key names match in any case, blanks around the value are dropped, and a leading byte
// order mark is skipped. The key counts only inside its own section, which ends at the next
// header, and an empty value is the same as none.
TEST_F(InternetShortcutTest, ReadsTheFilesOtherProgramsWrite) {
    const TReadRow rows[] = {
        {.Name = "Windows",
         .File =
             "[DEFAULT]\r\nBASEURL=http://base.example/\r\n[InternetShortcut]\r\nURL=http://a.example/\r\n"
             "IconIndex=0\r\n",
         .Found = true,
         .URL = u"http://a.example/"},
        {.Name = "LowerCaseNamesAndSpaces",
         .File = "[internetshortcut]\nurl = http://a.example/x \n",
         .Found = true,
         .URL = u"http://a.example/x"},
        {.Name = "ByteOrderMark",
         .File = "\xEF\xBB\xBF[InternetShortcut]\nURL=http://a.example/\n",
         .Found = true,
         .URL = u"http://a.example/"},
        {.Name = "OnlyInAnotherSection",
         .File = "[DEFAULT]\nURL=http://a.example/\n",
         .Found = false,
         .URL = u""},
        {.Name = "AfterTheSectionEnded",
         .File = "[InternetShortcut]\nIconIndex=0\n[Other]\nURL=http://a.example/\n",
         .Found = false,
         .URL = u""},
        {.Name = "EmptyValue", .File = "[InternetShortcut]\nURL=\n", .Found = false, .URL = u""},
        {.Name = "NotAnIniFile", .File = "http://a.example/\n", .Found = false, .URL = u""},
    };
    for (const TReadRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString path = Path("read.url");
        Write(path, row.File);
        // The old text shows that a failed read clears the output and does not leave it as it was.
        QString url = QStringLiteral("left over");
        EXPECT_EQ(TInternetShortcut::Read(path, url), row.Found);
        EXPECT_EQ(url, QString::fromUtf16(row.URL));
    }
}

TEST_F(InternetShortcutTest, MissingOrUnnamedFileReadsNothing) {
    // In turn: no name at all, a file that does not exist, and a folder, which cannot be read as a
    // file.
    for (const QString& name : {QString(), Path("missing.url"), FDir.path()}) {
        SCOPED_TRACE(name.toStdString());
        QString url = QStringLiteral("left over");
        EXPECT_FALSE(TInternetShortcut::Read(name, url));
        EXPECT_TRUE(url.isEmpty());
    }
}

// The file has near matches on purpose: BASEURL ends in the same letters, and another section has
// a URL key too. Neither may change.
TEST_F(InternetShortcutTest, SavingReplacesOnlyTheAddress) {
    const QString path = Path("kept.url");
    Write(path,
          "[DEFAULT]\r\nBASEURL=http://old.example/\r\n[InternetShortcut]\r\nURL=http://old.example/\r\n"
          "IconIndex=1\r\n[Extra]\r\nURL=http://other.example/\r\n");
    ASSERT_TRUE(TInternetShortcut::Save(path, QStringLiteral("http://new.example/")));
    // The whole file is compared byte by byte, so the order of lines and their \r\n ends must be
    // kept as well.
    EXPECT_EQ(Contents(path), QByteArray("[DEFAULT]\r\nBASEURL=http://old.example/\r\n[InternetShortcut]\r\n"
                                         "URL=http://new.example/\r\nIconIndex=1\r\n[Extra]\r\n"
                                         "URL=http://other.example/\r\n"));
}

// The old content must stay in front, and the address must be readable afterwards. How the added
// lines are laid out is left open.
TEST_F(InternetShortcutTest, SavingAddsTheSectionWhereItIsMissing) {
    const QString path = Path("added.url");
    Write(path, "[DEFAULT]\r\nBASEURL=http://old.example/\r\n");
    ASSERT_TRUE(TInternetShortcut::Save(path, QStringLiteral("http://new.example/")));
    QString url;
    ASSERT_TRUE(TInternetShortcut::Read(path, url));
    EXPECT_EQ(url, QStringLiteral("http://new.example/"));
    EXPECT_TRUE(Contents(path).startsWith("[DEFAULT]\r\nBASEURL=http://old.example/\r\n"));
}

// A line break inside an address would end its line and turn the rest into entries of their own,
// such as a second section or an IconFile key. Such an address is therefore refused whole and not
// cut short.
TEST_F(InternetShortcutTest, RefusedSavesLeaveTheFileAsItWas) {
    const QByteArray before = "[InternetShortcut]\r\nURL=http://old.example/\r\n";
    const struct {
        const char* Name;
        QString FileName;
        QString URL;
    } rows[] = {
        {.Name = "EmptyAddress", .FileName = Path("refused.url"), .URL = QString()},
        {.Name = "BlankAddress", .FileName = Path("refused.url"), .URL = QStringLiteral("  ")},
        {.Name = "LineBreak",
         .FileName = Path("refused.url"),
         .URL = QStringLiteral("http://a.example/\r\n[InternetShortcut]\r\nURL=http://evil.example/")},
        {.Name = "Newline",
         .FileName = Path("refused.url"),
         .URL = QStringLiteral("http://a.example/\nIconFile=x")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // Written anew for each row, so one row's result cannot hide another's.
        Write(row.FileName, before);
        EXPECT_FALSE(TInternetShortcut::Save(row.FileName, row.URL));
        // A false result is not enough: the bytes must match too, which rules out a file emptied
        // before the address was checked.
        EXPECT_EQ(Contents(row.FileName), before);
    }
    // A missing file name is refused even though the address itself is fine.
    EXPECT_FALSE(TInternetShortcut::Save(QString(), QStringLiteral("http://a.example/")));
}

TEST_F(InternetShortcutTest, SavingIntoAMissingFolderFails) {
    // Saving does not create folders on the way to the file, and the failure is reported through
    // the result.
    EXPECT_FALSE(TInternetShortcut::Save(Path("no/such/folder/a.url"), QStringLiteral("http://a.example/")));
}

} // namespace
