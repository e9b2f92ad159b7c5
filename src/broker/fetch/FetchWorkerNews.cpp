/*
 * Works a news server over one kept connection: group lists, article counts, headers, single
 * articles and posts, with the results handed to FServices. Each fetch checks for a stop, connects
 * when needed and selects the group where it uses one. A header fetch narrows the server's number
 * range, lists the Message-IDs into FHeaderArray, then fills and stores subject, sender and date
 * batch by batch. An index into that table is an article number minus FNNTP_MsgLow, so that value
 * must not move while the table is in use. A stop is remembered in FStatus until the status goes
 * back to idle.
 */
#include "broker/fetch/FetchWorkerNews.h"

#include <algorithm>
#include <limits>

#include "broker/fetch/FetchNewsServices.h"
#include "core/MailValueHelpers.h"
#include "core/NNTPGroupItem.h"
#include "core/text/FeedDate.h"
#include "broker/fetch/ProgressSteps.h"

namespace {

constexpr int32_t StatusMessageIDSent = 8;
constexpr int32_t StatusMessageIDArriving = 9;
constexpr int32_t StatusSubjectArriving = 11;
constexpr int32_t StatusFromArriving = 13;
constexpr int32_t StatusDateArriving = 15;
constexpr int64_t MinBatchSize = 200;

// "Name <address>", "address (Name)" or a bare address; the name's encoded words decoded once the
// address is found, so that a decoded "<" cannot move it.
void ParseFrom(const QByteArray& aValue, QString& aName, QString& aAddress) {
    const QString value = QString::fromUtf8(aValue).trimmed();
    // The last angle brackets are taken, since a quoted name may hold some itself. Without a
    // closing one after the opening one the value is tried in the other forms.
    const qsizetype open = value.lastIndexOf(u'<');
    const qsizetype close = value.lastIndexOf(u'>');
    if (open >= 0 && close > open) {
        aAddress = value.mid(open + 1, close - open - 1).trimmed();
        aName = value.left(open).trimmed();
        // At least two characters, so that a lone quotation mark is not taken for both the opening
        // and the closing one.
        if (aName.size() >= 2 && aName.startsWith(u'"') && aName.endsWith(u'"'))
            aName = aName.mid(1, aName.size() - 2);
        aName = DecodeHeaderWords(aName.toUtf8());
        return;
    }
    // For "u@h (Ann)" paren is 4 and the size 9, so the name is the 3 characters from 5. A value
    // that starts with the bracket has no address before it and is kept whole as the address.
    const qsizetype paren = value.indexOf(u'(');
    if (paren > 0 && value.endsWith(u')')) {
        aAddress = value.left(paren).trimmed();
        aName = DecodeHeaderWords(value.mid(paren + 1, value.size() - paren - 2).trimmed().toUtf8());
        return;
    }
    aAddress = value;
    aName.clear();
}

// A message date as news servers pass it on, older forms too: a zone's name ("GMT"), a two-digit
// year, a comment after the zone ("+0000 (UTC)").
QDateTime ParseDate(const QByteArray& aValue) {
    const TDateTime utc = ParseRFC822Date(QString::fromUtf8(aValue));
    // Zero counts as no date; the entry then gets an invalid QDateTime.
    if (utc == 0)
        return {};
    const QDateTime wall = DateTimeToQDateTime(utc);
    // The converted value holds the UTC clock reading without being marked as UTC. Its date and
    // time are marked so before the change to local time, or the zone's offset would be lost.
    return QDateTime(wall.date(), wall.time(), Qt::UTC).toLocalTime();
}

} // namespace

// The setting is an index into Months, not a number of months: 4 goes back 9 months and 9 goes
// back 60. Negative and too large values give an invalid date like 0 does, which the header fetch
// takes as no age limit.
QDateTime TFetchWorkerNews::OldArticlesDate(int32_t aDelOldArticles, const QDateTime& aNowUTC) {
    static constexpr int Months[] = {0, 1, 3, 6, 9, 12, 24, 36, 48, 60};
    if (aDelOldArticles <= 0 || aDelOldArticles >= static_cast<int32_t>(std::size(Months)))
        return {};
    return aNowUTC.toUTC().addMonths(-Months[aDelOldArticles]);
}

// A cancelled state holds against every value but StatusIdle, so a pass that still reports
// progress cannot hide a stop.
void TFetchWorkerNews::SetStatus(int32_t aStatus) {
    if (aStatus == FStatus || (FStatus == StatusCancelled && aStatus != StatusIdle))
        return;
    FStatus = aStatus;
}

// Texts gather, joined by a space, until the message is cleared, so one failure can carry both the
// server's answer and the step that failed.
void TFetchWorkerNews::AppendError(const QString& aText) {
    if (!FLastErrorMessage.isEmpty())
        FLastErrorMessage += u' ';
    FLastErrorMessage += aText;
}

// Asking has an effect: a positive answer also sets the cancelled status, which XHDRPass and the
// ends of the list and header fetches read afterwards.
bool TFetchWorkerNews::StopRequested() {
    if (!FServices->CheckStopProcessing())
        return false;
    SetStatus(StatusCancelled);
    return true;
}

// A selection belongs to its connection, so it is forgotten before connecting; otherwise
// SelectNewsgroup could skip the GROUP command that the new connection needs. The server's id is
// set only after success, and looking up a group's id depends on it.
bool TFetchWorkerNews::ConnectNNTP() {
    FLastErrorMessage.clear();
    FNNTP_SelectedNewsGroup.clear();
    FNNTP_SelectedNewsGroupID = 0;
    FStatus = StatusIdle;
    if (FClient.Connect(FAccount) != plat::TNetError::None) {
        AppendError(FClient.LastError());
        return false;
    }
    FNNTP_ServerID = FServices->NNTP_StoreServer(FAccount.Host);
    return true;
}

// The result of QUIT is dropped, since the connection is given up either way. The header table and
// the last error stay readable afterwards.
void TFetchWorkerNews::Disconnect() {
    if (FClient.Connected())
        static_cast<void>(FClient.Quit());
    FNNTP_SelectedNewsGroup.clear();
    FNNTP_SelectedNewsGroupID = 0;
    FStatus = StatusIdle;
}

// Kept in the account as well as given to the client, so that a connection made later from
// FAccount carries the same end.
void TFetchWorkerNews::SetOverallEnd(std::chrono::steady_clock::time_point aEnd) {
    FAccount.OverallEnd = aEnd;
    FClient.SetOverallEnd(aEnd);
}

bool TFetchWorkerNews::EnsureConnected() {
    return FClient.Connected() || ConnectNNTP();
}

// Without aForce a selection on the live connection is reused and no command is sent, which leaves
// the number range as it was. With aForce GROUP is sent again, the way to get the server's current
// range.
bool TFetchWorkerNews::SelectNewsgroup(const QString& aGroup, bool aForce) {
    if (aGroup.isEmpty())
        return false;
    if (!aForce && FNNTP_SelectedNewsGroup == aGroup && FClient.Connected())
        return true;
    plat::TNNTPGroup group;
    if (FClient.Group(aGroup.toUtf8(), group) != plat::TNetError::None) {
        AppendError(FClient.LastError());
        return false;
    }
    FNNTP_MsgLow = group.Low;
    FNNTP_MsgHigh = group.High;
    const int32_t id = FServices->NNTP_GetNewsgroupID(FNNTP_ServerID, aGroup);
    if (id <= 0)
        return false;
    FNNTP_SelectedNewsGroupID = id;
    FNNTP_SelectedNewsGroup = aGroup;
    return true;
}

bool TFetchWorkerNews::FetchNewsgroupList(const QDateTime& aSince) {
    if (StopRequested() || !EnsureConnected())
        return false;
    QList<TNNTPGroupItem> groups;
    const auto take = [&](const plat::TNNTPGroup& aGroup) {
        if (StopRequested())
            return false;
        groups.append({.Name = QString::fromUtf8(aGroup.Name), .Low = aGroup.Low, .High = aGroup.High});
        // The group that reaches the limit is still kept; false only ends the listing.
        return groups.size() < DefaultMaxGroups;
    };
    const plat::TNetError error = aSince.isValid() ? FClient.NewGroups(aSince, take) : FClient.List(take);
    if (error != plat::TNetError::None) {
        AppendError(FClient.LastError());
        return false;
    }
    // A stop in the middle of the listing must not hand over the part read so far as if it were
    // the whole list.
    if (FStatus == StatusCancelled)
        return false;
    if (!groups.isEmpty())
        FServices->SetResourceNewsgroupsList(groups);
    return true;
}

bool TFetchWorkerNews::CheckNewsgroup(const QString& aGroup) {
    if (StopRequested() || !EnsureConnected() || !SelectNewsgroup(aGroup, true) || StopRequested())
        return false;
    // With 1050 as the server's highest number and 1000 stored this gives 50. Numbers can have
    // gaps, so it is an upper estimate; the floor of 0 covers a server whose numbers lie below the
    // stored ones.
    FServices->SetResourceNewItems(
        std::max<int64_t>(0, FNNTP_MsgHigh - FServices->NNTP_MaxArticleNumber(FNNTP_SelectedNewsGroupID)));
    return true;
}

// Runs one XHDR command and files each value in FHeaderArray by its article number. aArriving is
// both the progress state and the choice of the field to fill. The Message-ID pass has to come
// first, because the other passes skip entries without an id.
bool TFetchWorkerNews::XHDRPass(const QByteArray& aHeader, const QByteArray& aRange, int32_t aArriving) {
    if (FStatus == StatusCancelled)
        return false;
    const plat::TNetError error =
        FClient.XHDR(aHeader, aRange, [&](int64_t aNumber, const QByteArray& aValue) {
            if (StopRequested() || FStatus == StatusCancelled)
                return false;
            SetStatus(aArriving);
            // Numbers outside what was asked for end what this listing gives.
            const int64_t index = aNumber - FNNTP_MsgLow;
            if (aNumber < FNNTP_XHDRLow || aNumber > FNNTP_MsgHigh || index < 0 ||
                index >= static_cast<int64_t>(FHeaderArray.size()))
                return false;
            TNNTPHeaderInfo& entry = FHeaderArray[static_cast<size_t>(index)];
            // A number the Message-ID listing did not give (an article that arrived between the
            // passes) is left for the next fetch rather than stored without its id.
            if (aArriving != StatusMessageIDArriving && entry.MessageID.isEmpty())
                return true;
            entry.Number = aNumber;
            entry.Flags = 0;
            if (aArriving == StatusMessageIDArriving) {
                entry.MessageID = QString::fromUtf8(aValue);
                entry.Used = false;
                // The span of indexes that received an id; the batches later walk only this part
                // of the table.
                FNNTP_Min_idx = std::min(FNNTP_Min_idx, index);
                FNNTP_Max_idx = std::max(FNNTP_Max_idx, index);
                return true;
            }
            if (aArriving == StatusSubjectArriving)
                entry.Subject = DecodeHeaderWords(aValue);
            else if (aArriving == StatusFromArriving)
                ParseFrom(aValue, entry.From_name, entry.From_address);
            else
                entry.Date = ParseDate(aValue);
            // Set by the subject, sender and date passes alike, so an entry that has nothing but
            // its id stays unused.
            entry.Used = true;
            return true;
        });
    if (error != plat::TNetError::None) {
        AppendError(FClient.LastError());
        return false;
    }
    return FStatus != StatusCancelled;
}

bool TFetchWorkerNews::FetchNewsgroupHeaders(const QString& aGroup, bool aMustRefresh) {
    FLastErrorMessage.clear();
    // Selected again even when it is the selected group: the range read when it was selected
    // misses what arrived since on a connection kept between elements.
    if (StopRequested() || !EnsureConnected() || !SelectNewsgroup(aGroup, true) || StopRequested())
        return false;
    FHeaderArray.clear();
    // Taken before the headers are listed: articles that arrive during the fetch are then newer
    // than the date stored for the group at the end.
    const QDateTime started = QDateTime::currentDateTimeUtc();
    const int32_t groupID = FNNTP_SelectedNewsGroupID;
    const QDateTime ageDate = OldArticlesDate(FDelOldArticles, started);
    bool ok = true;
    // A group with an empty or negative range skips this whole block with ok still true, so its
    // date is set all the same.
    if (FNNTP_MsgHigh >= 0 && FNNTP_MsgLow >= 0 && FNNTP_MsgHigh >= FNNTP_MsgLow) {
        // Stored articles below the server's lowest are gone from the server.
        if (FServices->NNTP_DeleteArticles(groupID, FNNTP_MsgLow) && ageDate.isValid())
            static_cast<void>(FServices->NNTP_DeleteArticlesByDate(groupID, ageDate));
        // The claimed range may be anything; only the newest numbers are taken.
        FNNTP_MsgLow = std::max(FNNTP_MsgLow, FNNTP_MsgHigh - FMaxHeaderRange + 1);
        // A claim of 1 to 250000 with a limit of 100000 has become 150001 to 250000 here, which
        // makes 100000 entries. The deletion above needs the server's own lowest number and so
        // comes before the narrowing; otherwise stored articles merely outside the window would go
        // too.
        FHeaderArray.assign(static_cast<size_t>(FNNTP_MsgHigh - FNNTP_MsgLow + 1), {});

        // A refresh counts as nothing stored, so the whole range is asked for again.
        int64_t knownMax = aMustRefresh ? 0 : FServices->NNTP_MaxArticleNumber(groupID);
        // Only a group with nothing stored and an age limit goes this way, on a server that offers
        // NEWNEWS: the number of an article since the age date spares listing the older ones.
        if (knownMax == 0 && !aMustRefresh && ageDate.isValid() &&
            FClient.Capabilities().contains("NEWNEWS")) {
            QByteArray first;
            if (FClient.NewNews(aGroup.toUtf8(), ageDate,
                                [&](const QByteArray& aLine) {
                                    // One line is enough, so the listing is ended after it.
                                    first = aLine.trimmed();
                                    return false;
                                }) == plat::TNetError::None &&
                !first.isEmpty()) {
                QByteArray head;
                if (FClient.Head(first, head) == plat::TNetError::None) {
                    // "221 NUMBER <id>": the number of the first article since the age date.
                    const QList<QByteArray> words = FClient.LastReply().split(' ');
                    // A reply without a usable number leaves knownMax at 0, and the full range is
                    // fetched.
                    knownMax = std::max<int64_t>(0, words.value(1).toLongLong());
                }
            }
        }
        if (knownMax < FNNTP_MsgHigh) {
            // With FNNTP_MsgLow at 5001, a knownMax of 5400 starts the listing at 5401, while 3000
            // or 0 starts it at 5001.
            FNNTP_XHDRLow = knownMax <= 0 ? FNNTP_MsgLow : std::max(knownMax + 1, FNNTP_MsgLow);
            if (aMustRefresh && groupID > 0)
                static_cast<void>(FServices->NNTP_DeleteArticles(groupID, 0));
            // A cancelled state left by an earlier element on this connection would refuse the
            // progress values below; only idle lifts it.
            SetStatus(StatusIdle);
            // Reversed extremes, so that the first id sets both, and a minimum still above the
            // maximum means that no id came.
            FNNTP_Min_idx = std::numeric_limits<int64_t>::max();
            FNNTP_Max_idx = std::numeric_limits<int64_t>::min();
            SetStatus(StatusMessageIDSent);
            ok = XHDRPass("Message-ID", QByteArray::number(FNNTP_XHDRLow) + '-', StatusMessageIDArriving);
            if (ok) {
                FServices->SendNNTPHeadersAvailable(25);
                const bool found = FNNTP_Min_idx <= FNNTP_Max_idx;
                int64_t total = 0;
                for (int64_t i = found ? FNNTP_Min_idx : 0; found && i <= FNNTP_Max_idx; ++i)
                    total += !FHeaderArray[static_cast<size_t>(i)].MessageID.isEmpty();
                // About sixteen batches, but none planned below 200 ids: 8000 ids make batches of
                // 500, while 1000 ids would give 62 and are taken by 200 instead.
                const int64_t batchSize = std::max(total / 16, MinBatchSize);
                int64_t start = found ? FNNTP_Min_idx : 0;
                const int64_t endBound =
                    found ? FNNTP_Max_idx + 1 : static_cast<int64_t>(FHeaderArray.size());
                int64_t batches = 0;
                while (ok && start >= 0 && start < endBound && !StopRequested()) {
                    // Missing articles leave gaps in the table. A batch has to start at an entry
                    // with an id, since only such an entry has the Number that the range is built
                    // from.
                    while (start < endBound && FHeaderArray[static_cast<size_t>(start)].MessageID.isEmpty())
                        ++start;
                    if (start >= endBound)
                        break;
                    // Stays -1 when fewer than batchSize ids are left: the range is then
                    // open-ended, the store goes up to FNNTP_Max_idx and the loop ends after this
                    // batch. Gaps are not counted, so a batch can span more numbers than its size.
                    int64_t batchEnd = -1;
                    int64_t counted = 0;
                    for (int64_t i = start; i < endBound; ++i) {
                        if (!FHeaderArray[static_cast<size_t>(i)].MessageID.isEmpty() &&
                            ++counted == batchSize) {
                            batchEnd = i;
                            break;
                        }
                    }
                    const QByteArray range =
                        QByteArray::number(FHeaderArray[static_cast<size_t>(start)].Number) + '-' +
                        (batchEnd >= 0
                             ? QByteArray::number(FHeaderArray[static_cast<size_t>(batchEnd)].Number)
                             : QByteArray());
                    SetStatus(StatusMessageIDArriving);
                    // Each pass runs only when the one before succeeded, so a batch that lacks a
                    // whole field is not stored.
                    ok = XHDRPass("Subject", range, StatusSubjectArriving) &&
                         XHDRPass("From", range, StatusFromArriving) &&
                         XHDRPass("Date", range, StatusDateArriving);
                    // Only this batch's entries: a listing that ran past its range filled some of
                    // the next batch's, which are stored with their own batch, complete and once.
                    ok = ok && FServices->NNTP_StoreHeaders(groupID, FHeaderArray, knownMax,
                                                            batchEnd >= 0 ? batchEnd : FNNTP_Max_idx, start);
                    if (!ok) {
                        AppendError(QStringLiteral("A batch of headers of %1 was not stored.").arg(aGroup));
                        break;
                    }
                    ++batches;
                    // The Message-ID listing stands for the first 25 percent. With 450 ids in
                    // batches of 200 the first batch gives 25 + 33 = 58; the third would give 125,
                    // because it is counted as full, hence the limit of 100.
                    const int32_t progress = total == 0 ? 100
                                                        : static_cast<int32_t>(std::min<int64_t>(
                                                              100, 25 + batches * batchSize * 75 / total));
                    if (!StopRequested())
                        FServices->SendNNTPHeadersAvailable(progress);
                    if (batchEnd < 0)
                        break;
                    start = batchEnd + 1;
                }
            }
        }
    }
    // The cancelled state is read before the reset to idle, which lets the next element on this
    // connection start afresh.
    const bool cancelled = FStatus == StatusCancelled || StopRequested();
    FStatus = StatusIdle;
    // A failed batch leaves the group's date as it was, so the next fetch asks again.
    if (!ok || cancelled)
        return false;
    return FServices->NNTP_SetNewsgroupDate(groupID, started);
}

bool TFetchWorkerNews::FetchNewsArticle(const QString& aGroup, int64_t aNumber,
                                        const QByteArray& aMessageID) {
    FLastErrorMessage.clear();
    if (StopRequested() || !EnsureConnected())
        return false;
    const bool selected = SelectNewsgroup(aGroup, false);
    QByteArray article;
    // Starts as a refusal, so that a call without a Message-ID goes on to the number and a call
    // with neither fails.
    plat::TNetError error = plat::TNetError::ServerRefused;
    if (!aMessageID.isEmpty())
        error = FClient.Article(aMessageID, article);
    // An article number has a meaning only within the selected group of a live connection. A
    // Message-ID needs no group, which is why a failed selection does not end the fetch earlier.
    if (error != plat::TNetError::None && aNumber != 0 && selected && FClient.Connected())
        error = FClient.Article(QByteArray::number(aNumber), article);
    if (error != plat::TNetError::None) {
        AppendError(FClient.LastError());
        return false;
    }
    FServices->SetResourceArticle(article);
    return true;
}

bool TFetchWorkerNews::PostNewsArticle(const QString& aGroup, const QByteArray& aArticle) {
    FLastErrorMessage.clear();
    if (StopRequested() || !EnsureConnected())
        return false;
    // The result is not needed: an article names its groups in its own Newsgroups header, so
    // posting does not depend on the selection.
    static_cast<void>(SelectNewsgroup(aGroup, false));
    if (aArticle.isEmpty())
        return false;
    TProgressSteps steps;
    const plat::TNetError error = FClient.Post(aArticle, [&](int64_t aWritten, int64_t aTotal) {
        if (StopRequested())
            return false;
        // Negative steps are not passed on, so not every written block leads to a status message.
        if (const int32_t percent = steps.Next(aWritten, aTotal); percent >= 0)
            FServices->SendResourceStatus(percent);
        return true;
    });
    if (error != plat::TNetError::None)
        AppendError(FClient.LastError());
    return error == plat::TNetError::None && FClient.LastCode() == 240 && !StopRequested();
}
