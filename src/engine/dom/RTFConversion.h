#pragma once

#include <functional>

#include <QStringList>

class TNodeExt;

// The RTF export as the tree walk builds it: the body so far, the font and colour tables, and
// whether the next text starts a new paragraph.
struct TRTFConversionInfo {
    QString Text;
    QStringList FontNames;
    QStringList ColorList;
    bool ResetParagraph = false;
    // The document is a mail signature: its signature block is part of the text.
    bool IsSignatureHTML = false;
    // Adds the font and colour a laid-out text is drawn in to the tables; the styles are the
    // document's to read.
    std::function<void(const TNodeExt& aText, TRTFConversionInfo& aInfo)> AddTextFontColor;
};
