/*
 * Defines which background threads the hub has and the tables that drive their life: start order
 * with readiness bit and priority, quit order and free order. An enumerator's value is also its
 * slot in the arrays of THubThreadSet, which walks the three tables in Start and Stop. The orders
 * carry meaning: the timer starts after the download dispatcher because Start gives it that
 * thread's ID. A new thread needs an enumerator, a higher count and an entry in each of the three
 * tables.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/base/Thread.h"

// The background threads the hub owns, and the readiness bits its components report.

enum class THubThread {
    // Values run from 0 without gaps, because HubThreadIndex uses them directly as array
    // positions. An explicit value that leaves a gap would index past the end of those arrays.
    htTaskDispatcher,
    htDownloadDispatcher,
    htFileDownloader,
    htCacheStore,
    htBookmarksStore,
    htFTPBookmarksStore,
    htIRCBookmarksStore,
    htCookiesStore,
    htNewsStore,
    htMailStore,
    htContactsStore,
    htSignaturesStore,
    htTimer,
    htSpellChecker,
    htFeedsStore,
    htJobScheduler,
    htPing,
    htSettingsStore,
    htPhishTankStore,
    htSafeBrowsingStore,
    htWebStore,
};

// Must equal the number of enumerators: htWebStore, the last, is 20, so the count is 21. A table
// with too few entries still compiles, and its missing places then name htTaskDispatcher, the
// enumerator with value 0.
inline constexpr std::size_t HubThreadCount = 21;

// Does no range check, so the argument has to be one of the enumerators.
[[nodiscard]] constexpr std::size_t HubThreadIndex(THubThread aThread) {
    return static_cast<std::size_t>(aThread);
}

// The bits do not follow the enumerators, so a bit cannot be worked out by shifting 1 by the
// thread's index: htTaskDispatcher is 0 but its bit is 0x2, and htWebStore is 20 but its bit is
// 0x80000, which is bit 19. Take it from HubThreadStartOrder instead.
inline constexpr uint32_t RB_DOWNLOAD_DISPATCHER = 0x1;
inline constexpr uint32_t RB_TASK_DISPATCHER = 0x2;
inline constexpr uint32_t RB_FILE_DOWNLOADER = 0x4;
inline constexpr uint32_t RB_CACHE_STORE = 0x8;
inline constexpr uint32_t RB_BOOKMARKS_STORE = 0x10;
inline constexpr uint32_t RB_FTP_BOOKMARKS_STORE = 0x20;
inline constexpr uint32_t RB_IRC_BOOKMARKS_STORE = 0x40;
inline constexpr uint32_t RB_COOKIES_STORE = 0x80;
inline constexpr uint32_t RB_NEWS_STORE = 0x100;
inline constexpr uint32_t RB_MAIL_STORE = 0x200;
inline constexpr uint32_t RB_CONTACTS_STORE = 0x400;
inline constexpr uint32_t RB_SIGNATURES_STORE = 0x800;
inline constexpr uint32_t RB_FEEDS_STORE = 0x1000;
inline constexpr uint32_t RB_SETTINGS_STORE = 0x2000;
inline constexpr uint32_t RB_PHISHTANK_STORE = 0x4000;
inline constexpr uint32_t RB_SAFE_BROWSING_STORE = 0x8000;
inline constexpr uint32_t RB_JOB_SCHEDULER = 0x10000;
inline constexpr uint32_t RB_PING = 0x20000;
// Reported by the main window core: its hidden background browser has loaded (or failed).
inline constexpr uint32_t RB_BACKGROUND_BROWSER = 0x40000;
inline constexpr uint32_t RB_WEB_STORE = 0x80000;
// Reported by the main window core: Tor is not used, has bootstrapped, or its failure was shown.
inline constexpr uint32_t RB_TOR = 0x100000;
// Bits 0 to 20 all set. Nineteen belong to threads, since the timer and the spell checker have
// none, and two to the main window core, RB_BACKGROUND_BROWSER and RB_TOR. That this makes 21,
// like HubThreadCount, is a coincidence; a new bit has to be added here as well, or a comparison
// with this mask leaves it out.
inline constexpr uint32_t RB_ALL = 0x1FFFFF;

// One row of the start table; Start reads the thread and the priority from it.
struct THubThreadInfo {
    THubThread Thread = THubThread::htTaskDispatcher;
    // 0 for the threads that report nothing (timer, spell checker).
    uint32_t ReadinessBit = 0;
    // Set on the thread object before it is started, so the thread runs its first step at this
    // priority.
    plat::TThreadPriority Priority = plat::TThreadPriority::tpNormal;
};

// The threads in the order the hub creates and starts them.
inline constexpr std::array<THubThreadInfo, HubThreadCount> HubThreadStartOrder = {{
    {THubThread::htTaskDispatcher, RB_TASK_DISPATCHER, plat::TThreadPriority::tpNormal},
    {THubThread::htDownloadDispatcher, RB_DOWNLOAD_DISPATCHER, plat::TThreadPriority::tpNormal},
    {THubThread::htFileDownloader, RB_FILE_DOWNLOADER, plat::TThreadPriority::tpNormal},
    {THubThread::htCacheStore, RB_CACHE_STORE, plat::TThreadPriority::tpNormal},
    {THubThread::htBookmarksStore, RB_BOOKMARKS_STORE, plat::TThreadPriority::tpNormal},
    {THubThread::htFTPBookmarksStore, RB_FTP_BOOKMARKS_STORE, plat::TThreadPriority::tpNormal},
    {THubThread::htIRCBookmarksStore, RB_IRC_BOOKMARKS_STORE, plat::TThreadPriority::tpNormal},
    {THubThread::htCookiesStore, RB_COOKIES_STORE, plat::TThreadPriority::tpNormal},
    {THubThread::htNewsStore, RB_NEWS_STORE, plat::TThreadPriority::tpNormal},
    {THubThread::htMailStore, RB_MAIL_STORE, plat::TThreadPriority::tpNormal},
    {THubThread::htContactsStore, RB_CONTACTS_STORE, plat::TThreadPriority::tpNormal},
    {THubThread::htSignaturesStore, RB_SIGNATURES_STORE, plat::TThreadPriority::tpNormal},
    {THubThread::htTimer, 0, plat::TThreadPriority::tpLower},
    {THubThread::htSpellChecker, 0, plat::TThreadPriority::tpLower},
    {THubThread::htFeedsStore, RB_FEEDS_STORE, plat::TThreadPriority::tpNormal},
    {THubThread::htJobScheduler, RB_JOB_SCHEDULER, plat::TThreadPriority::tpLowest},
    {THubThread::htPing, RB_PING, plat::TThreadPriority::tpLower},
    {THubThread::htSettingsStore, RB_SETTINGS_STORE, plat::TThreadPriority::tpLower},
    {THubThread::htPhishTankStore, RB_PHISHTANK_STORE, plat::TThreadPriority::tpLower},
    {THubThread::htSafeBrowsingStore, RB_SAFE_BROWSING_STORE, plat::TThreadPriority::tpLower},
    {THubThread::htWebStore, RB_WEB_STORE, plat::TThreadPriority::tpLower},
}};

// The order in which the hub tells its threads to quit: the timer first, so it stops ticking into
// the dispatchers, and the dispatchers last.
inline constexpr std::array<THubThread, HubThreadCount> HubThreadQuitOrder = {
    THubThread::htTimer,
    THubThread::htSpellChecker,
    THubThread::htCacheStore,
    THubThread::htBookmarksStore,
    THubThread::htFTPBookmarksStore,
    THubThread::htIRCBookmarksStore,
    THubThread::htCookiesStore,
    THubThread::htNewsStore,
    THubThread::htMailStore,
    THubThread::htContactsStore,
    THubThread::htSignaturesStore,
    THubThread::htFeedsStore,
    THubThread::htJobScheduler,
    THubThread::htPing,
    THubThread::htSettingsStore,
    THubThread::htPhishTankStore,
    THubThread::htSafeBrowsingStore,
    THubThread::htWebStore,
    THubThread::htTaskDispatcher,
    THubThread::htDownloadDispatcher,
    THubThread::htFileDownloader,
};

// The order in which the hub frees its thread objects once they were told to quit.
inline constexpr std::array<THubThread, HubThreadCount> HubThreadFreeOrder = {
    THubThread::htTimer,
    THubThread::htSpellChecker,
    THubThread::htTaskDispatcher,
    THubThread::htCacheStore,
    THubThread::htBookmarksStore,
    THubThread::htFTPBookmarksStore,
    THubThread::htIRCBookmarksStore,
    THubThread::htCookiesStore,
    THubThread::htNewsStore,
    THubThread::htMailStore,
    THubThread::htContactsStore,
    THubThread::htSignaturesStore,
    THubThread::htFeedsStore,
    THubThread::htJobScheduler,
    THubThread::htPing,
    THubThread::htSettingsStore,
    THubThread::htPhishTankStore,
    THubThread::htSafeBrowsingStore,
    THubThread::htWebStore,
    THubThread::htDownloadDispatcher,
    THubThread::htFileDownloader,
};
