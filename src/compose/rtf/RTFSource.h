#pragma once

#include <QChar>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

// The text a tokenizer reads: UTF-16, or bytes read as Latin-1 (RTF is 7-bit text with escapes of
// its own), which saves a wide copy of a large file.
class TRTFSource {
public:
    explicit TRTFSource(QStringView aText) : FWide(aText) {}
    explicit TRTFSource(QLatin1StringView aText) : FNarrow(aText), FIsNarrow(true) {}

    [[nodiscard]] qsizetype size() const { return FIsNarrow ? FNarrow.size() : FWide.size(); }
    [[nodiscard]] QChar operator[](qsizetype aPos) const {
        return FIsNarrow ? QChar(char16_t(uchar(FNarrow.data()[aPos]))) : FWide[aPos];
    }
    [[nodiscard]] QString mid(qsizetype aPos, qsizetype aLength) const {
        return FIsNarrow ? QString(FNarrow.mid(aPos, aLength)) : FWide.mid(aPos, aLength).toString();
    }
    [[nodiscard]] bool IsNarrow() const { return FIsNarrow; }
    [[nodiscard]] const uchar* Narrow(qsizetype aPos) const {
        return reinterpret_cast<const uchar*>(FNarrow.data()) + aPos;
    }
    [[nodiscard]] const char16_t* Wide(qsizetype aPos) const { return FWide.utf16() + aPos; }

private:
    QStringView FWide;
    QLatin1StringView FNarrow;
    bool FIsNarrow = false;
};
