#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

#include "core/text/DateTime.h"

// The name=value text behind the portable "settings.cfg": an ordered list of pairs, one per line.
// Names are not unique; every read finds the first pair of a name, compared without regard to the
// case of ASCII letters. Every value is text; the typed readers and writers convert it.
class TConfigFile {
public:
    // Replaces the pairs with the file's. False, leaving the pairs as they were, when there is no such
    // file; false also when the file holds no line with "=".
    [[nodiscard]] bool LoadFromFile(const QString& aFileName);
    // Replaces the file atomically (UTF-8, no byte-order mark, CR LF after every line), so a crash
    // leaves the old file or the new one. False, and no file touched, when there is nothing to write.
    [[nodiscard]] bool SaveToFile(const QString& aFileName) const;

    // A name or value with a line break, or a name holding "=", could not be read back as written
    // (it would split into other pairs), so such a pair is not added.
    void WriteString(const QString& aName, const QString& aValue);
    void WriteBool(const QString& aName, bool aValue);
    void WriteInteger(const QString& aName, int32_t aValue);
    void WriteDateTime(const QString& aName, TDateTime aValue);

    // Each answers aDefValue when the name is missing or its value does not convert; ReadString also
    // when the stored value is empty.
    [[nodiscard]] QString ReadString(const QString& aName, const QString& aDefValue) const;
    [[nodiscard]] bool ReadBool(const QString& aName, bool aDefValue) const;
    [[nodiscard]] int32_t ReadInteger(const QString& aName, int32_t aDefValue) const;
    [[nodiscard]] TDateTime ReadDateTime(const QString& aName, TDateTime aDefValue) const;

    // The names of the pairs, in file or writing order, repeated names included.
    [[nodiscard]] const QStringList& Names() const { return FNames; }

private:
    [[nodiscard]] bool FindValue(const QString& aName, QString& aValue) const;

    // Kept in step: entry i of FValues belongs to entry i of FNames.
    QStringList FNames;
    QStringList FValues;
};
