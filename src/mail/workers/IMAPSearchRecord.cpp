/*
 * Writes the criteria of an IMAP search from a list of search records. A record becomes its key
 * followed by a quoted text, a day or, for ALL, nothing, and blanks join the records, which the
 * server takes as "and". Texts go out as UTF-8, announced by a charset prefix where needed.
 */
#include "mail/workers/IMAPSearchRecord.h"

#include <algorithm>

namespace {

// IMAP dates use these English names whatever the user's locale, so the locale's own formatting
// cannot serve.
const char* const MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

[[nodiscard]] QByteArray KeyName(TIMAPSearchRecord::TKey aKey) {
    using TKey = TIMAPSearchRecord::TKey;
    switch (aKey) {
    case TKey::All:
        return "ALL";
    case TKey::Body:
        return "BODY";
    case TKey::Subject:
        return "SUBJECT";
    case TKey::To:
        return "TO";
    case TKey::From:
        return "FROM";
    case TKey::SentBefore:
        return "SENTBEFORE";
    case TKey::SentOn:
        return "SENTON";
    case TKey::SentSince:
        return "SENTSINCE";
    case TKey::Since:
        return "SINCE";
    case TKey::Before:
        return "BEFORE";
    case TKey::GmailRaw:
        return "X-GM-RAW";
    }
    return "ALL";
}

// A new key that takes a text must be added here, or IMAPSearchCriteria writes a date after it.
[[nodiscard]] bool IsText(TIMAPSearchRecord::TKey aKey) {
    using TKey = TIMAPSearchRecord::TKey;
    return aKey == TKey::Body || aKey == TKey::Subject || aKey == TKey::To || aKey == TKey::From ||
           aKey == TKey::GmailRaw;
}

} // namespace

QByteArray IMAPQuoted(const QString& aText) {
    QByteArray quoted = "\"";
    // Byte by byte is enough: in UTF-8 none of these ASCII characters occurs inside a longer
    // character. The text a"b becomes "a\"b".
    for (const char c : aText.toUtf8()) {
        if (c == '\r' || c == '\n' || c == '\0')
            continue;
        if (c == '"' || c == '\\')
            quoted.append('\\');
        quoted.append(c);
    }
    return quoted + '"';
}

QByteArray IMAPSearchDate(TDateTime aDate) {
    const TDateTimeParts parts = DecodeDateTime(aDate);
    // Keeps the index into MonthNames within 0 to 11.
    if (parts.Month < 1 || parts.Month > 12)
        return "1-Jan-1970";
    return QByteArray::number(parts.Day) + '-' + MonthNames[parts.Month - 1] + '-' +
           QByteArray::number(parts.Year);
}

QByteArray IMAPSearchCriteria(const std::vector<TIMAPSearchRecord>& aRecords) {
    QByteArray criteria;
    bool wide = false;
    for (const TIMAPSearchRecord& record : aRecords) {
        if (!criteria.isEmpty())
            criteria += ' ';
        criteria += KeyName(record.Key);
        if (IsText(record.Key)) {
            criteria += ' ' + IMAPQuoted(record.Text);
            wide = wide || std::any_of(record.Text.begin(), record.Text.end(),
                                       [](QChar aChar) { return aChar.unicode() > 0x7F; });
        } else if (record.Key != TIMAPSearchRecord::TKey::All) {
            criteria += ' ' + IMAPSearchDate(record.Date);
        }
    }
    // The charset stands once, before the first key: a subject of é gives CHARSET UTF-8 SUBJECT
    // "é".
    return wide ? "CHARSET UTF-8 " + criteria : criteria;
}
