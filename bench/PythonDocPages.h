#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

// The five largest pages of the Python manual (Debian's python3-doc), named by their path under its
// folder, with their linked sheets put in STYLE elements, so that an engine reads the whole page and
// its style without loading anything. No pages when the package is missing.
namespace PythonDocPages {

inline constexpr const char* Folder = "/usr/share/doc/python3/html/";
inline constexpr std::size_t PageCount = 5;

// Largest first, found once: the manual of another Python version has other largest pages.
inline const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::pair<std::uintmax_t, std::string>> pages;
        std::error_code error;
        for (std::filesystem::recursive_directory_iterator it(Folder, error), end; !error && it != end;
             it.increment(error))
            if (it->is_regular_file(error) && it->path().extension() == ".html")
                pages.emplace_back(it->file_size(error),
                                   std::filesystem::relative(it->path(), Folder, error).string());
        std::sort(pages.begin(), pages.end(), [](const auto& aLeft, const auto& aRight) {
            return aLeft.first != aRight.first ? aLeft.first > aRight.first : aLeft.second < aRight.second;
        });
        std::vector<std::string> result;
        for (std::size_t i = 0; i < pages.size() && i < PageCount; ++i)
            result.push_back(pages[i].second);
        return result;
    }();
    return names;
}

inline std::string ReadFile(const std::string& aPath) {
    std::ifstream in(aPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A sheet with its @import rules replaced by the sheets they name, a few levels deep.
inline std::string ExpandImports(const std::string& aFolder, const std::string& aSheet, int aDepth) {
    static const std::regex import(R"re(@import\s+url\(\s*["']?([^"')]+)["']?\s*\)\s*;)re");
    std::string result;
    std::sregex_iterator it(aSheet.begin(), aSheet.end(), import);
    std::size_t done = 0;
    for (; it != std::sregex_iterator(); ++it) {
        result += aSheet.substr(done, std::size_t(it->position()) - done);
        if (aDepth > 0)
            result += ExpandImports(aFolder, ReadFile(aFolder + (*it)[1].str()), aDepth - 1);
        done = std::size_t(it->position() + it->length());
    }
    return result + aSheet.substr(done);
}

inline std::string PageWithSheets(const std::string& aName) {
    const std::string pagePath = Folder + aName;
    const std::string pageFolder = pagePath.substr(0, pagePath.rfind('/') + 1);
    const std::string text = ReadFile(pagePath);
    static const std::regex link(R"re(<link rel="stylesheet" type="text/css" href="([^"?]+)[^"]*" />)re");
    std::string result;
    std::sregex_iterator it(text.begin(), text.end(), link);
    std::size_t done = 0;
    for (; it != std::sregex_iterator(); ++it) {
        const std::string path = pageFolder + (*it)[1].str();
        const std::string sheetFolder = path.substr(0, path.rfind('/') + 1);
        result += text.substr(done, std::size_t(it->position()) - done);
        result += "<style>" + ExpandImports(sheetFolder, ReadFile(path), 4) + "</style>";
        done = std::size_t(it->position() + it->length());
    }
    return result + text.substr(done);
}

// Read once per name.
inline const std::string& Page(const std::string& aName) {
    static std::map<std::string, std::string> pages;
    auto found = pages.find(aName);
    if (found == pages.end())
        found = pages.emplace(aName, PageWithSheets(aName)).first;
    return found->second;
}

} // namespace PythonDocPages
