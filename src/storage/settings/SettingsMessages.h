/*
 * Gives the settings store and its callers one shared set of message numbers. A caller posts a
 * request with its window as wParam, and where a request has a reply constant, the outcome comes
 * back to that window under this second number. Requests without such a constant, such as the ones
 * that refresh or save host lists, have no outcome message here. The numbers carry no data of
 * their own, so lists have to travel by another way than the message.
 */
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

// Requests of the settings store (thread messages; wParam the reply window, 0 for none) and their
// replies (wParam 1 for success, 0 for failure).
inline constexpr plat::UINT SDBM_SAVE_CONTENT_TYPES = 0x8250;
// lParam: the language id, negative to let the store choose.
inline constexpr plat::UINT SDBM_UPDATE_TRANSLATION = 0x8251;
inline constexpr plat::UINT SDBM_TRANSLATION_UPDATED = 0x8252;
inline constexpr plat::UINT SDBM_GET_LANGUAGES = 0x8253;
inline constexpr plat::UINT SDBM_LANGUAGES_LISTED = 0x8254;
inline constexpr plat::UINT SDBM_GET_ALL_LANGUAGES = 0x8255;
inline constexpr plat::UINT SDBM_ALL_LANGUAGES_READ = 0x8256;
inline constexpr plat::UINT SDBM_SET_ALL_LANGUAGES = 0x8257;
inline constexpr plat::UINT SDBM_ALL_LANGUAGES_SAVED = 0x8258;
inline constexpr plat::UINT SDBM_SAVE_PROTOCOLS = 0x8259;
inline constexpr plat::UINT SDBM_PROTOCOLS_SAVED = 0x825A;
inline constexpr plat::UINT SDBM_REFRESH_PROTOCOLS = 0x825B;
inline constexpr plat::UINT SDBM_PROTOCOLS_REFRESHED = 0x825C;
// The values 0x825D to 0x8260 are not used here; numbering resumes at 0x8261.
inline constexpr plat::UINT SDBM_ADD_AD_BLOCK_HOSTS = 0x8261;
inline constexpr plat::UINT SDBM_AD_BLOCK_HOSTS_ADDED = 0x8262;
inline constexpr plat::UINT SDBM_REFRESH_AD_BLOCK_HOSTS = 0x8263;
inline constexpr plat::UINT SDBM_SAVE_AD_BLOCK_HOSTS = 0x8264;
inline constexpr plat::UINT SDBM_ADD_SAFE_BROWSING_JOBS = 0x8265;
inline constexpr plat::UINT SDBM_SAVE_STARTUP_PAGES = 0x8266;
inline constexpr plat::UINT SDBM_STARTUP_PAGES_SAVED = 0x8267;
inline constexpr plat::UINT SDBM_SAVE_TABS = 0x8268;
inline constexpr plat::UINT SDBM_TABS_SAVED = 0x8269;
inline constexpr plat::UINT SDBM_ADD_COOKIE_BLOCK_HOSTS = 0x826A;
inline constexpr plat::UINT SDBM_COOKIE_BLOCK_HOSTS_ADDED = 0x826B;
inline constexpr plat::UINT SDBM_REFRESH_COOKIE_BLOCK_HOSTS = 0x826C;
inline constexpr plat::UINT SDBM_SAVE_COOKIE_BLOCK_HOSTS = 0x826D;
inline constexpr plat::UINT SDBM_BLACKLIST_DOMAINS = 0x826E;
// Lies outside the 0x8250 to 0x8272 run of the other messages, so a range test over that run
// misses this reply. It needs to be matched by its own value.
inline constexpr plat::UINT SDBM_DOMAINS_BLACKLISTED = 0x8472;
inline constexpr plat::UINT SDBM_ADD_COOKIE_ALLOW_HOSTS = 0x826F;
inline constexpr plat::UINT SDBM_COOKIE_ALLOW_HOSTS_ADDED = 0x8270;
inline constexpr plat::UINT SDBM_REFRESH_COOKIE_ALLOW_HOSTS = 0x8271;
inline constexpr plat::UINT SDBM_SAVE_COOKIE_ALLOW_HOSTS = 0x8272;

// The settings store's readiness bit.
inline constexpr uint32_t SettingsDBReadyBit = 0x2000;
