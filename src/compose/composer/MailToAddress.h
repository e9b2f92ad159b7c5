#pragma once

#include <QList>
#include <QString>

#include "storage/messages/ArticleInfo.h"

// What a "mailto:" address asks to write: the addresses of its path and of its "to", "cc" and
// "bcc" fields (each field a comma-separated list; names compared without case), its subject and
// its body. Percent escapes are decoded as UTF-8; "+" stays a plus sign. Other fields are ignored.
struct TMailToFields {
    QList<TRecipientItem> Recipients;
    QString Subject;
    QString Body;
};

// Empty fields for an address that is no "mailto:" address.
[[nodiscard]] TMailToFields ReadMailToAddress(const QString& aAddress);
