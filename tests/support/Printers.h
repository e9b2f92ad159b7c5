#pragma once

#include <iosfwd>

class QString;
class QByteArray;
class QDateTime;
class QVariant;

// Lets GoogleTest print Qt values whole in failure messages.
void PrintTo(const QString& aValue, std::ostream* aStream);
void PrintTo(const QByteArray& aValue, std::ostream* aStream);
void PrintTo(const QDateTime& aValue, std::ostream* aStream);
void PrintTo(const QVariant& aValue, std::ostream* aStream);
