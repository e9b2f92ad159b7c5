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
    return files;
}

using RealPagesTest = ParserFixture;

// The tricky inputs of the fuzz corpus and every page of the installed documentation give a
// complete document: an HTML element with a HEAD and a BODY or FRAMESET.
TEST_F(RealPagesTest, EveryPageGivesACompleteDocument) {
    std::vector<std::filesystem::path> files = HtmlFilesUnder(TestPath(PARSER_CORPUS_DIR).toStdString());
    ASSERT_GE(files.size(), 40u);
    const std::vector<std::filesystem::path> documentation = HtmlFilesUnder("/usr/share/doc");
    files.insert(files.end(), documentation.begin(), documentation.end());
    for (const auto& file : files) {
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

} // namespace
