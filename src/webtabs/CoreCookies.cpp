/*
 * Keeps the registered cookie object in one atomic pointer, which is borrowed and null until set.
 */
#include "webtabs/CoreCookies.h"

#include <atomic>

namespace {

std::atomic<TCoreCookies*> ProgramCookiesObj {nullptr};

} // namespace

void TCoreCookies::SetProgramCookies(TCoreCookies* aCookies) {
    ProgramCookiesObj = aCookies;
}

TCoreCookies* TCoreCookies::ProgramCookies() {
    return ProgramCookiesObj.load();
}
