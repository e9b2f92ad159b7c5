#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "broker/fetch/FTPListing.h"
#include "support/Printers.h"

namespace {

struct TExpected {
    const char* Name;
    bool Folder;
    int64_t Size;
};

struct TListingCase {
    const char* Name;
    QByteArray Listing;
    std::vector<TExpected> Entries;
};

const TListingCase ListingCases[] = {
    // Unix "ls -l": a time for recent entries, the year for older ones.
    {"UnixFileWithATime",
     "-rw-r--r--   1 ftp ftp   1234 Jan 02 03:04 readme.txt\r\n",
     {{"readme.txt", false, 1234}}},
    {"UnixFolderWithAYear", "drwxr-xr-x 2 0 0 4096 Mar 15  2019 old\r\n", {{"old", true, 4096}}},
    {"UnixDayOfOneDigit", "-rw-r--r-- 1 owner group 5 Jan  2 03:04 a.txt\r\n", {{"a.txt", false, 5}}},
    {"UnixNameWithSpaces",
     "-rw-r--r-- 1 owner group 5 Jan 02 03:04 my file 2.txt\r\n",
     {{"my file 2.txt", false, 5}}},
    {"UnixNameBetweenSpaces",
     "-rw-r--r-- 1 owner group 5 Jan 02 03:04  padded  \r\n",
     {{" padded  ", false, 5}}},
    {"UnixLinkNamesItselfNotItsTarget",
     "lrwxrwxrwx 1 0 0 11 Jan 02 03:04 latest -> releases/2\r\n",
     {{"latest", false, 11}}},
    {"UnixArrowInAFileName", "-rw-r--r-- 1 0 0 5 Jan 02 03:04 a -> b\r\n", {{"a -> b", false, 5}}},
    {"UnixAccessListMark",
     "drwxr-xr-x+ 3 owner group 4096 Jan 02 03:04 shared\r\n",
     {{"shared", true, 4096}}},
    {"UnixNameInUTF8",
     "-rw-r--r-- 1 0 0 5 Jan 02 03:04 Gr\xc3\xbc\xc3\x9f"
     "e.txt\r\n",
     {{"Grüße.txt", false, 5}}},
    {"LinesEndingInLineFeedsOnly",
     "-rw-r--r-- 1 0 0 1 Jan 02 03:04 a\n-rw-r--r-- 1 0 0 2 Jan 02 03:04 b\n",
     {{"a", false, 1}, {"b", false, 2}}},
    {"TotalAndDotsLeftOut",
     "total 8\r\ndrwxr-xr-x 2 0 0 4096 Jan 02 03:04 .\r\ndrwxr-xr-x 9 0 0 4096 Jan 02 03:04 ..\r\n"
     "-rw-r--r-- 1 0 0 3 Jan 02 03:04 ...\r\n",
     {{"...", false, 3}}},
    // The DOS form of IIS and others.
    {"DOSFile",
     "01-02-24  03:04PM                 1234 report 2024.txt\r\n",
     {{"report 2024.txt", false, 1234}}},
    {"DOSFolder", "01-02-24  03:04AM       <DIR>          My Folder\r\n", {{"My Folder", true, -1}}},
    {"DOSFourDigitYearAnd24Hours", "01-02-2024  15:04                    5 a.txt\r\n", {{"a.txt", false, 5}}},
    {"DOSDotsLeftOut",
     "01-02-24  03:04PM       <DIR>          .\r\n01-02-24  03:04PM       <DIR>          ..\r\n",
     {}},
    // Lines of no known form.
    {"UnknownForm", "type=file;size=5; readme.txt\r\nreadme.txt\r\n\r\n", {}},
};

class FTPListingTable : public ::testing::TestWithParam<TListingCase> {};

TEST_P(FTPListingTable, EntriesAreReadFromTheLines) {
    const TListingCase& c = GetParam();
    const std::vector<TFolderListingPage::TEntry> entries = TFTPListing::Parse(c.Listing);
    ASSERT_EQ(entries.size(), c.Entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].Name, QString::fromUtf8(c.Entries[i].Name)) << i;
        EXPECT_EQ(entries[i].Folder, c.Entries[i].Folder) << i;
        EXPECT_EQ(entries[i].Size, c.Entries[i].Size) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FTPListingTable, ::testing::ValuesIn(ListingCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
