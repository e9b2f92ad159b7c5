/*
 * Creates a uniquely named folder, points HOME and the XDG variables at it and its subfolders, and
 * deletes the whole tree on destruction. If the folder cannot be made, the process exits with
 * status 2 before a test can touch the real home.
 */
#include "support/PrivateHome.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

namespace {

std::string MakePrivateFolder(const std::string& aParent, const char* aName) {
    const std::string path = aParent + "/" + aName;
    ::mkdir(path.c_str(), 0700);
    return path;
}

} // namespace

TPrivateHome::TPrivateHome() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp replaces the X characters in place, so FFolder then
    // holds the real path.
    FFolder = std::string(tmp && *tmp ? tmp : "/tmp") + "/corvalune-test-XXXXXX";
    if (::mkdtemp(FFolder.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    ::setenv("HOME", FFolder.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", MakePrivateFolder(FFolder, "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", MakePrivateFolder(FFolder, "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", MakePrivateFolder(FFolder, "cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", MakePrivateFolder(FFolder, "runtime").c_str(), 1);
}

TPrivateHome::~TPrivateHome() {
    // remove_all removes links themselves, never what they point at.
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
}
