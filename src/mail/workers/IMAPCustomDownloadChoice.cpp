#include "mail/workers/IMAPCustomDownloadChoice.h"

#include <QStringList>

namespace {

using TKey = TIMAPSearchRecord::TKey;

[[nodiscard]] bool Counts(bool aChecked, const QString& aValue) {
    return aChecked && !aValue.trimmed().isEmpty();
}

// One text of a Gmail raw query: a double quote inside would end the phrase early, so none stays.
[[nodiscard]] QString RawText(const QString& aValue) {
    QString text = aValue.trimmed();
    text.replace(u'"', u' ');
    return text.simplified();
}

// "subject:word", or "subject:\"two words\"".
[[nodiscard]] QString RawField(const QString& aField, const QString& aValue) {
    const QString text = RawText(aValue);
    return aField + u':' + (text.contains(u' ') ? u'"' + text + u'"' : text);
}

[[nodiscard]] QString RawDate(const QString& aField, TDateTime aDate) {
    const TDateTimeParts parts = DecodeDateTime(aDate);
    return QStringLiteral("%1:%2/%3/%4").arg(aField).arg(parts.Year).arg(parts.Month).arg(parts.Day);
}

} // namespace

bool TIMAPCustomDownloadChoice::Complete() const {
    return Counts(Text, TextValue) || Counts(Subject, SubjectValue) || Counts(To, ToValue) ||
           Counts(From, FromValue) || SentBefore || SentOn || SentSince || All || ReceivedSince ||
           ReceivedBefore || Recent || NewMessages;
}

TIMAPCustomDownload TIMAPCustomDownloadChoice::Download(bool aGmail) const {
    TIMAPCustomDownload download;
    download.HeadersOnly = DownloadType == 0;
    if (All) {
        download.Search = {{TKey::All, {}, 0}};
        return download;
    }
    if (Recent)
        download.RecentAmount = RecentAmount;
    download.NewMessages = NewMessages;
    if (!aGmail) {
        const struct {
            bool Checked;
            TKey Key;
            QString Value;
        } texts[] = {{Counts(Text, TextValue), TKey::Body, TextValue},
                     {Counts(Subject, SubjectValue), TKey::Subject, SubjectValue},
                     {Counts(To, ToValue), TKey::To, ToValue},
                     {Counts(From, FromValue), TKey::From, FromValue}};
        for (const auto& text : texts)
            if (text.Checked)
                download.Search.push_back({text.Key, text.Value.trimmed(), 0});
        const struct {
            bool Checked;
            TKey Key;
            TDateTime Date;
        } dates[] = {{SentBefore, TKey::SentBefore, SentBeforeDate},
                     {SentOn, TKey::SentOn, SentOnDate},
                     {SentSince, TKey::SentSince, SentSinceDate},
                     {ReceivedSince, TKey::Since, ReceivedSinceDate},
                     {ReceivedBefore, TKey::Before, ReceivedBeforeDate}};
        for (const auto& date : dates)
            if (date.Checked)
                download.Search.push_back({date.Key, {}, date.Date});
        return download;
    }
    if (SentOn)
        download.Search.push_back({TKey::SentOn, {}, SentOnDate});
    if (ReceivedSince)
        download.Search.push_back({TKey::Since, {}, ReceivedSinceDate});
    if (ReceivedBefore)
        download.Search.push_back({TKey::Before, {}, ReceivedBeforeDate});
    QStringList raw;
    if (Counts(Text, TextValue))
        raw << u'"' + RawText(TextValue) + u'"';
    if (Counts(Subject, SubjectValue))
        raw << RawField(QStringLiteral("subject"), SubjectValue);
    if (Counts(To, ToValue))
        raw << RawField(QStringLiteral("to"), ToValue);
    if (Counts(From, FromValue))
        raw << RawField(QStringLiteral("from"), FromValue);
    if (SentBefore)
        raw << RawDate(QStringLiteral("before"), SentBeforeDate);
    if (SentSince)
        raw << RawDate(QStringLiteral("after"), SentSinceDate);
    if (!raw.isEmpty())
        download.Search.push_back({TKey::GmailRaw, raw.join(u' '), 0});
    return download;
}
