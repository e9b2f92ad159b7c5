/*
 * Feeds JSON texts to ReadFirefoxBookmarks and compares the nodes it returns, or its refusal, with
 * what each case expects. A table covers one rich backup and several small or broken files, and a
 * separate test builds nesting too deep to be read whole.
 */
#include <gtest/gtest.h>

#include "BookmarkFileTestText.h"
#include "bookmarks/FirefoxBookmarkFile.h"

namespace {

const QString Imported = QStringLiteral("Imported JSON bookmarks");
const std::string Root = std::string("1 -1 0 F Imported JSON bookmarks||0");

struct TJSONCase {
    const char* Name;
    const char* File;
    // Empty: the file is refused.
    TLines Expected;
};

class FirefoxReadTest : public testing::TestWithParam<TJSONCase> {};

TEST_P(FirefoxReadTest, GivesExactIdsParentsAndPositions) {
    const TJSONCase& test = GetParam();
    const std::optional<TBookmarkFileNodes> nodes = ReadFirefoxBookmarks(QByteArray(test.File), Imported);
    // A refused file gives no value, which differs from a readable file without bookmarks: that
    // one still gives the root.
    if (test.Expected.empty()) {
        EXPECT_FALSE(nodes.has_value());
        return;
    }
    ASSERT_TRUE(nodes.has_value());
    EXPECT_EQ(NodeLines(*nodes), test.Expected);
}

// In Backup, the separator, the place: and javascript: entries and the one without an address are
// dropped and use up no position, so Nested follows at 2. The untitled folder goes together with
// its content, while an untitled bookmark takes its address as title. Dates are microseconds cut
// to whole seconds, 1600000000999999 giving 1600000000, and the negative one becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Files, FirefoxReadTest,
    testing::Values(
        TJSONCase{"Backup",
                  R"j({"guid":"root________","title":"","type":"text/x-moz-place-container","root":"placesRoot",
                   "children":[
                    {"title":"menu","typeCode":2,"dateAdded":1500000000123456,"children":[
                      {"title":"Site","typeCode":1,"uri":"https://site.example/","dateAdded":1600000000999999},
                      {"type":"text/x-moz-place-separator","typeCode":3},
                      {"title":"","type":"TEXT/X-MOZ-PLACE","uri":"http://untitled.example/"},
                      {"title":"Smart","typeCode":1,"uri":"place:sort=8&maxResults=10"},
                      {"title":"Script","typeCode":1,"uri":"javascript:alert(1)"},
                      {"title":"No address","typeCode":1},
                      {"title":"Nested","type":"text/x-moz-place-container"}]
},
                    {"title":"","typeCode":2,"children":[{"title":"Lost","typeCode":1,"uri":"http://lost.example/"}]},
                    "not an object", 7,
                    {"title":"toolbar","typeCode":"2","type":"text/x-moz-place-container","children":[
                      {"title":"IRC","typeCode":1,"uri":"ircs://irc.example/#c","dateAdded":-5}]}]
})j",
                  {
    Root, "2 1 0 F menu||1500000000", "3 2 0 B Site|https://site.example/|1600000000",
        "4 2 1 B http://untitled.example/|http://untitled.example/|0", "5 2 2 F Nested||0",
        "6 1 1 F toolbar||0", "7 6 0 B IRC|ircs://irc.example/#c|0"
}
},
        TJSONCase{"EmptyChildren", R"j({"children":[]})j", {Root}},
        TJSONCase{"NoChildren", R"j({"title":"x"})j", {}},
        TJSONCase{"ChildrenNotAnArray", R"j({"children":{}})j", {}},
        TJSONCase{"NotAnObject", R"j([{"children":[]}])j", {}},
        TJSONCase{"Malformed", R"j({"children":[)j", {}}),
    [](const auto& aInfo) {
    return std::string(aInfo.param.Name); });

// Folders beyond the limit are cut off, but the file is still accepted with what lies above them.
TEST(FirefoxReadLimitsTest, DeepNestingStopsAtTheDepthLimit) {
    QByteArray deep = R"j({"children":[)j";
    for (int i = 0; i < 500; ++i)
        deep += R"j({"title":"d","typeCode":2,"children":[)j";
    deep += R"j({"title":"deep","typeCode":1,"uri":"http://deep.example/"})j";
    for (int i = 0; i < 500; ++i)
        deep += "]}";
    // Closes the outermost object, after the loop has closed the 500 folders, so the text is
    // well-formed and only its depth is unusual.
    deep += "]}";
    const std::optional<TBookmarkFileNodes> nodes = ReadFirefoxBookmarks(deep, Imported);
    ASSERT_TRUE(nodes.has_value());
    // The root plus one folder for each permitted level. The last node is a folder because the
    // bookmark inside the innermost one is never reached.
    ASSERT_EQ(nodes->size(), 1u + MaxBookmarkFolderDepth);
    EXPECT_TRUE(nodes->back().IsFolder);
}

} // namespace
