#pragma once

#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

// The largest pages of the Python library reference (Debian's python3-doc) with their linked sheets
// put in STYLE elements, so that an engine reads the whole page and its style without loading
// anything. An empty text when the package is missing.
namespace PythonDocPages {

inline constexpr const char* Folder = "/usr/share/doc/python3/html/library/";

inline const std::vector<std::string>& Names() {
    static const std::vector<std::string> names {"os.html", "stdtypes.html"};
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
    const std::string text = ReadFile(Folder + aName);
    static const std::regex link(R"re(<link rel="stylesheet" type="text/css" href="([^"?]+)[^"]*" />)re");
    std::string result;
    std::sregex_iterator it(text.begin(), text.end(), link);
    std::size_t done = 0;
    for (; it != std::sregex_iterator(); ++it) {
        const std::string path = Folder + (*it)[1].str();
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
