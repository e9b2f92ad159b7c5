// The writing of one card: its lines, a stream and a file.
#include <QBuffer>
#include <QFile>
#include <QSaveFile>

#include "storage/contacts/VCard.h"

namespace {

using namespace VCardPropertyList;

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

// Chunks of TVCard::FoldLength characters, a surrogate pair kept whole and no chunk but the last
// ending in "=" (which a reader of quoted-printable takes for a soft break); every chunk after the
// first starts with a blank.
void FoldLine(const QString& aLine, QStringList& aLines) {
    qsizetype start = 0;
    while (start < aLine.size()) {
        qsizetype length = std::min(TVCard::FoldLength, aLine.size() - start);
        // Neither a surrogate pair nor a quoted-printable soft break is cut from what follows it.
        while (start + length < aLine.size() && length > 1 &&
               (aLine.at(start + length - 1).isHighSurrogate() || aLine.at(start + length - 1) == u'='))
            --length;
        const QString chunk = aLine.mid(start, length);
        aLines.push_back(start == 0 ? chunk : QLatin1Char(' ') + chunk);
        start += length;
    }
}

} // namespace

void TVCard::ContentLines(QStringList& aLines) const {
    for (const TVCardProperty& property : FProperties)
        if (!property.Deleted)
            aLines.push_back(property.AsString());
}

QString TVCard::AsString() const {
    QStringList lines;
    ContentLines(lines);
    return lines.join(QStringLiteral("\r\n"));
}

bool TVCard::SaveToStrings(QStringList& aLines) const {
    QStringList lines;
    for (const int32_t code : {Begin, Version})
        if (const TVCardProperty* property = Last(code))
            lines.push_back(property->AsString());
    for (const TVCardProperty& property : FProperties) {
        const int32_t code = property.Code;
        if (property.Deleted || !property.HasContents() || code == Begin || code == End || code == Rev ||
            code == Version)
            continue;
        lines.push_back(property.AsString());
    }
    for (const int32_t code : {Rev, End})
        if (const TVCardProperty* property = Last(code))
            lines.push_back(property->AsString());
    for (const QString& line : lines)
        FoldLine(line, aLines);
    return !lines.isEmpty();
}

bool TVCard::SaveToStream(QIODevice* aStream) const {
    QStringList lines;
    if (aStream == nullptr || !SaveToStrings(lines))
        return false;
    QByteArray bytes(ByteOrderMark);
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return aStream->write(bytes) == bytes.size();
}

bool TVCard::SaveToFile(const QString& aFileName) const {
    // A card that writes no line leaves no file behind that would read as an empty card.
    if (aFileName.isEmpty())
        return false;
    QSaveFile file(aFileName);
    return file.open(QIODevice::WriteOnly) && SaveToStream(&file) && file.commit();
}
