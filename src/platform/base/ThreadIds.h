#pragma once

#include "platform/base/WinTypes.h"

// Thread ids of our own: 32-bit, never 0 and never reused, so a message posted to a thread that
// has ended cannot reach a later thread that happens to get the same system id.
namespace plat {

DWORD GetCurrentThreadId();

// For the thread class: an id is handed out when a thread object is created (so a suspended thread
// already has one), and the new thread takes it over as soon as it runs.
DWORD AllocateThreadId();
void AdoptThreadId(DWORD aThreadId);

} // namespace plat
