// The mail store's messages: storing, reading, listing, flags, moves and deletion.
#include <array>
#include <cstdint>

#include <sqlite3.h>

#include "core/text/DateTime.h"
#include "storage/SQLiteStatement.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"

namespace {

int32_t Int(const TSQLiteStatement& aRow, int aColumn) {
    return static_cast<int32_t>(aRow.ColumnInt64(aColumn));
}

// A pattern that finds aText anywhere; its own "%", "_" and backslashes stand for themselves
// (the queries name the backslash as their escape character).
QString Like(const QString& aText) {
    // The backslash is doubled first. Done later, it would also double the ones added before "%"
    // and "_" and undo their escaping. The text 50%_off becomes %50\%\_off%.
    QString escaped = aText;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// The order word holds four 2-bit fields; the first of subject, sender, recipients and date that
// asks for 1 (ascending) or 2 (descending) sorts the list.
QString SortPiece(int32_t aOrder) {
    struct TField {
        int Shift;
        const char* Column;
    };
    // A column name cannot be bound as a parameter, so it is joined into the statement from this
    // fixed table. The order of the entries is their precedence.
    static constexpr std::array<TField, 4> fields = {{
        {6, "msg_subject"},
        {4, "msg_from_name"},
        {2, "msg_to"},
        {0, "msg_date"},
    }};
    for (const TField& field : fields) {
        const int32_t value = (aOrder >> field.Shift) & 3;
        if (value == 1 || value == 2)
            return QStringLiteral("ORDER BY %1 %2")
                .arg(QLatin1String(field.Column),
                     value == 1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    }
    return {};
}

} // namespace

// The two statements of a batch, compiled once by PrepareInsert and then reset and bound again for
// each row.
struct TEmailDBThread::TInsertStatements {
    TSQLiteStatement Exists;
    TSQLiteStatement Insert;
};

// Turns an article into plain column values without touching the database, so the compressing can
// be done before the guard and the transaction are taken. An empty stream means the article could
// not be saved and gives false, with the rest of aRow unfilled.
bool TEmailDBThread::MakeMessageRow(const TArticle& aMessage, int32_t aFlags, int32_t aSignatureID,
                                    TMessageRow& aRow) {
    aRow.Stream = aMessage.SaveToCompressedStream();
    if (aRow.Stream.isEmpty())
        return false;
    aRow.UID = aMessage.UID;
    aRow.Subject = aMessage.Subject();
    aRow.FromName = aMessage.FromName();
    aRow.FromAddress = aMessage.FromAddress();
    aRow.Date = DateTimeToDBStr(aMessage.Date());
    // Zero means that no internal date is known. It is stored as an empty text, not as the date
    // that zero would format to.
    aRow.InternalDate =
        aMessage.IMAPInternalDate != 0 ? DateTimeToDBStr(aMessage.IMAPInternalDate) : QString();
    aRow.Text = aMessage.ViewerText();
    aRow.Recipients = aMessage.Recipients();
    aRow.Flags = aFlags;
    aRow.SignatureID = aSignatureID;
    return true;
}

// The placeholders are bound by number in InsertMessageRow, 1 to 4 for the check and 1 to 13 for
// the insert, so a change to a column list here needs the same change there.
bool TEmailDBThread::PrepareInsert(TInsertStatements& aStatements) {
    return PrepareStatement(QStringLiteral("SELECT COUNT(*) FROM messages WHERE (msg_folderid=?) AND "
                                           "(msg_subject=?) AND (msg_from_address=?) AND (msg_date=?);"),
                            aStatements.Exists) &&
           PrepareStatement(
               QStringLiteral("INSERT INTO messages (msg_folderid, msg_uid, msg_subject, msg_from_name, "
                              "msg_from_address, msg_date, msg_flags, msg_read, msg_datastream, "
                              "msg_signatureid, msg_text, msg_to, msg_internaldate) VALUES (?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?, ?, ?, ?);"),
               aStatements.Insert);
}

// Stores one row with the prepared statements. True also covers a message found to be stored
// already: then aMsgExists is set, nothing is inserted and aNewID keeps its value. The caller
// holds the guard and the transaction.
bool TEmailDBThread::InsertMessageRow(TInsertStatements& aStatements, const TMessageRow& aRow,
                                      int32_t aFolderID, bool& aMsgExists, int32_t* aNewID) {
    aMsgExists = false;
    // The row outlives both steps: its texts are bound without a copy.
    if (aRow.UID.isEmpty()) {
        const TSQLiteStatement& exists = aStatements.Exists;
        if (!ResetStatement(exists) || !BindInt64(exists, 1, aFolderID) ||
            !BindKeptText(exists, 2, aRow.Subject) || !BindKeptText(exists, 3, aRow.FromAddress) ||
            !BindKeptText(exists, 4, aRow.Date) || StepStatement(exists) != SQLITE_ROW)
            return false;
        if (exists.ColumnInt64(0) > 0) {
            aMsgExists = true;
            return true;
        }
    }
    // The read state lives in its own column, so FlagRead is taken out of msg_flags and written to
    // msg_read as 1 or 0. The readers put both together again, and UnReadCount can count on
    // msg_read alone.
    const TSQLiteStatement& insert = aStatements.Insert;
    const bool bound = ResetStatement(insert) && BindInt64(insert, 1, aFolderID) &&
                       BindKeptText(insert, 2, aRow.UID) && BindKeptText(insert, 3, aRow.Subject) &&
                       BindKeptText(insert, 4, aRow.FromName) && BindKeptText(insert, 5, aRow.FromAddress) &&
                       BindKeptText(insert, 6, aRow.Date) && BindInt64(insert, 7, aRow.Flags & ~FlagRead) &&
                       BindInt64(insert, 8, (aRow.Flags & FlagRead) != 0 ? 1 : 0) &&
                       BindBlob(insert, 9, static_cast<int>(aRow.Stream.size()), aRow.Stream.constData()) &&
                       BindInt64(insert, 10, aRow.SignatureID) && BindKeptText(insert, 11, aRow.Text) &&
                       BindKeptText(insert, 12, aRow.Recipients) &&
                       BindKeptText(insert, 13, aRow.InternalDate);
    if (!bound || StepStatement(insert) != SQLITE_DONE)
        return false;
    const int64_t id = LastInsertRowID();
    if (id <= 0)
        return false;
    if (aNewID != nullptr)
        *aNewID = static_cast<int32_t>(id);
    return true;
}

// Files all rows in one folder by repeating its id for each row.
size_t TEmailDBThread::InsertMessageRows(const std::vector<TMessageRow>& aRows, int32_t aFolderID) {
    return InsertMessageRows(aRows, std::vector<int32_t>(aRows.size(), aFolderID));
}

// Stores rows in order until the first failure and returns how many were handled from the front.
// If the third of five fails, the first two are committed and the result is 2, so a caller can go
// on from index 2. A duplicate that was skipped counts as handled. Lists of different length give
// 0.
size_t TEmailDBThread::InsertMessageRows(const std::vector<TMessageRow>& aRows,
                                         const std::vector<int32_t>& aFolderIDs) {
    const TGuard guard(*this, false);
    if (!guard.Allowed() || aFolderIDs.size() != aRows.size())
        return 0;
    TTransaction transaction(*this);
    TInsertStatements statements;
    if (!transaction.Open() || !PrepareInsert(statements))
        return 0;
    size_t stored = 0;
    for (const TMessageRow& row : aRows) {
        bool exists = false;
        // The loop ends at the first failure, so stored is also the index of the current row and
        // picks its folder.
        const int32_t folder = aFolderIDs.at(stored);
        if (folder <= 0 || !InsertMessageRow(statements, row, folder, exists, nullptr))
            break;
        ++stored;
    }
    // A plain INSERT that fails undoes only itself: the rows before it are kept.
    return transaction.Finish(stored > 0) ? stored : 0;
}

size_t TEmailDBThread::InsertMessages(const std::vector<std::pair<const TArticle*, int32_t>>& aMessages,
                                      int32_t aFolderID) {
    std::vector<TFiledMessage> messages;
    messages.reserve(aMessages.size());
    for (const auto& [message, flags] : aMessages)
        messages.push_back({message, flags, aFolderID});
    return InsertFiledMessages(messages);
}

// Builds the rows before the database is involved. It stops at the first missing, empty or
// unsaveable message instead of skipping it, so the count returned still refers to the front of
// aMessages.
size_t TEmailDBThread::InsertFiledMessages(const std::vector<TFiledMessage>& aMessages) {
    std::vector<TMessageRow> rows;
    std::vector<int32_t> folders;
    rows.reserve(aMessages.size());
    folders.reserve(aMessages.size());
    for (const TFiledMessage& message : aMessages) {
        TMessageRow row;
        if (message.Message == nullptr || message.Message->IsEmpty() ||
            !MakeMessageRow(*message.Message, message.Flags, 0, row))
            break;
        rows.push_back(std::move(row));
        folders.push_back(message.FolderID);
    }
    return rows.empty() ? 0 : InsertMessageRows(rows, folders);
}

// The single-message way in, with the row built before the guard is taken. When the message is a
// duplicate the result is true with aMsgExists set, so a caller that needs the new id must check
// that flag first.
bool TEmailDBThread::InsertMessage(const TArticle& aMessage, int32_t aFolderID, int32_t aFlags,
                                   int32_t aSignatureID, bool aSetStatus, bool& aMsgExists, int32_t* aNewID) {
    aMsgExists = false;
    TMessageRow row;
    if (aFolderID <= 0 || aMessage.IsEmpty() || !MakeMessageRow(aMessage, aFlags, aSignatureID, row))
        return false;
    const TGuard guard(*this, true, aSetStatus);
    if (!guard.Allowed())
        return false;
    TTransaction transaction(*this);
    TInsertStatements statements;
    return transaction.Finish(transaction.Open() && PrepareInsert(statements) &&
                              InsertMessageRow(statements, row, aFolderID, aMsgExists, aNewID));
}

// Loads the stored article and, with aSetRead, marks it read. Marking comes last, so a message
// that could not be loaded stays unread. A failure to write the flag is ignored, because the
// message itself was delivered.
bool TEmailDBThread::GetMessage(int32_t aMessageID, TArticle& aMessage, bool aSetRead,
                                int32_t& aSignatureID) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    QByteArray stream;
    bool found = false;
    static_cast<void>(
        Select(QStringLiteral("SELECT msg_datastream, msg_signatureid FROM messages WHERE (id=?);"),
               {int64_t {aMessageID}}, [&](const TSQLiteStatement& aRow) {
                   stream = Blob(aRow, 0);
                   aSignatureID = Int(aRow, 1);
                   found = true;
                   return false;
               }));
    if (!found || !aMessage.LoadFromCompressedStream(stream))
        return false;
    int32_t flags = 0;
    // A message already read is not written again. That also keeps it from getting a new
    // FlagReadUntold mark for a change the server may know already.
    if (aSetRead && ReadFlags(aMessageID, flags) && (flags & FlagRead) == 0)
        static_cast<void>(
            WriteFlags(aMessageID, flags | FlagRead | (RowIsOnServer(aMessageID) ? FlagReadUntold : 0)));
    return true;
}

// aHasMessage tells whether the row has a stored article or just the header data that StoreHeader
// writes. After false the UID is empty and the folder is -1, while aFlags keeps its old value.
bool TEmailDBThread::GetMessageUID(int32_t aMessageID, QString& aUID, int32_t& aFolderID, int32_t& aFlags,
                                   bool& aHasMessage) {
    aFolderID = -1;
    aUID.clear();
    aHasMessage = false;
    const TGuard guard(*this, true);
    bool found = false;
    // Only reads: opening a message is what marks it read (GetMessage).
    return guard.Allowed() &&
           Select(
               QStringLiteral("SELECT msg_uid,msg_folderid,msg_flags,msg_read,msg_datastream FROM messages "
                              "WHERE (id=?);"),
               {int64_t {aMessageID}},
               [&](const TSQLiteStatement& aRow) {
                   aUID = aRow.ColumnText(0);
                   aFolderID = Int(aRow, 1);
                   aFlags = Int(aRow, 2) | (aRow.ColumnInt64(3) != 0 ? FlagRead : 0);
                   aHasMessage = !Blob(aRow, 4).isEmpty();
                   found = true;
                   return false;
               }) &&
           found;
}

// aID is written only when a row was found, so it keeps its old value after false.
bool TEmailDBThread::GetMessageID(int32_t aFolderID, const QString& aUID, int32_t& aID) {
    const TGuard guard(*this, false);
    if (!guard.Allowed())
        return false;
    const int64_t id =
        Scalar(QStringLiteral("SELECT id FROM messages WHERE (msg_folderid=?) AND (msg_uid=?);"),
               {int64_t {aFolderID}, aUID}, 0);
    if (id <= 0)
        return false;
    aID = static_cast<int32_t>(id);
    return true;
}

// Despite its name this overload returns the id of the folder that holds the UID, searched across
// the whole account, or -1. Different mailboxes can use the same UID; the overload with a folder
// id asks about one folder.
int32_t TEmailDBThread::MessagesExists(int32_t aAccountID, const QString& aUID) {
    const TGuard guard(*this, false);
    if (!guard.Allowed() || aUID.isEmpty())
        return -1;
    return static_cast<int32_t>(
        Scalar(QStringLiteral("SELECT folders.id FROM messages, folders WHERE "
                              "(folders.id=messages.msg_folderid) AND (folders.fld_accountid=?) "
                              "AND (messages.msg_uid=?);"),
               {int64_t {aAccountID}, aUID}, -1));
}

bool TEmailDBThread::UnReadCount(int32_t aFolderID, int32_t& aCount) {
    aCount = 0;
    const TGuard guard(*this, false);
    if (!guard.Allowed())
        return false;
    // The fallback of -1 tells a failed query from a folder without unread messages: the first
    // returns false, the second true, and aCount is 0 in both.
    const int64_t count =
        Scalar(QStringLiteral("SELECT COUNT(*) FROM messages WHERE ((msg_folderid=?) AND (msg_read=?));"),
               {int64_t {aFolderID}, int64_t {0}}, -1);
    aCount = count > 0 ? static_cast<int32_t>(count) : 0;
    return count >= 0;
}

// Lists a folder's headers, narrowed by whichever filter fields are filled and sorted by
// SortPiece. An empty folder returns true at once and leaves aHeaders as the caller passed it.
bool TEmailDBThread::GetHeaders(int32_t aFolderID, int32_t aOrder, const TFilterParameters& aFilter,
                                std::vector<TEmailHeaderInfo>& aHeaders) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aFolderID <= 0)
        return false;
    const int64_t count = Scalar(QStringLiteral("SELECT COUNT(*) FROM messages WHERE (msg_folderid=?);"),
                                 {int64_t {aFolderID}}, -1);
    if (count < 0)
        return false;
    if (count == 0)
        return true;
    QString sql =
        QStringLiteral("SELECT msg_subject,msg_from_name,msg_from_address,msg_date,id,msg_uid,msg_flags,"
                       "msg_read,msg_to,msg_internaldate FROM messages WHERE (msg_folderid=?) ");
    // Values are bound in the order of their question marks, so each condition added to the text
    // must append its values in the same step. The sender condition has two marks and therefore
    // adds its pattern twice.
    std::vector<TValue> values {int64_t {aFolderID}};
    if (!aFilter.MsgFrom.isEmpty()) {
        sql += QStringLiteral(
            " AND ((msg_from_name LIKE ? ESCAPE '\\') OR (msg_from_address LIKE ? ESCAPE '\\'))");
        values.emplace_back(Like(aFilter.MsgFrom));
        values.emplace_back(Like(aFilter.MsgFrom));
    }
    if (!aFilter.MsgTo.isEmpty()) {
        sql += QStringLiteral(" AND (msg_to LIKE ? ESCAPE '\\')");
        values.emplace_back(Like(aFilter.MsgTo));
    }
    if (!aFilter.MsgSubject.isEmpty()) {
        sql += QStringLiteral(" AND (msg_subject LIKE ? ESCAPE '\\')");
        values.emplace_back(Like(aFilter.MsgSubject));
    }
    if (!aFilter.MsgText.isEmpty()) {
        sql += QStringLiteral(" AND (msg_text LIKE ? ESCAPE '\\')");
        values.emplace_back(Like(aFilter.MsgText));
    }
    // The end day is taken whole.
    const QString from = DateTimeToDBStr(aFilter.MsgDateFrom);
    // TDateTime counts in days, so adding 1.0 moves the limit from the start of the last day to
    // the start of the next. The limits are compared as text, which needs a date format that sorts
    // in the order of time.
    const QString to = DateTimeToDBStr(aFilter.MsgDateTo + 1.0);
    if (aFilter.MsgDateFrom != 0 && aFilter.MsgDateTo != 0) {
        sql += QStringLiteral(" AND (msg_date BETWEEN ? AND ?)");
        values.emplace_back(from);
        values.emplace_back(to);
    } else if (aFilter.MsgDateFrom != 0) {
        sql += QStringLiteral(" AND (msg_date >= ?)");
        values.emplace_back(from);
    } else if (aFilter.MsgDateTo != 0) {
        sql += QStringLiteral(" AND (msg_date <= ?)");
        values.emplace_back(to);
    }
    sql += SortPiece(aOrder) + QLatin1Char(';');
    // The size is the count of the whole folder, taken before filtering. If a filter lets 3 of 10
    // messages through, the list still has 10 entries and just the first 3 are filled and have
    // Used set here, so readers must check Used.
    std::vector<TEmailHeaderInfo> headers(static_cast<size_t>(count));
    size_t i = 0;
    if (!Select(sql, values, [&](const TSQLiteStatement& aRow) {
            TEmailHeaderInfo& h = headers[i++];
            h.Subject = aRow.ColumnText(0);
            h.From_name = aRow.ColumnText(1);
            h.From_address = aRow.ColumnText(2);
            h.Date = DBStrToDateTime(aRow.ColumnText(3));
            h.ID = Int(aRow, 4);
            h.UID = aRow.ColumnText(5);
            // Joins the two columns that hold the flags into the one word that callers work with.
            h.Flags = Int(aRow, 6) | (aRow.ColumnInt64(7) != 0 ? FlagRead : 0);
            h.Recipients = aRow.ColumnText(8);
            h.IMAPInternalDate = DBStrToDateTime(aRow.ColumnText(9));
            h.Used = true;
            // Stops once each counted place is filled, so a row beyond the count cannot be written
            // past the end.
            return i < headers.size();
        }))
        return false;
    aHeaders = std::move(headers);
    return true;
}

// Gives the id, numeric UID and flags of each message in the folder. UID 0 stands for a text that
// is empty, has a character other than a digit, or does not fit 32 bits; IMAP does not use 0 as a
// UID, so the two cannot be confused.
bool TEmailDBThread::GetFolderUIDs(int32_t aFolderID, std::vector<TStoredUID>& aRows) {
    aRows.clear();
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aFolderID <= 0)
        return false;
    // The UIDs read as numbers by SQLite: a text for each of a large folder's rows cost more than
    // the query. Only digits make a UID.
    return Select(QStringLiteral("SELECT id, CASE WHEN msg_uid GLOB '[0-9]*' AND NOT msg_uid GLOB '*[^0-9]*' "
                                 "AND length(msg_uid) <= 10 THEN CAST(msg_uid AS INTEGER) ELSE 0 END, "
                                 "msg_flags, msg_read FROM messages WHERE (msg_folderid=?);"),
                  {int64_t {aFolderID}}, [&](const TSQLiteStatement& aRow) {
                      const int64_t uid = aRow.ColumnInt64(1);
                      // Ten digits can still be too large: "4294967296" passes the length check in
                      // the query but is one above UINT32_MAX, so it becomes 0 instead of being
                      // cut to a wrong number.
                      aRows.push_back({Int(aRow, 0), uid <= UINT32_MAX ? static_cast<uint32_t>(uid) : 0,
                                       Int(aRow, 2) | (aRow.ColumnInt64(3) != 0 ? FlagRead : 0)});
                      return true;
                  });
}

// Gives the flag word as callers know it, with FlagRead merged in from msg_read. False means no
// such message or a failed query, and aFlags is then unchanged. It takes no guard; the public
// methods around it hold one.
bool TEmailDBThread::ReadFlags(int32_t aMessageID, int32_t& aFlags) {
    bool found = false;
    return Select(QStringLiteral("SELECT msg_flags, msg_read FROM messages WHERE (id=?);"),
                  {int64_t {aMessageID}},
                  [&](const TSQLiteStatement& aRow) {
                      aFlags = Int(aRow, 0) | (aRow.ColumnInt64(1) != 0 ? FlagRead : 0);
                      found = true;
                      return false;
                  }) &&
           found;
}

// The reverse of ReadFlags: it splits FlagRead off into msg_read. The whole word is replaced, so a
// caller that wants to change one flag must read the word first. An id without a row simply
// matches nothing, and callers that care find that out through ReadFlags.
bool TEmailDBThread::WriteFlags(int32_t aMessageID, int32_t aFlags) {
    return ExecInTransaction(
        QStringLiteral("UPDATE messages SET msg_flags=?, msg_read=?   WHERE (id=?);"),
        {int64_t {aFlags & ~FlagRead}, int64_t {(aFlags & FlagRead) != 0 ? 1 : 0}, int64_t {aMessageID}});
}

// The old flags are read just to learn whether the message exists. aFlags then replaces the full
// word, so marks such as FlagReadUntold are lost unless the caller includes them.
bool TEmailDBThread::SetMessageFlags(int32_t aMessageID, int32_t aFlags) {
    const TGuard guard(*this, true);
    int32_t old = 0;
    return guard.Allowed() && ReadFlags(aMessageID, old) && WriteFlags(aMessageID, aFlags);
}

// All or nothing: after the first failed write the rest is skipped and the transaction undoes the
// earlier ones. It does not look whether each id exists, unlike SetMessageFlags.
bool TEmailDBThread::SetMessagesFlags(const std::vector<std::pair<int32_t, int32_t>>& aFlags) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    TTransaction transaction(*this);
    bool all = transaction.Open();
    for (const auto& [id, flags] : aFlags)
        all = all && WriteFlags(id, flags);
    return transaction.Finish(all);
}

bool TEmailDBThread::GetMessageFlags(int32_t aMessageID, int32_t& aFlags) {
    const TGuard guard(*this, true);
    return guard.Allowed() && ReadFlags(aMessageID, aFlags);
}

// Flips the bits of aMask in each message by itself, so a mixed selection stays mixed. Ids without
// a row are passed over. There is no transaction around the loop, so after a stop or a failed
// write the messages already flipped stay flipped.
bool TEmailDBThread::ToggleMessageFlags(const std::vector<int32_t>& aIDs, int32_t aMask) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    for (const int32_t id : aIDs) {
        if (Terminated())
            return false;
        int32_t flags = 0;
        // The untold mark is added with OR and not flipped, so toggling the read state twice
        // leaves it set and the final state is still reported.
        const int32_t untold = (aMask & FlagRead) != 0 && RowIsOnServer(id) ? FlagReadUntold : 0;
        if (ReadFlags(id, flags) && !WriteFlags(id, (flags ^ aMask) | untold))
            return false;
    }
    return true;
}

// A message counts as being on the server when it has a UID and its folder lies below the Inbox.
// Both are needed: a message moved to Archived keeps its UID but has left the mirrored tree.
// FolderIsRemote takes a guard while the caller's is still held, so TGuard has to allow nesting.
bool TEmailDBThread::RowIsOnServer(int32_t aMessageID) {
    int64_t folder = 0;
    QString uid;
    static_cast<void>(Select(QStringLiteral("SELECT msg_folderid, msg_uid FROM messages WHERE (id=?);"),
                             {int64_t {aMessageID}}, [&](const TSQLiteStatement& aRow) {
                                 folder = aRow.ColumnInt64(0);
                                 uid = aRow.ColumnText(1);
                                 return false;
                             }));
    return folder > 0 && !uid.isEmpty() && FolderIsRemote(static_cast<int32_t>(folder));
}

// Collects the messages of an account whose read or answered state the server has not been told
// yet. Once it has been, MarkFlagsTold clears the marks; until then the same rows come back with
// each call.
bool TEmailDBThread::GetUntoldFlags(int32_t aAccountID, std::vector<TUntoldFlags>& aRows) {
    aRows.clear();
    const TGuard guard(*this, true);
    return guard.Allowed() &&
           Select(QStringLiteral(
                      "SELECT messages.id, messages.msg_folderid, messages.msg_uid, messages.msg_flags, "
                      "messages.msg_read FROM messages, folders WHERE "
                      "(folders.id=messages.msg_folderid) AND (folders.fld_accountid=?) AND "
                      "((messages.msg_flags & ?)<>0);"),
                  {int64_t {aAccountID}, int64_t {FlagReadUntold | FlagAnsweredUntold}},
                  [&](const TSQLiteStatement& aRow) {
                      aRows.push_back({Int(aRow, 0), Int(aRow, 1), aRow.ColumnText(2),
                                       Int(aRow, 3) | (aRow.ColumnInt64(4) != 0 ? FlagRead : 0)});
                      return true;
                  });
}

// Clears the bits of aMarks inside the UPDATE itself, so a flag that changed after GetUntoldFlags
// read the row is kept. A msg_flags of 12 with aMarks 4 becomes 12 & ~4 = 8. The read state in
// msg_read is not touched.
bool TEmailDBThread::MarkFlagsTold(const std::vector<int32_t>& aIDs, int32_t aMarks) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    TTransaction transaction(*this);
    bool all = transaction.Open();
    for (const int32_t id : aIDs)
        all = all && Exec(QStringLiteral("UPDATE messages SET msg_flags=(msg_flags & ?) WHERE (id=?);"),
                          {int64_t {~aMarks}, int64_t {id}});
    return transaction.Finish(all);
}

// A message already answered returns true without a write, so a second reply does not set the
// untold mark again.
bool TEmailDBThread::MarkAnswered(int32_t aMessageID) {
    const TGuard guard(*this, true);
    int32_t flags = 0;
    return guard.Allowed() && ReadFlags(aMessageID, flags) &&
           ((flags & FlagAnswered) != 0 ||
            WriteFlags(aMessageID,
                       flags | FlagAnswered | (RowIsOnServer(aMessageID) ? FlagAnsweredUntold : 0)));
}

// Moves all the rows or none. After one failure the other ids are skipped and the transaction is
// undone. An id listed twice does no harm, since the second update still matches its row.
bool TEmailDBThread::MoveRows(const std::vector<int32_t>& aIDs, int32_t aDestination) {
    TTransaction transaction(*this);
    bool all = transaction.Open();
    for (const int32_t id : aIDs) {
        // A row that is not there is a failure too, not a silent success.
        all = all &&
              Exec(QStringLiteral("UPDATE messages SET msg_folderid=? WHERE (id=?);"),
                   {int64_t {aDestination}, int64_t {id}}) &&
              Scalar(QStringLiteral("SELECT changes();"), {}, 0) == 1;
    }
    return transaction.Finish(all);
}

// aIDs is the selection, and aMessageID is moved just when that is empty. It must be positive in
// both cases.
bool TEmailDBThread::MoveMessage(int32_t aMessageID, const std::vector<int32_t>& aIDs, int32_t aDestination) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aMessageID <= 0 || aDestination <= 0)
        return false;
    return MoveRows(aIDs.empty() ? std::vector<int32_t> {aMessageID} : aIDs, aDestination);
}

// Matches on UID and source folder together, because a UID means something only within its
// mailbox. A UID that is not in the source folder fails the whole move and undoes the earlier
// ones.
bool TEmailDBThread::MoveMessagesByUID(int32_t aSourceFolderID, const QStringList& aUIDs,
                                       int32_t aDestination) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aSourceFolderID <= 0 || aDestination <= 0 || aUIDs.isEmpty())
        return false;
    TTransaction transaction(*this);
    bool all = transaction.Open();
    for (const QString& uid : aUIDs) {
        all =
            all &&
            Exec(QStringLiteral("UPDATE messages SET msg_folderid=? WHERE (msg_uid=?) AND (msg_folderid=?);"),
                 {int64_t {aDestination}, uid, int64_t {aSourceFolderID}}) &&
            Scalar(QStringLiteral("SELECT changes();"), {}, 0) > 0;
    }
    return transaction.Finish(all);
}

// The account comes from the folder of aMessageID, and its Trash receives the whole selection, so
// aMessageID must name an existing message even when aIDs is filled. If it does not, folder,
// account and trash all come out as 0 and the result is false.
bool TEmailDBThread::TrashMessage(int32_t aMessageID, const std::vector<int32_t>& aIDs) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aMessageID <= 0)
        return false;
    const int64_t folder =
        Scalar(QStringLiteral("SELECT msg_folderid FROM messages WHERE (id=?);"), {int64_t {aMessageID}}, 0);
    const int64_t account =
        Scalar(QStringLiteral("SELECT fld_accountid FROM folders WHERE (id=?);"), {folder}, 0);
    const int32_t trash = account > 0 ? FolderIDOfType(static_cast<int32_t>(account), FolderTrash) : 0;
    return trash > 0 && MoveRows(aIDs.empty() ? std::vector<int32_t> {aMessageID} : aIDs, trash);
}

// Files each message in a folder below Archived named after the year of its date, creating that
// folder when needed: a message dated in 2023 goes to "2023". One transaction covers it all, so a
// failure also takes back the year folders made on the way.
bool TEmailDBThread::ArchiveMessages(int32_t aAccountID, int32_t aMessageID,
                                     const std::vector<int32_t>& aIDs) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    const int32_t archived = FolderIDOfType(aAccountID, FolderArchived);
    if (archived <= 0)
        return false;
    TTransaction transaction(*this);
    bool all = transaction.Open();
    for (const int32_t id : aIDs.empty() ? std::vector<int32_t> {aMessageID} : aIDs) {
        if (!all)
            break;
        const TDateTime date = DBStrToDateTime([&] {
            QString text;
            static_cast<void>(Select(QStringLiteral("SELECT msg_date FROM messages WHERE (id=?);"),
                                     {int64_t {id}}, [&](const TSQLiteStatement& aRow) {
                                         text = aRow.ColumnText(0);
                                         return false;
                                     }));
            return text;
        }());
        // A message without a date has no year to go to and stays.
        if (date == 0)
            continue;
        const QString year = QString::number(DecodeDateTime(date).Year);
        // Looked up anew for each message, so a year folder created for one message is found for
        // the next of the same year.
        int32_t folder = ChildFolder(aAccountID, archived, year);
        if (folder <= 0) {
            TEmailFolder created;
            created.accountid = aAccountID;
            created.parentid = archived;
            created.name = year;
            folder = InsertFolder(created);
        }
        all = folder > 0 && Exec(QStringLiteral("UPDATE messages SET msg_folderid=? WHERE (id=?);"),
                                 {int64_t {folder}, int64_t {id}});
    }
    return transaction.Finish(all);
}

// aUIDs is what the server still has, and messages with another UID go straight to Archived, not
// into year folders. The list must be complete: an empty one archives each message in the folder
// that has a UID. Messages without a UID were never matched to the server and stay.
bool TEmailDBThread::ArchiveMissingUIDs(int32_t aAccountID, int32_t aFolderID, const QStringList& aUIDs) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aAccountID <= 0 || aFolderID <= 0)
        return false;
    const int32_t archived = FolderIDOfType(aAccountID, FolderArchived);
    if (archived <= 0)
        return false;
    std::vector<int32_t> gone;
    if (!Select(QStringLiteral("SELECT id,msg_uid FROM messages WHERE (msg_folderid=?);"),
                {int64_t {aFolderID}}, [&](const TSQLiteStatement& aRow) {
                    const QString uid = aRow.ColumnText(1);
                    if (!uid.isEmpty() && !aUIDs.contains(uid))
                        gone.push_back(Int(aRow, 0));
                    return true;
                }))
        return false;
    // The rows are moved after the query has ended, not from its callback. Nothing missing is a
    // success.
    return gone.empty() || MoveRows(gone, archived);
}

// Deletes the selection, or aMessageID when aIDs is empty, as one change. Each id must be listed
// once: a second delete of the same row changes 0 rows, which counts as a failure and brings all
// of them back.
bool TEmailDBThread::DeleteMessage(int32_t aMessageID, const std::vector<int32_t>& aIDs) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aMessageID <= 0)
        return false;
    TTransaction transaction(*this);
    bool all = transaction.Open();
    for (const int32_t id : aIDs.empty() ? std::vector<int32_t> {aMessageID} : aIDs) {
        all = all && Exec(QStringLiteral("DELETE FROM messages WHERE (id=?);"), {int64_t {id}}) &&
              Scalar(QStringLiteral("SELECT changes();"), {}, 0) == 1;
    }
    return transaction.Finish(all);
}

// One UID may match several rows of the folder, so more than one change is accepted. A UID without
// a row, or one listed twice, fails and undoes the whole list.
bool TEmailDBThread::DeleteMessagesByUID(int32_t aFolderID, const QStringList& aUIDs) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aFolderID <= 0 || aUIDs.isEmpty())
        return false;
    TTransaction transaction(*this);
    bool all = transaction.Open();
    for (const QString& uid : aUIDs) {
        all = all &&
              Exec(QStringLiteral("DELETE FROM messages WHERE (msg_folderid=?) AND (msg_uid=?);"),
                   {int64_t {aFolderID}, uid}) &&
              Scalar(QStringLiteral("SELECT changes();"), {}, 0) > 0;
    }
    return transaction.Finish(all);
}

// Stores a row with header data but no article stream, signature or viewer text. GetMessageUID
// reports such a row with aHasMessage false, and UpdateMessage can fill in the rest later. There
// is no check for duplicates; callers can use MessagesExists for that.
bool TEmailDBThread::StoreHeader(int32_t aAccountID, const TArticle& aMessage, int32_t aFolderID,
                                 int32_t aFlags) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aAccountID <= 0 || aFolderID <= 0)
        return false;
    return ExecInTransaction(
        QStringLiteral(
            "INSERT OR ROLLBACK INTO messages (msg_folderid, msg_uid, msg_subject, msg_from_name, "
            "msg_from_address, msg_date, msg_flags, msg_read, msg_to, msg_internaldate) VALUES (?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?);"),
        {int64_t {aFolderID}, aMessage.UID, aMessage.Subject(), aMessage.FromName(), aMessage.FromAddress(),
         DateTimeToDBStr(aMessage.Date()), int64_t {aFlags & ~FlagRead},
         int64_t {(aFlags & FlagRead) != 0 ? 1 : 0}, aMessage.Recipients(),
         aMessage.IMAPInternalDate != 0 ? DateTimeToDBStr(aMessage.IMAPInternalDate) : QString()});
}

// The batch form of StoreHeader. Like InsertMessageRows it stops at the first failure and returns
// the number stored from the front, with those rows committed. A null message ends the batch in
// the same way.
size_t TEmailDBThread::StoreHeaders(int32_t aAccountID,
                                    const std::vector<std::pair<const TArticle*, int32_t>>& aMessages,
                                    int32_t aFolderID) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aAccountID <= 0 || aFolderID <= 0)
        return 0;
    TTransaction transaction(*this);
    if (!transaction.Open())
        return 0;
    size_t stored = 0;
    for (const auto& [message, flags] : aMessages) {
        // A plain INSERT that fails undoes only itself: the rows before it are kept.
        if (message == nullptr ||
            !Exec(QStringLiteral("INSERT INTO messages (msg_folderid, msg_uid, msg_subject, msg_from_name, "
                                 "msg_from_address, msg_date, msg_flags, msg_read, msg_to, msg_internaldate) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                  {int64_t {aFolderID}, message->UID, message->Subject(), message->FromName(),
                   message->FromAddress(), DateTimeToDBStr(message->Date()), int64_t {flags & ~FlagRead},
                   int64_t {(flags & FlagRead) != 0 ? 1 : 0}, message->Recipients(),
                   message->IMAPInternalDate != 0 ? DateTimeToDBStr(message->IMAPInternalDate) : QString()}))
            break;
        ++stored;
    }
    return transaction.Finish(stored > 0) ? stored : 0;
}

// Rewrites the whole row, which includes folder, flags and signature, so the caller has to pass
// the present values of what should stay. The article is compressed before the transaction starts,
// and one that gives no stream leaves the row as it was. An unknown id changes no row and gives
// false.
bool TEmailDBThread::UpdateMessage(const TArticle& aMessage, int32_t aMessageID, int32_t aFolderID,
                                   int32_t aFlags, int32_t aSignatureID) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aMessageID <= 0)
        return false;
    const QByteArray stream = aMessage.SaveToCompressedStream();
    if (stream.isEmpty())
        return false;
    TTransaction transaction(*this);
    return transaction.Finish(
        transaction.Open() &&
        Exec(QStringLiteral(
                 "UPDATE messages SET msg_uid=?,msg_subject=?,msg_from_name=?,msg_from_address=?,"
                 "msg_date=?,msg_datastream=?,msg_signatureid=?,msg_flags=?,msg_read=?,msg_folderid="
                 "?,msg_text=?,msg_to=?,msg_internaldate=?  WHERE (id=?);"),
             {aMessage.UID, aMessage.Subject(), aMessage.FromName(), aMessage.FromAddress(),
              DateTimeToDBStr(aMessage.Date()), stream, int64_t {aSignatureID}, int64_t {aFlags & ~FlagRead},
              int64_t {(aFlags & FlagRead) != 0 ? 1 : 0}, int64_t {aFolderID}, aMessage.ViewerText(),
              aMessage.Recipients(),
              aMessage.IMAPInternalDate != 0 ? DateTimeToDBStr(aMessage.IMAPInternalDate) : QString(),
              int64_t {aMessageID}}) &&
        Scalar(QStringLiteral("SELECT changes();"), {}, 0) > 0);
}

// Asks about a single folder. An empty UID gives false, since messages without one would otherwise
// all match each other. A failed query counts as not existing.
bool TEmailDBThread::MessagesExists(int32_t aAccountID, int32_t aFolderID, const QString& aUID) {
    const TGuard guard(*this, false);
    return guard.Allowed() && aAccountID > 0 && !aUID.isEmpty() &&
           Scalar(QStringLiteral("SELECT COUNT(*) FROM messages WHERE (msg_folderid=?) AND (msg_uid=?);"),
                  {int64_t {aFolderID}, aUID}, 0) > 0;
}

// A stored 0 is a valid answer and returns true: InsertFiledMessages writes it for its messages.
// Without a row aSignatureID is unchanged.
bool TEmailDBThread::GetSignatureID(int32_t aMessageID, int32_t& aSignatureID) {
    const TGuard guard(*this, true);
    bool found = false;
    return guard.Allowed() &&
           Select(QStringLiteral("SELECT msg_signatureid FROM messages WHERE (id=?);"),
                  {int64_t {aMessageID}},
                  [&](const TSQLiteStatement& aRow) {
                      aSignatureID = Int(aRow, 0);
                      found = true;
                      return false;
                  }) &&
           found;
}

// An empty folder gives false here and leaves aIDs unchanged, unlike GetSubFolderIDs, which
// answers true with an empty list.
bool TEmailDBThread::GetMsgIDs(int32_t aFolderID, std::vector<int32_t>& aIDs) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    std::vector<int32_t> ids;
    if (!Select(QStringLiteral("SELECT id FROM messages WHERE (msg_folderid=?);"), {int64_t {aFolderID}},
                [&](const TSQLiteStatement& aRow) {
                    ids.push_back(Int(aRow, 0));
                    return !Terminated();
                }) ||
        ids.empty())
        return false;
    aIDs = std::move(ids);
    return true;
}
