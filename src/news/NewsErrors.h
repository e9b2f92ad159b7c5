#pragma once

#include <cstdint>

#include <QString>

// What a news tab shows for an error code of its worker: the caption and text of the error box, and
// the task bit whose work failed.
namespace NewsErrors {

// The message text of the code followed by a line "(Error code : N)".
[[nodiscard]] QString ErrorText(int32_t aCode);
// Empty for a code of no known kind.
[[nodiscard]] QString ErrorCaption(int32_t aCode);
// The task bit the failed work had set; 0 for a code that clears none.
[[nodiscard]] uint32_t FailedTask(int32_t aCode);

} // namespace NewsErrors
