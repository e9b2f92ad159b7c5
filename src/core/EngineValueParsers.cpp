/*
 * Converts short texts to numbers by fixed rules that do not depend on the locale. One reader
 * checks the characters itself before it lets the library convert them; the other lowers a name
 * and looks it up in a constant table. Neither reports an error: a text that does not fit gives a
 * fixed fallback value.
 */
#include "core/EngineValueParsers.h"

#include <array>
#include <charconv>
#include <string>

#include <QString>
#include <QStringView>

namespace {

// Lies outside the bits of "all", so an unknown name shares no bit with a known medium.
constexpr int32_t kNoMediaType = 8192;

struct TMediaName {
    QStringView Name;
    int32_t Bit;
};

// The nine single bits add up to the 511 of "all"; a further medium needs a free bit and a larger
// sum there.
constexpr std::array<TMediaName, 10> kMediaNames = {{
    {u"all", 511},
    {u"screen", 32},
    {u"print", 8},
    {u"handheld", 4},
    {u"tv", 256},
    {u"projection", 16},
    {u"speech", 64},
    {u"tty", 128},
    {u"braille", 1},
    {u"embossed", 2},
}};

QString AsciiLower(const QString& aText) {
    QString lower = aText;
    for (QChar& c : lower) {
        if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + (u'a' - u'A'));
        }
    }
    return lower;
}

} // namespace

double StrToFloatDot(const QString& aText) {
    // An optional sign, digits with at most one '.', at least one digit; from_chars takes no '+'
    // and reads '.' whatever the process locale is.
    std::string latin;
    latin.reserve(size_t(aText.size()));
    qsizetype i = 0;
    if (i < aText.size() && (aText[i] == u'+' || aText[i] == u'-')) {
        if (aText[i] == u'-') {
            latin += '-';
        }
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < aText.size(); ++i) {
        const QChar c = aText[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return 0;
        }
        latin += char(c.unicode());
    }
    // Catches "", "-" and ".", which pass the loop without a digit.
    if (!digits) {
        return 0;
    }
    double value = 0;
    const char* end = latin.data() + latin.size();
    const auto [stop, error] = std::from_chars(latin.data(), end, value, std::chars_format::fixed);
    // A value too large for a double sets the error and also gives 0.
    return error == std::errc() && stop == end ? value : 0;
}

int32_t StrToMediaType(const QString& aText) {
    if (aText.isEmpty()) {
        return 0;
    }
    const QString name = AsciiLower(aText);
    for (const TMediaName& media : kMediaNames) {
        if (name == media.Name) {
            return media.Bit;
        }
    }
    return kNoMediaType;
}
