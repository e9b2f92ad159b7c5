#pragma once

#include <cstdint>

#include <QString>

// The look the form controls get from the user agent: the borders and paddings of edit boxes and
// buttons, their colours and font, and the fixed types their rules are kept under in a document's
// user-agent sheet.
struct TControlPadding {
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    float Left = 0;
};

namespace ControlMetrics {
inline constexpr float EditBoxBorder = 2;
inline constexpr TControlPadding EditBoxPadding {1, 1, 1, 1};
inline constexpr float ButtonBorder = 2;
inline constexpr TControlPadding ButtonPadding {1, 6, 1, 6};
// A file input's browse button is this plus 4 wide (CSS pixels).
inline constexpr float ScrollBarWidth = 16;
// Colours as 0x00BBGGRR.
inline constexpr int32_t DefaultInputColor = 0x000000;
inline constexpr int32_t DefaultButtonColor = 0x000000;
inline constexpr int32_t ButtonFace = 0xC8D0D4; // rgb(212, 208, 200)
inline constexpr int32_t GrayText = 0x808080;
inline const QString DialogFont = QStringLiteral("MS Shell Dlg");
} // namespace ControlMetrics

// The border styles a control keeps while the page does not restyle it; no style sheet can name
// them.
namespace ControlBorderStyle {
inline constexpr uint8_t Input = 10;
inline constexpr uint8_t Button = 11;
} // namespace ControlBorderStyle

// The fixed user-agent rule types of the form elements.
namespace ControlRuleType {
inline constexpr int32_t Button = 26;
inline constexpr int32_t ButtonDisabled = 27;
inline constexpr int32_t Form = 44;
inline constexpr int32_t FormLoose = 45;
inline constexpr int32_t Input = 58;
inline constexpr int32_t InputDisabled = 59;
inline constexpr int32_t Image = 60;
inline constexpr int32_t File = 61;
inline constexpr int32_t Hidden = 62;
inline constexpr int32_t Checkbox = 63;
inline constexpr int32_t Radio = 64;
inline constexpr int32_t Submit = 65;
inline constexpr int32_t Reset = 66;
inline constexpr int32_t ButtonInput = 67;
inline constexpr int32_t IsIndex = 69;
} // namespace ControlRuleType
