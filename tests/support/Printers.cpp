/*
 * Writes Qt values to a stream as UTF-8 text, with quotes, a prefix or a type name that tells a
 * string, a byte array and a variant apart.
 */
#include "support/Printers.h"

#include <ostream>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

void PrintTo(const QString& aValue, std::ostream* aStream) {
    *aStream << '"' << aValue.toStdString() << '"';
}

// A quote and a percent sign are not among the characters kept, so they print as %22 and %25, and
// a newline as %0A.
void PrintTo(const QByteArray& aValue, std::ostream* aStream) {
    *aStream << "bytes \"" << aValue.toPercentEncoding(" !#$&'()*+,/:;=?@[]<>{}|^~").toStdString() << '"';
}

void PrintTo(const QDateTime& aValue, std::ostream* aStream) {
    *aStream << aValue.toString(Qt::ISODateWithMs).toStdString();
}

void PrintTo(const QVariant& aValue, std::ostream* aStream) {
    *aStream << aValue.typeName() << '(' << aValue.toString().toStdString() << ')';
}
