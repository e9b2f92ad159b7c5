#include "ftp/telnet/TelnetLineSplitter.h"

QStringList TTelnetLineSplitter::Split(const QString& aBlock) {
    QStringList parts {QString()};
    qsizetype i = 0;
    if (FPendingCR) {
        FPendingCR = false;
        if (!aBlock.isEmpty() && aBlock.front() == u'\n') {
            parts.append(QString());
            i = 1;
        }
    }
    for (; i < aBlock.size(); ++i) {
        const QChar c = aBlock.at(i);
        if (c == u'\r') {
            if (i + 1 == aBlock.size()) {
                FPendingCR = true;
            } else if (aBlock.at(i + 1) == u'\n') {
                parts.append(QString());
                ++i;
            }
            continue;
        }
        if (c.unicode() > 31)
            parts.back().append(c);
    }
    return parts;
}
