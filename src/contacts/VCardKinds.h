#pragma once

#include <cstdint>

#include <QString>

class TVCardChildPanel;
class QWidget;

// The property kinds the contact editor shows: their group titles, whether a contact has at most
// one of them, and the row that edits one.
struct TVCardKind {
    int32_t Code;
    bool AtMostOne;
    int32_t TitleText;
    const char* Title;
    TVCardChildPanel* (*MakeRow)(QWidget* aParent);
};

// The kind of a property code; null for a kind the editor does not show.
[[nodiscard]] const TVCardKind* FindVCardKind(int32_t aCode);
[[nodiscard]] QString VCardKindTitle(const TVCardKind& aKind);
