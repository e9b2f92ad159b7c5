/*
 * Feeds raw listing bytes to TListingParser::Parse and checks the entries and the count of refused
 * names that come back. A flag selects between the machine form, with its type= facts, and the
 * Unix or DOS style of line. One table holds single lines with the entry each should give, if any;
 * the other holds names that must be refused. Dot entries and the total line are dropped without
 * being counted as refused.
 */
#include <gtest/gtest.h>

#include "ftp/ListingParser.h"

namespace {

struct TLineCase {
    const char* Name;
    // Has no line ending; the test appends CR LF before parsing.
    QByteArray Line;
    bool Machine;
    const char* Entry; // empty: no entry
    int64_t Size;
    uint32_t Attr;
    QDateTime Date;
};

// Local time. It has to stand above LineCases, which copies it during initialisation in order of
// definition.
const QDateTime Noon(QDate(2023, 5, 6), QTime(12, 30));

// The Unix rows carry a year but no clock time, so midnight is expected. DOS dates put the month
// first on a 12-hour clock: 12:30AM becomes 0:30. Machine times are UTC, hence toLocalTime on the
// expected value. A folder row without a size expects 0.
const TLineCase LineCases[] = {
    {"UnixFile", "-rw-r--r--    1 ftp      ftp          1536 May 06  2023 report.txt", false, "report.txt",
     1536, TFileInfoNode::PlainFile, QDateTime(QDate(2023, 5, 6), QTime(0, 0))},
    {"UnixFileOverFourGiB", "-rw-r--r-- 1 0 0 5000000000 May 06 2023 big.iso", false, "big.iso", 5000000000LL,
     TFileInfoNode::PlainFile, QDateTime(QDate(2023, 5, 6), QTime(0, 0))},
    {"UnixFolder", "drwxr-xr-x 2 0 0 4096 May 06 2023 pub", false, "pub", 4096, TFileInfoNode::Folder,
     QDateTime(QDate(2023, 5, 6), QTime(0, 0))},
    {"UnixNameWithBlanks", "-rw-r--r-- 1 0 0 3 May 06 2023 my file.txt", false, "my file.txt", 3,
     TFileInfoNode::PlainFile, QDateTime(QDate(2023, 5, 6), QTime(0, 0))},
    {"UnixLinkLosesItsTarget", "lrwxrwxrwx 1 0 0 7 May 06 2023 latest -> v1.2", false, "latest", 7,
     TFileInfoNode::SymbolicLink, QDateTime(QDate(2023, 5, 6), QTime(0, 0))},
    {"UnixWithoutGroup", "-rw-r--r-- 1 ftp 9 May 06 2023 short.txt", false, "short.txt", 9,
     TFileInfoNode::PlainFile, QDateTime(QDate(2023, 5, 6), QTime(0, 0))},
    {"DosFolder", "05-06-23  12:30PM       <DIR>          Docs", false, "Docs", 0, TFileInfoNode::Folder,
     Noon},
    {"DosFile", "05-06-23  12:30AM              1234 a.txt", false, "a.txt", 1234, TFileInfoNode::PlainFile,
     QDateTime(QDate(2023, 5, 6), QTime(0, 30))},
    {"MachineFile", "type=file;size=42;modify=20230506123000; data.bin", true, "data.bin", 42,
     TFileInfoNode::PlainFile, QDateTime(QDate(2023, 5, 6), QTime(12, 30), Qt::UTC).toLocalTime()},
    {"MachineFolder", "type=dir;modify=20230506123000; src", true, "src", 0, TFileInfoNode::Folder,
     QDateTime(QDate(2023, 5, 6), QTime(12, 30), Qt::UTC).toLocalTime()},
    {"MachineCurrentFolderLeftOut", "type=cdir;modify=20230506123000; .", true, "", 0, 0, {}},
    {"MachineParentFolderLeftOut", "type=pdir;modify=20230506123000; ..", true, "", 0, 0, {}},
    {"UnixDotLeftOut", "drwxr-xr-x 2 0 0 4096 May 06 2023 .", false, "", 0, 0, {}},
    {"UnixDotDotLeftOut", "drwxr-xr-x 2 0 0 4096 May 06 2023 ..", false, "", 0, 0, {}},
    {"TotalLineIsNoEntry", "total 12", false, "", 0, 0, {}},
};

class ListingLine : public ::testing::TestWithParam<TLineCase> {};

TEST_P(ListingLine, GivesTheEntry) {
    const TLineCase& c = GetParam();
    const auto result = TListingParser::Parse(c.Line + "\r\n", c.Machine);
    EXPECT_EQ(result.Refused, 0);
    // Such a line must leave no entry and, by the check above, no refusal either. Returning here
    // keeps front() from being called on an empty list.
    if (QByteArray(c.Entry).isEmpty()) {
        EXPECT_TRUE(result.Entries.empty());
        return;
    }
    // ASSERT rather than EXPECT, because the next line needs an element to refer to.
    ASSERT_EQ(result.Entries.size(), 1u);
    const TFileInfoNode& entry = *result.Entries.front();
    EXPECT_EQ(entry.Name, QString::fromUtf8(c.Entry));
    EXPECT_EQ(entry.Size, c.Size);
    EXPECT_EQ(entry.Attr, c.Attr);
    // Holds for links too: SymbolicLink alone does not make an entry a folder.
    EXPECT_EQ(entry.IsFolder(), c.Attr == TFileInfoNode::Folder);
    EXPECT_EQ(entry.Date, c.Date);
    // Parsing leaves the ID at 0.
    EXPECT_EQ(entry.ID(), 0u);
}

// The row's Name becomes part of the test name, so it must be unique within the table and free of
// blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, ListingLine, ::testing::ValuesIn(LineCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct THostileCase {
    const char* Name;
    // Includes its own line ending. As a QByteArray it can hold a zero byte: MachineNul passes its
    // length explicitly, sizeof less the terminator, since a plain C string would end after the a.
    QByteArray Listing;
    bool Machine;
};

// Each names one file that would be saved outside its folder, or whose name breaks a command.
const THostileCase HostileCases[] = {
    {"ParentFolder", "-rw-r--r-- 1 0 0 1 May 06 2023 ../x\r\n", false},
    {"AbsolutePath", "-rw-r--r-- 1 0 0 1 May 06 2023 /etc/x\r\n", false},
    {"InnerFolder", "-rw-r--r-- 1 0 0 1 May 06 2023 sub/x\r\n", false},
    {"BackslashPath", "05-06-23  12:30PM    1 ..\\x\r\n", false},
    {"CarriageReturn", "-rw-r--r-- 1 0 0 1 May 06 2023 a\rDELE b\r\n", false},
    {"MachineParentFolder", "type=file;size=1; ../x\r\n", true},
    {"MachineNul", QByteArray("type=file;size=1; a\0b\r\n", sizeof("type=file;size=1; a\0b\r\n") - 1), true},
};

class HostileListing : public ::testing::TestWithParam<THostileCase> {};

TEST_P(HostileListing, NameIsRefused) {
    // A good line in the same form follows the bad one, showing that a refusal drops just that
    // line and parsing goes on. Two lines in therefore give one entry and Refused 1.
    const QByteArray fine =
        GetParam().Machine ? "type=file;size=1; fine\r\n" : "-rw-r--r-- 1 0 0 1 May 06 2023 fine\r\n";
    const auto result = TListingParser::Parse(GetParam().Listing + fine, GetParam().Machine);
    ASSERT_EQ(result.Entries.size(), 1u);
    EXPECT_EQ(result.Refused, 1);
    for (const auto& entry : result.Entries)
        EXPECT_EQ(entry->Name, QStringLiteral("fine"));
}

INSTANTIATE_TEST_SUITE_P(Table, HostileListing, ::testing::ValuesIn(HostileCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A folder holding nothing but these two reads as empty, not as one with refused names.
TEST(ListingParser, ListingOfOnlyDotsGivesNoEntries) {
    const auto result = TListingParser::Parse("drwxr-xr-x 2 0 0 4096 May 06 2023 .\r\n"
                                              "drwxr-xr-x 2 0 0 4096 May 06 2023 ..\r\n",
                                              false);
    EXPECT_TRUE(result.Entries.empty());
    EXPECT_EQ(result.Refused, 0);
}

} // namespace
