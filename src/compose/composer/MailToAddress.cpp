#include "compose/composer/MailToAddress.h"

#include <QUrl>

namespace {

QString Decoded(QStringView aText) {
    return QUrl::fromPercentEncoding(aText.toUtf8());
}

void AddAddresses(QList<TRecipientItem>& aRecipients, const QString& aList, int32_t aKind) {
    for (const QString& part : aList.split(u',')) {
        const QString address = part.trimmed();
        if (!address.isEmpty())
            aRecipients.append({.FKind = aKind, .FName = {}, .FAddress = address});
    }
}

} // namespace

TMailToFields ReadMailToAddress(const QString& aAddress) {
    TMailToFields fields;
    const QString text = aAddress.trimmed();
    static const QString scheme = QStringLiteral("mailto:");
    if (!text.startsWith(scheme, Qt::CaseInsensitive))
        return fields;
    const QStringView rest = QStringView(text).mid(scheme.size());
    const qsizetype question = rest.indexOf(u'?');
    AddAddresses(fields.Recipients, Decoded(rest.left(question)), TRecipientItem::KindTo);
    if (question < 0)
        return fields;
    // Fields after the path, in their order, so that recipients keep the order they were written in.
    QList<TRecipientItem> copies;
    QList<TRecipientItem> blindCopies;
    for (const QStringView pair : rest.mid(question + 1).split(u'&')) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString name = Decoded(pair.left(equals)).trimmed().toLower();
        const QString value = Decoded(pair.mid(equals + 1));
        if (name == u"to")
            AddAddresses(fields.Recipients, value, TRecipientItem::KindTo);
        else if (name == u"cc")
            AddAddresses(copies, value, TRecipientItem::KindCc);
        else if (name == u"bcc")
            AddAddresses(blindCopies, value, TRecipientItem::KindBcc);
        else if (name == u"subject")
            fields.Subject = value;
        else if (name == u"body")
            fields.Body = value;
    }
    fields.Recipients += copies;
    fields.Recipients += blindCopies;
    return fields;
}
