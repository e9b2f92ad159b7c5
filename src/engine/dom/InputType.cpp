#include "engine/dom/InputType.h"

#include <array>

#include <QString>

uint8_t StrToInputType(QStringView aText) {
    static constexpr std::array<QStringView, 10> kNames = {u"text",   u"password", u"checkbox", u"radio",
                                                           u"submit", u"reset",    u"file",     u"hidden",
                                                           u"image",  u"button"};
    const QString lower = aText.toString().toLower();
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (lower == kNames[i])
            return static_cast<uint8_t>(i + 1);
    }
    return 0;
}
