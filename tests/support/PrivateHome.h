#pragma once

#include <string>

// Points HOME and the XDG folders of this test process (and of every process it starts) at a new
// private folder for the object's lifetime, so that no test reads or changes the real user's
// settings, data or locks. Create it at the start of main(), before any Qt object exists.
class TPrivateHome {
public:
    TPrivateHome();
    ~TPrivateHome();
    TPrivateHome(const TPrivateHome&) = delete;
    TPrivateHome& operator=(const TPrivateHome&) = delete;

private:
    std::string FFolder;
};
