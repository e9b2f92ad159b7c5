#pragma once

#include <cstdint>

#include <QImage>

// The pictures a message label can show, by index: flags of sixteen colours drawn by the program,
// all 16 x 16. The label editor offers them and the mail lists draw them.
inline constexpr int32_t LabelPictureCount = 16;
// A null image outside 0 to LabelPictureCount - 1.
[[nodiscard]] QImage LabelPicture(int32_t aIndex);
