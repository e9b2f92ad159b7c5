#pragma once

#include "platform/base/WinTypes.h"

// The IRC worker's thread requests and its replies to the chat panel's window.
inline constexpr plat::UINT IRC_THREAD_READY = 0x81E0;         // the message loop runs
inline constexpr plat::UINT IRC_CONNECT = 0x8240;              // to the thread
inline constexpr plat::UINT IRC_CONNECT_DONE = 0x8241;         // wParam 1 connected, 0 failed
inline constexpr plat::UINT IRC_DISCONNECT = 0x8242;           // to the thread; wParam 1 answer wanted
inline constexpr plat::UINT IRC_DISCONNECT_DONE = 0x8243;      // wParam 1 done, 0 failed
inline constexpr plat::UINT IRC_CONNECTED = 0x8244;            // the connection is up
inline constexpr plat::UINT IRC_DISCONNECTED = 0x8245;         // the connection ended
inline constexpr plat::UINT IRC_RESULTS_WAITING = 0x8246;      // server events wait in the result list
inline constexpr plat::UINT IRC_PROCESS_PENDING = 0x8247;      // to the thread itself
inline constexpr plat::UINT IRC_COMMAND_HANDLED = 0x8248;      // wParam the command's id, lParam 1 sent
inline constexpr plat::UINT IRC_CHANNEL_LIST_WAITING = 0x8249; // channel-list entries wait
