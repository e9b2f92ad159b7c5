#pragma once

#include <cstdint>

#include <QString>

// The steps of a document's pipeline, in the order of a first load; the names are what the
// inspector and the thread information show.
namespace DocStatus {
constexpr int32_t IDLE = 0;
constexpr int32_t INITIALIZING = 1;
constexpr int32_t READ_HTML = 2;
constexpr int32_t READ_HTML_WAIT = 3;
constexpr int32_t PARSE_HTML = 4;
constexpr int32_t PARSE_HTML_WAIT = 5;
constexpr int32_t SELECT_RULES = 6;
constexpr int32_t SELECT_RULES_RERUN = 7;
constexpr int32_t ESTIMATED_MINWIDTH = 8;
constexpr int32_t ESTIMATED_MINWIDTH_RERUN = 9;
constexpr int32_t RESIZING = 10;
constexpr int32_t PROCESSING = 11;
constexpr int32_t CALCULATING_BKG_POS = 12;
constexpr int32_t DRAWING = 13;
constexpr int32_t WAIT_FOR_REFRESH = 14;
constexpr int32_t ERROR = 15;
constexpr int32_t DESTROYING = 16;
constexpr int32_t Count = 17;

// "UNKNOWN" for a value outside 0..16.
[[nodiscard]] QString Name(int32_t aStatus);
} // namespace DocStatus

// The code the host gets with the error message: the step that failed.
namespace DocError {
constexpr int32_t NextWhileIdle = 1;
constexpr int32_t ReadText = 2;
constexpr int32_t ReDecode = 3;
constexpr int32_t Parse = 4;
constexpr int32_t SelectRules = 5;
constexpr int32_t SelectRulesAgain = 6;
constexpr int32_t EstimateMinWidths = 7;
constexpr int32_t EstimateMinWidthsAgain = 8;
constexpr int32_t Layout = 9;
constexpr int32_t BackgroundPositions = 10;
constexpr int32_t Resize = 11;
constexpr int32_t PrintPage = 12;
constexpr int32_t MainText = 13;
} // namespace DocError

// What a completed resource asks of the pipeline; only raised until it is acted on.
namespace DocAction {
constexpr uint8_t None = 0;
constexpr uint8_t BackgroundPositions = 1;
constexpr uint8_t EstimateMinWidths = 2;
constexpr uint8_t SelectRules = 3;
} // namespace DocAction
