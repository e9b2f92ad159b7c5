#pragma once

#include <QStringList>

// The RTF export as the tree walk builds it: the body so far, the font and colour tables, and
// whether the next text starts a new paragraph.
struct TRTFConversionInfo {
    QString Text;
    QStringList FontNames;
    QStringList ColorList;
    bool ResetParagraph = false;
};
