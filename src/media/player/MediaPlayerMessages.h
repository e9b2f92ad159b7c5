#pragma once

#include "platform/base/WinTypes.h"

// The media player's message block: requests posted to the playback and sampler threads, and the
// answers they post to the player's window.
namespace mediamsg {
inline constexpr plat::UINT GraphEvents = 0x82C0;
inline constexpr plat::UINT ThreadReady = 0x82C1;
inline constexpr plat::UINT ItemMeasured = 0x82C2;
inline constexpr plat::UINT ItemNotMeasured = 0x82C3;
inline constexpr plat::UINT MeasureNext = 0x82C4;
inline constexpr plat::UINT FetchPlaylist = 0x82C5;
inline constexpr plat::UINT AudioTick = 0x82C7;
inline constexpr plat::UINT PreviousStopped = 0x82C8;
inline constexpr plat::UINT Play = 0x82C9;
inline constexpr plat::UINT Stop = 0x82CA;
inline constexpr plat::UINT Pause = 0x82CB;
inline constexpr plat::UINT Seek = 0x82CC;
inline constexpr plat::UINT PlayDone = 0x82CD;
inline constexpr plat::UINT StopDone = 0x82CE;
inline constexpr plat::UINT PauseDone = 0x82CF;
inline constexpr plat::UINT SeekDone = 0x82D0;
inline constexpr plat::UINT VideoResized = 0x82D1;
inline constexpr plat::UINT VideoRepaint = 0x82D2;
inline constexpr plat::UINT SetVolume = 0x82D3;
inline constexpr plat::UINT SetBalance = 0x82D4;
inline constexpr plat::UINT GraphEvent = 0x82D5;
inline constexpr plat::UINT SlowPosition = 0x82D7;
inline constexpr plat::UINT Resume = 0x82D8;
inline constexpr plat::UINT TimerRunning = 0x82D9;
inline constexpr plat::UINT SamplerReady = 0x82DE;
inline constexpr plat::UINT BufferQueued = 0x82DF;

// Graph event codes carried by GraphEvent.
inline constexpr plat::WPARAM EC_COMPLETE = 1;
inline constexpr plat::WPARAM EC_ERRORABORT = 3;
} // namespace mediamsg
