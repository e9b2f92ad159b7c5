#include "ftp/telnet/TelnetLineSplitter.h"

void TTelnetLineSplitter::NewLine(QStringList& aParts) {
    aParts.append(QString());
    FLineLength = 0;
}

QStringList TTelnetLineSplitter::Split(const QString& aBlock) {
    QStringList parts {QString()};
    if (aBlock.isEmpty())
        return parts;
    qsizetype i = 0;
    if (FPendingCR) {
        FPendingCR = false;
        if (aBlock.front() == u'\n') {
            NewLine(parts);
            i = 1;
        }
    }
    for (; i < aBlock.size(); ++i) {
        const QChar c = aBlock.at(i);
        if (c == u'\r') {
            if (i + 1 == aBlock.size()) {
                FPendingCR = true;
            } else if (aBlock.at(i + 1) == u'\n') {
                NewLine(parts);
                ++i;
            }
            continue;
        }
        if (c.unicode() <= 31)
            continue;
        if (FLineLength == MaxLineLength)
            NewLine(parts);
        parts.back().append(c);
        ++FLineLength;
    }
    return parts;
}
