/*
 * Keeps a widget's alignment in a dynamic property on the widget itself, so it lives and dies with
 * the widget and needs no separate table.
 */
#include "ui/Align.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* AlignProperty = "corvaluneAlign";

} // namespace

void SetWidgetAlign(QWidget* aWidget, TAlign aAlign) {
    if (aWidget != nullptr)
        aWidget->setProperty(AlignProperty, static_cast<int>(aAlign));
}

TAlign WidgetAlign(const QWidget* aWidget) {
    if (aWidget == nullptr)
        return TAlign::alNone;
    bool ok = false;
    const int value = aWidget->property(AlignProperty).toInt(&ok);
    // An unset property fails the conversion; a number outside the enumerators reads as alNone
    // too.
    if (!ok || value < static_cast<int>(TAlign::alNone) || value > static_cast<int>(TAlign::alClient))
        return TAlign::alNone;
    return static_cast<TAlign>(value);
}
