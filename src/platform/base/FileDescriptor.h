#pragma once

#include <unistd.h>

namespace plat {

// Owns a POSIX file descriptor and closes it when it goes out of scope; a negative one (a failed
// open) is held as "none".
class TFileDescriptor {
public:
    explicit TFileDescriptor(int aFd) : FFd(aFd) {}
    ~TFileDescriptor() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    [[nodiscard]] int Get() const { return FFd; }

private:
    int FFd {-1};
};

} // namespace plat
