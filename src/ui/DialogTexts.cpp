#include "ui/DialogTexts.h"

#include "core/UITextSource.h"

QString DialogText(int32_t aIndex, const char* aFallback) {
    const QString text = UIText(aIndex);
    return text.isEmpty() ? QString::fromLatin1(aFallback) : text;
}
