#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ParserFixture.h"
#include "support/TestPath.h"

namespace {

std::vector<std::filesystem::path> HtmlFilesUnder(const std::filesystem::path& aFolder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(aFolder, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (error)
            break;
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file(error) && (extension == ".html" || extension == ".htm"))
            files.push_back(it->path());
    }
    // In one order for every test that takes its part of them.
    std::sort(files.begin(), files.end());
    return files;
}

// The installed documentation is some hundred megabytes of HTML: its pages are parted among
// several tests, so that none of them comes near the time limit on a loaded machine.
constexpr int DocumentationParts = 8;

class RealPagesTest : public ParserFixture {
protected:
    // Each of aFiles gives a complete document: an HTML element with a HEAD and a BODY or FRAMESET.
    void ExpectCompleteDocuments(const std::vector<std::filesystem::path>& aFiles) {
        for (const auto& file : aFiles) {
            SCOPED_TRACE(file.string());
            std::ifstream in(file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            bool completed = false;
            TDocumentProcessor& document =
                Parse(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())), &completed);
            EXPECT_TRUE(completed);
            ASSERT_NE(document.HTMLNode(), nullptr);
            EXPECT_EQ(document.HTMLNode()->parentNode(), &document);
            EXPECT_NE(document.HEADNode(), nullptr);
            EXPECT_TRUE(document.BODYNode() != nullptr || document.FRAMESETNode() != nullptr);
        }
    }
};

class RealDocumentationPagesTest : public RealPagesTest, public ::testing::WithParamInterface<int> {};

// The tricky inputs of the fuzz corpus give a complete document.
TEST_F(RealPagesTest, EveryPageGivesACompleteDocument) {
    const std::vector<std::filesystem::path> files =
        HtmlFilesUnder(TestPath(PARSER_CORPUS_DIR).toStdString());
    ASSERT_GE(files.size(), 40u);
    ExpectCompleteDocuments(files);
}

// Every page of the installed documentation gives a complete document; this test takes every
// DocumentationParts-th page from its own start.
TEST_P(RealDocumentationPagesTest, EveryPageGivesACompleteDocument) {
    const std::vector<std::filesystem::path> all = HtmlFilesUnder("/usr/share/doc");
    std::vector<std::filesystem::path> files;
    for (size_t index = static_cast<size_t>(GetParam()); index < all.size(); index += DocumentationParts)
        files.push_back(all[index]);
    ExpectCompleteDocuments(files);
}

INSTANTIATE_TEST_SUITE_P(Parts, RealDocumentationPagesTest, ::testing::Range(0, DocumentationParts));

} // namespace
