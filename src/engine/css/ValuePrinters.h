#pragma once

#include <cstdint>

#include <QRect>
#include <QString>

#include "core/EngineMessagePacking.h"
#include "engine/css/ValueCodes.h"

// Printers from value codes back to text, for the DOM inspector and the debugging texts of rules
// and nodes. A code a printer does not know gives the empty text.

// The length printer FloatToInspectorStr comes from the core.
[[nodiscard]] QString LetterSpacingToStr(uint8_t aCode, float aValue);
[[nodiscard]] QString LineHeightToStr(uint8_t aCode, float aValue);
[[nodiscard]] QString WordSpacingToStr(uint8_t aCode, float aValue);
[[nodiscard]] QString VerticalAlignToStr(uint8_t aCode, float aValue);
[[nodiscard]] QString FontSizeToStr(uint8_t aCode, float aValue);
[[nodiscard]] QString TextAlignToStr(uint8_t aCode);
[[nodiscard]] QString CSSFloatToStr(uint8_t aCode);
[[nodiscard]] QString DirectionToStr(uint8_t aCode);
[[nodiscard]] QString DisplayToStr(uint8_t aCode);
[[nodiscard]] QString FlexDirectionToStr(uint8_t aCode);
[[nodiscard]] QString FlexWrapToStr(uint8_t aCode);
// justify-content, align-content, align-items and align-self.
[[nodiscard]] QString FlexAlignmentToStr(uint8_t aCode);
[[nodiscard]] QString BorderStyleToStr(uint8_t aCode);
[[nodiscard]] QString BackgroundAttachmentToStr(uint8_t aCode);
[[nodiscard]] QString BackgroundRepeatToStr(uint8_t aCode);
[[nodiscard]] QString BorderCollapseToStr(uint8_t aCode);
[[nodiscard]] QString CaptionSideToStr(uint8_t aCode);
[[nodiscard]] QString ClearToStr(uint8_t aCode);
[[nodiscard]] QString ContentToStr(uint8_t aKind, const QString& aText);
[[nodiscard]] QString EmptyCellsToStr(uint8_t aCode);
[[nodiscard]] QString FontStyleToStr(uint8_t aCode);
[[nodiscard]] QString FontVariantToStr(uint8_t aCode);
[[nodiscard]] QString FontWeightToStr(uint8_t aCode);
[[nodiscard]] QString ListStylePositionToStr(uint8_t aCode);
[[nodiscard]] QString ListStyleTypeToStr(uint8_t aCode);
[[nodiscard]] QString OverflowToStr(uint8_t aCode);
[[nodiscard]] QString PageBreakToStr(uint8_t aCode);
[[nodiscard]] QString PositionToStr(uint8_t aCode);
[[nodiscard]] QString TableLayoutToStr(uint8_t aCode);
// 16 "none"; otherwise the words of the set bits joined by commas.
[[nodiscard]] QString TextDecorationToStr(uint8_t aFlags);
[[nodiscard]] QString TextTransformToStr(uint8_t aCode);
[[nodiscard]] QString UnicodeBidiToStr(uint8_t aCode);
[[nodiscard]] QString VisibilityToStr(uint8_t aCode);
[[nodiscard]] QString WhiteSpaceToStr(uint8_t aCode);
// The special values by name, else the first name of the colour list with that value, else
// "rgb(r, g, b)".
[[nodiscard]] QString ColorToCSSStr(int32_t aColor);
[[nodiscard]] QString MediaTypesToStr(uint32_t aBits);
[[nodiscard]] QString LinkTypesToStr(TLinkType aBits);
[[nodiscard]] QString InputTypeToStr(uint8_t aCode);
[[nodiscard]] QString FrameScrollingToStr(uint8_t aCode);
[[nodiscard]] QString TableRulesToStr(uint8_t aCode);
[[nodiscard]] QString ColumnTypeToStr(uint8_t aCode);
[[nodiscard]] QString RowTypeToStr(uint8_t aCode);
[[nodiscard]] QString DocModeToStr(uint8_t aCode);
[[nodiscard]] QString RootElementTypeToStr(uint8_t aCode);
[[nodiscard]] QString DocTypeSubTypeToStr(uint8_t aCode);
[[nodiscard]] QString StyleStatusToStr(uint8_t aCode);
// "(left, top, right, bottom)" with the right and bottom edges outside the rectangle, as Windows
// keeps them.
[[nodiscard]] QString RectToStr(const QRect& aRect);
