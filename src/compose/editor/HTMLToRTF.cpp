/*
 * Keeps the program's one converter in a function's static, empty until a converter is registered.
 */
#include "compose/editor/HTMLToRTF.h"

std::unique_ptr<THTMLToRTF>& THTMLToRTF::Slot() {
    static std::unique_ptr<THTMLToRTF> converter;
    return converter;
}

void THTMLToRTF::Register(std::unique_ptr<THTMLToRTF> aConverter) {
    Slot() = std::move(aConverter);
}

const THTMLToRTF* THTMLToRTF::Registered() {
    return Slot().get();
}
