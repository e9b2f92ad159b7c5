#pragma once

// The frame metrics of the engine's drawn list controls, CSS pixels: what the platform's classic
// look gives a combo box and a list box (edit boxes and scroll bars: ControlMetrics).
struct TFormControlMetrics {
    float Border = 0;
    float PaddingLeft = 0;
    float PaddingRight = 0;
    float PaddingTop = 0;
    float PaddingBottom = 0;
};

inline constexpr TFormControlMetrics ComboBoxMetrics {2, 1, 1, 1, 1};
inline constexpr TFormControlMetrics ListBoxMetrics {2, 1, 1, 0, 0};
