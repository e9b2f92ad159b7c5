#pragma once

#include <cstdint>

#include <QColor>
#include <QFont>

struct TSimpleFontSettings;

// The chat settings' stored colours (0x00BBGGRR) and fonts as Qt takes them.
[[nodiscard]] QColor ChatColor(uint32_t aColor);
[[nodiscard]] uint32_t StoredChatColor(const QColor& aColor);
[[nodiscard]] QFont ChatFont(const TSimpleFontSettings& aFont);
