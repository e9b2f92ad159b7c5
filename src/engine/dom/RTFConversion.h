#pragma once

#include <functional>

#include <QStringList>

class TNodeExt;

// The RTF export as the tree walk builds it: the body so far, the font and colour tables, and
// whether the next text starts a new paragraph.
struct TRTFConversionInfo {
    // The character formatting in force where the body ends: a reader starts with the first
    // font and 12 points; Color is -1 until a text sets it when the table does not begin with black.
    struct TTextState {
        qsizetype Font = 0;
        qsizetype Color = 0;
        int32_t HalfPoints = 24;
    };
    QString Text;
    QStringList FontNames;
    QStringList ColorList;
    bool ResetParagraph = false;
    TTextState TextState;
    // The current paragraph has text: a paragraph element that follows starts a new one.
    bool OpenLine = false;
    // A paragraph element ended or began: the next text starts a new paragraph if the line has text.
    bool BreakBeforeText = false;
    // The document is a mail signature: its signature block is part of the text.
    bool IsSignatureHTML = false;
    // Adds the font and colour a laid-out text is drawn in to the tables; the styles are the
    // document's to read.
    std::function<void(const TNodeExt& aText, TRTFConversionInfo& aInfo)> AddTextFontColor;
    // The words that move TextState to the font, colour and size a laid-out text is drawn in
    // (empty when they match), so that a change inside a paragraph is kept and ends with its text.
    std::function<QString(const TNodeExt& aText, TRTFConversionInfo& aInfo)> TextFormatWords;
};
