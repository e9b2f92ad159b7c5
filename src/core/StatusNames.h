#pragma once

#include <cstdint>

class QString;

// Names of status and code values. All but HTTPStatusToMessage are fixed English texts for
// diagnostics and are never translated; a value outside a table gives that table's fallback.

// 0 "lowest" .. 4 "highest"; "unknown!!!" otherwise.
[[nodiscard]] QString PriorityToStr(uint8_t aPriority);
// 1 "GIF" .. 6 "WEBP"; "UNKNOWN" otherwise.
[[nodiscard]] QString ImageFormatToStr(int32_t aFormat);
[[nodiscard]] QString ResourceStatusToStr(uint8_t aStatus);
// 0 is HTTP 1.0, 1 is HTTP 1.1.
[[nodiscard]] QString HTTPVersionToStr(uint8_t aVersion);
[[nodiscard]] QString ChildThreadStatusToStr(int32_t aStatus);
[[nodiscard]] QString EngineThreadStatusToStr(int32_t aStatus);
[[nodiscard]] QString ManagerThreadStatusToStr(int32_t aStatus);
[[nodiscard]] QString DocStatusToStr(int32_t aStatus);
[[nodiscard]] QString ThreadStatusToStr(int32_t aStatus);
// The wrap mode of a TEXTAREA element: 1 "off", 2 "soft", 3 "hard"; "unknown" otherwise.
[[nodiscard]] QString WrapModeToStr(uint8_t aMode);
// The wrap mode of a TEXTAREA's wrap attribute, ignoring ASCII letter case but not blanks:
// "off" 1, "soft" or "virtual" 2, "hard" or "physical" 3, anything else 0.
[[nodiscard]] uint8_t StrToWrapMode(const QString& aValue);
// The message of an HTTP error status in the user-interface language, for the user to read.
[[nodiscard]] QString HTTPStatusToMessage(int32_t aStatus);
