#include "storage/TextResourceElement.h"

TTextResourceElement::TTextResourceElement(uint32_t aID) : TResourceElement(aID) {}

QString TTextResourceElement::DefaultExtension() const {
    return QStringLiteral(".htm");
}

QString TTextResourceElement::DisplayCaption() const {
    const QString host = Host();
    return host.isEmpty() ? TResourceElement::DisplayCaption() : host;
}
