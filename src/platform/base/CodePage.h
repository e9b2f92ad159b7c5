#pragma once

// Windows code-page conversions on ICU converters. Code-page numbers stay the system's data; the
// "ANSI" and "OEM" code pages are UTF-8 here. 65535 and numbers without a converter fail.

#include <cstdint>

namespace plat {

constexpr uint32_t CP_ACP = 0;
constexpr uint32_t CP_OEMCP = 1;
constexpr uint32_t CP_THREAD_ACP = 3;
constexpr uint32_t CP_UTF7 = 65000;
constexpr uint32_t CP_UTF8 = 65001;

constexpr uint32_t MB_PRECOMPOSED = 0x1;
// Fail on bytes that are invalid or have no character, instead of substituting.
constexpr uint32_t MB_ERR_INVALID_CHARS = 0x8;
// Fail on text that cannot be encoded (a lone surrogate), instead of substituting.
constexpr uint32_t WC_ERR_INVALID_CHARS = 0x80;
constexpr uint32_t WC_NO_BEST_FIT_CHARS = 0x400;

// The ICU converter name for a code page, or nullptr when there is none.
[[nodiscard]] const char* CodePageConverterName(uint32_t aCodePage);
[[nodiscard]] bool IsValidCodePage(uint32_t aCodePage);

// As on Windows: a count of -1 reads up to and including the zero terminator (a zero code unit of
// the code page's width); an output count of 0 asks for the needed length. The result is the
// number of units written or needed, 0 on any failure (unknown code page or flags, empty input,
// a too small buffer, invalid input under the error flag).
[[nodiscard]] int32_t MultiByteToWideChar(uint32_t aCodePage, uint32_t aFlags, const char* aMultiByteStr,
                                          int32_t aMultiByteCount, char16_t* aWideCharStr,
                                          int32_t aWideCharCount);
// aDefaultChar (zero-terminated bytes of the code page) replaces what cannot be encoded, "?" when it
// is nullptr; aUsedDefaultChar, when given, tells whether that happened. Both must be nullptr for
// the Unicode code pages.
[[nodiscard]] int32_t WideCharToMultiByte(uint32_t aCodePage, uint32_t aFlags, const char16_t* aWideCharStr,
                                          int32_t aWideCharCount, char* aMultiByteStr,
                                          int32_t aMultiByteCount, const char* aDefaultChar,
                                          bool* aUsedDefaultChar);

} // namespace plat
