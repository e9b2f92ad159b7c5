#pragma once

#include <cstdint>

#include <QString>

// One media element of a SMIL or WPL document.
class TSMILItem {
public:
    QString Source, Alt, LongDesc, Dur, Title, Abstract_, Author, Copyright;

    // Dur in whole seconds: a time count ("90", "2min", "1.5h", "1500ms", "45s") or a clock value
    // ("01:30", "0:01:02.5"); 0 when it cannot be read.
    int32_t Duration() const { return ParseDuration(Dur); }
    static int32_t ParseDuration(const QString& aText);
};
