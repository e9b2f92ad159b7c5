// The first tabs of a start, from the command line or the settings' start-up task, and the tabs a
// later start hands over.
#include "shell/BrowserTabHeader.h"

#include <string>
#include <vector>

#include <QDir>

#include <gtest/gtest.h>

#include "TabSetFixture.h"
#include "storage/settings/TabInfoList.h"
#include "support/Printers.h"
#include "support/TestPath.h"

namespace {

QString Sample(const char* aName) {
    return QDir(TestPath(SHELL_SAMPLES_DIR)).filePath(QString::fromLatin1(aName));
}

struct TSavedTab {
    int32_t Type = 0;
    int32_t Index = 0;
    const char* URI = "";
};

struct TFirstTabsCase {
    const char* Name;
    QStringList Parameters;
    int32_t StartupTask = 0;
    QStringList StartupPages;
    std::vector<TSavedTab> Saved;
    std::vector<int32_t> Types;
    std::vector<int32_t> Tasks;
    int32_t PendingParameters = 0; // left for the new page to read
};

void PrintTo(const TFirstTabsCase& aCase, std::ostream* aOut) {
    *aOut << aCase.Name;
}

const QStringList TwoPages {QStringLiteral("https://one.example/"), QStringLiteral("https://two.example/")};

std::vector<TFirstTabsCase> FirstStartCases() {
    return {
        {.Name = "NoParameterAndNoTaskOpensTheChooser", .Types = {17}, .Tasks = {0}},
        {.Name = "NoParameterReopensTheSavedTabsInOrderButTheTextAndChooserTabs",
         .StartupTask = 1,
         .Saved = {{24, 0, "https://a.example/"},
                   {17, 1, ""},
                   {3, 2, "nntp://news.example/g"},
                   {21, 3, ""},
                   {7, 4, "telnet://h.example"}},
         .Types = {24, 3, 7},
         .Tasks = {1, 1, 1}},
        {.Name = "NoSavedTabsOpensTheChooser", .StartupTask = 1, .Types = {17}, .Tasks = {0}},
        {.Name = "StartupPagesOpenAsWebTabs",
         .StartupTask = 2,
         .StartupPages = TwoPages,
         .Types = {24, 24},
         .Tasks = {1, 1}},
        {.Name = "WebSwitchWithStartupPagesOpensNoFurtherWebTab",
         .Parameters = {QStringLiteral("-w")},
         .StartupTask = 2,
         .StartupPages = TwoPages,
         .Types = {24, 24},
         .Tasks = {1, 1}},
        {.Name = "MailSwitchWithStartupPagesAddsAMailTab",
         .Parameters = {QStringLiteral("-e")},
         .StartupTask = 2,
         .StartupPages = TwoPages,
         .Types = {24, 24, 2},
         .Tasks = {1, 1, 0}},
        {.Name = "UnknownSwitchFallsBackToTheChooser",
         .Parameters = {QStringLiteral("-x")},
         .Types = {17},
         .Tasks = {0}},
        {.Name = "AnAddressOpensItsTabWhichReadsItAndNoStartupTaskApplies",
         .Parameters = {QStringLiteral("https://a.example/")},
         .StartupTask = 1,
         .Saved = {{3, 0, "nntp://news.example/g"}},
         .Types = {24},
         .Tasks = {2},
         .PendingParameters = 1},
        {.Name = "APDFFileOpensOnChromium",
         .Parameters = {Sample("report.pdf")},
         .Types = {24},
         .Tasks = {2},
         .PendingParameters = 1},
        {.Name = "AnMP3FileOpensTheMediaPlayer",
         .Parameters = {Sample("song.mp3")},
         .Types = {15},
         .Tasks = {2},
         .PendingParameters = 1},
        // The algorithm's answer for an unknown extension: the chooser, reading the parameters,
        // and no start-up task.
        {.Name = "AnUnknownExtensionOpensTheChooserWithTheParameters",
         .Parameters = {Sample("data.zzqx")},
         .StartupTask = 2,
         .StartupPages = TwoPages,
         .Types = {17},
         .Tasks = {2},
         .PendingParameters = 1},
        {.Name = "ADataAddressNeverOpensAPage",
         .Parameters = {QStringLiteral("data:text/html,<b>x</b>")},
         .Types = {17},
         .Tasks = {2},
         .PendingParameters = 1},
        {.Name = "MailSwitchAndAMessageFileOpenTheMessageViewer",
         .Parameters = {QStringLiteral("-e"), Sample("letter.eml")},
         .Types = {11},
         .Tasks = {2},
         .PendingParameters = 2},
        {.Name = "MailSwitchAndAMailtoAddressOpenTheEditor",
         .Parameters = {QStringLiteral("-e"), QStringLiteral("mailto:a@example.org")},
         .Types = {10},
         .Tasks = {2},
         .PendingParameters = 2},
        {.Name = "ChatSwitchAndAnAddressOpenAChatTab",
         .Parameters = {QStringLiteral("/c"), QStringLiteral("irc://irc.example.org/")},
         .Types = {8},
         .Tasks = {2},
         .PendingParameters = 2},
        {.Name = "TwoAddressesAndAFileOpenATabEach",
         .Parameters = {QStringLiteral("https://a.example/"), QStringLiteral("nntp://news.example/g"),
                        Sample("song.mp3")},
         .Types = {24, 3, 15},
         .Tasks = {1, 1, 1}},
        {.Name = "ADataAddressAmongOthersIsLeftOut",
         .Parameters = {QStringLiteral("data:text/html,x"), QStringLiteral("https://a.example/")},
         .Types = {24},
         .Tasks = {1}},
    };
}

class FirstStartTest : public TabSetTest, public ::testing::WithParamInterface<TFirstTabsCase> {};

TEST_P(FirstStartTest, OpensTheRightFirstTabs) {
    const TFirstTabsCase& row = GetParam();
    SetSetting(u"BrowserStartupTask", row.StartupTask);
    SetSetting(u"DefaultWebBrowserEngine", 2);
    ASSERT_TRUE(Hub()->CopyStartupPagesFromList(row.StartupPages));
    TTabInfoList saved;
    for (const TSavedTab& tab : row.Saved)
        ASSERT_TRUE(saved.AddItem(-1, tab.Type, tab.Index, QString::fromLatin1(tab.URI), 0x1FFFFFFF));
    ASSERT_TRUE(Hub()->CopyTabInfoFromList(&saved));
    Header->CopyParameters(row.Parameters);

    Header->AddInitialPage();

    EXPECT_EQ(TabTypes(), row.Types);
    std::vector<int32_t> tasks;
    for (const TBrowserTabPage* page : Tabs())
        tasks.push_back(page->DefaultTask());
    EXPECT_EQ(tasks, row.Tasks);
    EXPECT_EQ(Header->ParameterCount(), row.PendingParameters);
    EXPECT_TRUE(Body->Initialized()) << "the add button works from now on";
    if (!row.Saved.empty() && row.Parameters.isEmpty()) {
        EXPECT_EQ(Hub()->TabInfoCount(), 0) << "reopened tabs are dropped from the saved ones";
    }
}

INSTANTIATE_TEST_SUITE_P(Decisions, FirstStartTest, ::testing::ValuesIn(FirstStartCases()),
                         [](const ::testing::TestParamInfo<TFirstTabsCase>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

class ReopenSavedTabsTest : public TabSetTest {};

TEST_F(ReopenSavedTabsTest, ReopenedTabsLoadTheirAddressesAndKeepTheirColour) {
    SetSetting(u"BrowserStartupTask", 1);
    TTabInfoList saved;
    ASSERT_TRUE(saved.AddItem(-1, 16, 1, QStringLiteral("ftp://user@ftp.example/pub/"), 0x0000FF));
    ASSERT_TRUE(saved.AddItem(-1, 5, 0, QStringLiteral(""), 0x1FFFFFFF));
    ASSERT_TRUE(Hub()->CopyTabInfoFromList(&saved));
    Header->AddInitialPage();
    ASSERT_EQ(TabTypes(), (std::vector<int32_t> {5, 16}));
    EXPECT_TRUE(FakeOf(Tabs()[0])->Opened.isEmpty()) << "a WHOIS tab opens empty";
    EXPECT_EQ(FakeOf(Tabs()[1])->Opened, QStringList {QStringLiteral("ftp://user@ftp.example/pub/")});
    EXPECT_EQ(Header->GetTabColor(Tabs()[1]->PageIndex()), 0x0000FF);
    // They open behind; with no loader tab to give way to them, the first comes to the front.
    ASSERT_TRUE(SpinUntil([&] { return Header->SelectedPageID() == Tabs()[0]->PageID(); }));
    EXPECT_TRUE(Tabs()[0]->isVisible());
}

struct THandOverCase {
    const char* Name;
    QString Text;
    std::vector<int32_t> NewTypes;
    std::vector<int32_t> NewTasks;
};

void PrintTo(const THandOverCase& aCase, std::ostream* aOut) {
    *aOut << aCase.Name;
}

std::vector<THandOverCase> HandOverCases() {
    return {
        {"AnAddressOpensItsTab", QStringLiteral("https://a.example/"), {24}, {2}},
        {"MailSwitchAndAMessageFileOpenAMailTab", QStringLiteral("-e\r") + Sample("letter.eml"), {2}, {2}},
        {"MailSwitchAndAMailtoAddressOpenTheEditor", QStringLiteral("-e\rmailto:a@example.org"), {10}, {2}},
        {"AWebSwitchAloneOpensTheDefault", QStringLiteral("-w"), {24}, {0}},
        {"AnUnknownSwitchOpensNothing", QStringLiteral("-x"), {}, {}},
        {"AnUnknownFileOpensNothing", Sample("data.zzqx"), {}, {}},
        {"ADataAddressOpensNothing", QStringLiteral("data:text/html,<script>x</script>"), {}, {}},
        {"TwoAddressesOpenATabEach",
         QStringLiteral("https://a.example/\r\nnntp://news.example/g"),
         {24, 3},
         {1, 1}},
    };
}

class HandOverTest : public TabSetTest, public ::testing::WithParamInterface<THandOverCase> {};

TEST_P(HandOverTest, OpensTheHandedOverTabsBesideTheOthers) {
    const THandOverCase& row = GetParam();
    Header->AddInitialPage();
    ASSERT_EQ(TabTypes(), (std::vector<int32_t> {17}));
    Header->AddParametersAndPage(row.Text);
    std::vector<int32_t> types = TabTypes();
    std::vector<int32_t> tasks;
    for (const TBrowserTabPage* page : Tabs())
        tasks.push_back(page->DefaultTask());
    types.erase(types.begin());
    tasks.erase(tasks.begin());
    EXPECT_EQ(types, row.NewTypes);
    EXPECT_EQ(tasks, row.NewTasks);
}

INSTANTIATE_TEST_SUITE_P(Decisions, HandOverTest, ::testing::ValuesIn(HandOverCases()),
                         [](const ::testing::TestParamInfo<THandOverCase>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

} // namespace
