// The news store's article headers, articles, deletions, labels and flag toggles.
#include "core/MailValueHelpers.h"
#include "platform/base/Messages.h"
#include "storage/SQLiteStatement.h"
#include "storage/messages/Article.h"
#include "storage/messages/NNTPDBThread.h"

namespace {

int32_t Int(const TSQLiteStatement& aRow, int aColumn) {
    return static_cast<int32_t>(aRow.ColumnInt64(aColumn));
}

} // namespace

int32_t TNNTPDBThread::ArticleRowID(int32_t aNewsgroupID, const QString& aMessageID) {
    return static_cast<int32_t>(
        Scalar(QStringLiteral("SELECT id FROM articles WHERE (art_newsgroupid=?) AND (art_messageid=?);"),
               {int64_t {aNewsgroupID}, aMessageID}, -1));
}

bool TNNTPDBThread::StoreHeaders(int32_t aNewsgroupID, std::vector<TNNTPArticleHeader>& aHeaders,
                                 int64_t aMin, int64_t aMax, int64_t aMaxArt) {
    const TGuard guard(*this, true);
    if (!guard.Allowed() || aNewsgroupID <= 0)
        return false;
    const int64_t first = std::max<int64_t>(aMin, 0);
    const int64_t last = std::min<int64_t>(aMax, static_cast<int64_t>(aHeaders.size()) - 1);
    const auto isNew = [&](const TNNTPArticleHeader& aHeader) {
        return aHeader.Used && aHeader.Number > aMaxArt;
    };
    // The label pass: only when some rule is stored do the rules decide the labels.
    TArticlesFlagsCfgArray rules;
    if (!aHeaders.empty() &&
        Scalar(QStringLiteral("SELECT COUNT(*) FROM artflags WHERE (aflg_accountid=0);"), {}, 0) > 0 &&
        ReadArtFlags(0, rules)) {
        for (int64_t i = first; i <= last && !Terminated(); ++i) {
            TNNTPArticleHeader& header = aHeaders[static_cast<size_t>(i)];
            if (isNew(header))
                header.Flags = MatchArticleFlagRules(header.From_name + u' ' + header.From_address, QString(),
                                                     header.Subject, rules);
        }
    }
    TTransaction transaction(*this);
    TSQLiteStatement insert;
    bool all =
        transaction.Open() &&
        PrepareStatement(QStringLiteral("INSERT OR ROLLBACK INTO articles (art_newsgroupid, art_messageid, "
                                        "art_subject, art_from_name, art_from_address, art_date, art_flags, "
                                        "art_number)  VALUES (?, ?, ?, ?, ?, ?, ?, ?);"),
                         insert);
    for (int64_t i = first; all && i <= last; ++i) {
        const TNNTPArticleHeader& header = aHeaders[static_cast<size_t>(i)];
        if (!isNew(header))
            continue;
        all = !Terminated() &&
              StepRows(insert, {int64_t {aNewsgroupID}, header.MessageID, header.Subject, header.From_name,
                                header.From_address, DateTimeToDBStr(header.Date), int64_t {header.Flags},
                                header.Number});
    }
    return transaction.Finish(all);
}

bool TNNTPDBThread::ListHeaders(const QString& aSQL, int64_t aKey, const QString& aCountSQL,
                                std::vector<TNNTPArticleHeader>& aHeaders, bool aLocal) {
    const int64_t count = Scalar(aCountSQL, {aKey}, -1);
    if (count < 0)
        return false;
    if (count == 0)
        return true;
    std::vector<TNNTPArticleHeader> headers;
    headers.reserve(static_cast<size_t>(count));
    if (!Select(aSQL, {aKey}, [&](const TSQLiteStatement& aRow) {
            TNNTPArticleHeader h;
            h.ID = Int(aRow, 0);
            h.Subject = aRow.ColumnText(1);
            h.From_name = aRow.ColumnText(2);
            h.From_address = aRow.ColumnText(3);
            h.Date = DBStrToDateTime(aRow.ColumnText(4));
            if (aLocal) {
                h.Flags = Int(aRow, 5);
                h.Used = true;
            } else {
                h.MessageID = aRow.ColumnText(5);
                h.Number = aRow.ColumnInt64(6);
                h.Flags = Int(aRow, 7);
                h.Used = true;
            }
            headers.push_back(std::move(h));
            return static_cast<int64_t>(headers.size()) < count && !Terminated();
        }))
        return false;
    aHeaders = std::move(headers);
    return true;
}

bool TNNTPDBThread::GetHeaders(int32_t aNewsgroupID, std::vector<TNNTPArticleHeader>& aHeaders,
                               int32_t aOrder) {
    const TGuard guard(*this, true);
    return guard.Allowed() && aNewsgroupID > 0 &&
           ListHeaders(
               QStringLiteral("SELECT id,art_subject,art_from_name,art_from_address,art_date,art_messageid,"
                              "art_number,art_flags FROM articles WHERE (art_newsgroupid=?) ") +
                   SortClause(aOrder, {"art_subject", "art_from_name", "art_date"}) + u';',
               aNewsgroupID, QStringLiteral("SELECT COUNT(*) FROM articles WHERE (art_newsgroupid=?);"),
               aHeaders, false);
}

bool TNNTPDBThread::GetHeader(int32_t aNewsgroupID, const QString& aMessageID, TNNTPArticleHeader& aHeader) {
    const TGuard guard(*this, true);
    bool found = false;
    return guard.Allowed() &&
           Select(QStringLiteral(
                      "SELECT art_subject,art_from_name,art_from_address,art_date,art_messageid,art_flags "
                      "FROM articles WHERE (art_newsgroupid=?) AND (art_messageid=?);"),
                  {int64_t {aNewsgroupID}, aMessageID},
                  [&](const TSQLiteStatement& aRow) {
                      aHeader.Subject = aRow.ColumnText(0);
                      aHeader.From_name = aRow.ColumnText(1);
                      aHeader.From_address = aRow.ColumnText(2);
                      aHeader.Date = DBStrToDateTime(aRow.ColumnText(3));
                      aHeader.MessageID = aRow.ColumnText(4);
                      aHeader.Flags = Int(aRow, 5);
                      found = true;
                      return false;
                  }) &&
           found;
}

int64_t TNNTPDBThread::MaxArticleNumber(int32_t aNewsgroupID) {
    const TGuard guard(*this, true);
    return guard.Allowed()
               ? Scalar(QStringLiteral("SELECT MAX(art_number) FROM articles WHERE (art_newsgroupid=?);"),
                        {int64_t {aNewsgroupID}}, 0)
               : 0;
}

bool TNNTPDBThread::StoreArticle(int32_t aNewsgroupID, const QString& aMessageID, const TArticle& aArticle,
                                 int32_t aFlags) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    const int32_t id = ArticleRowID(aNewsgroupID, aMessageID);
    const QByteArray stream = aArticle.SaveToCompressedStream();
    if (id <= 0 || stream.isEmpty())
        return false;
    TTransaction transaction(*this);
    const int64_t flags =
        Scalar(QStringLiteral("SELECT art_flags FROM articles WHERE (id=?);"), {int64_t {id}}, -1);
    return transaction.Finish(
        transaction.Open() && flags >= 0 &&
        Exec(QStringLiteral("UPDATE articles SET art_flags=?, art_datastream=? WHERE (id=?);"),
             {flags | aFlags, stream, int64_t {id}}));
}

bool TNNTPDBThread::GetArticle(int32_t aNewsgroupID, const QString& aMessageID, TArticle& aArticle) {
    const TGuard guard(*this, true);
    QByteArray stream;
    return guard.Allowed() &&
           Select(QStringLiteral(
                      "SELECT art_datastream FROM articles WHERE (art_newsgroupid=?) AND (art_messageid=?);"),
                  {int64_t {aNewsgroupID}, aMessageID},
                  [&](const TSQLiteStatement& aRow) {
                      stream = Blob(aRow, 0);
                      return false;
                  }) &&
           !stream.isEmpty() && aArticle.LoadFromCompressedStream(stream);
}

bool TNNTPDBThread::SetArticleRead(int32_t aNewsgroupID, const QString& aMessageID, bool aRead) {
    const TGuard guard(*this, true);
    if (!guard.Allowed())
        return false;
    const int32_t id = ArticleRowID(aNewsgroupID, aMessageID);
    const int64_t flags =
        id > 0 ? Scalar(QStringLiteral("SELECT art_flags FROM articles WHERE (id=?);"), {int64_t {id}}, -1)
               : -1;
    return flags >= 0 &&
           ExecInTransaction(QStringLiteral("UPDATE articles SET art_flags=? WHERE (id=?);"),
                             {aRead ? (flags | FlagRead) : (flags & ~int64_t {FlagRead}), int64_t {id}});
}

bool TNNTPDBThread::DeleteArticles(int32_t aNewsgroupID, int64_t aArtNumber) {
    const TGuard guard(*this, false);
    if (!guard.Allowed() || aNewsgroupID <= 0 || aArtNumber < 0)
        return false;
    return aArtNumber == 0
               ? ExecInTransaction(QStringLiteral("DELETE FROM articles WHERE (art_newsgroupid=?);"),
                                   {int64_t {aNewsgroupID}})
               : ExecInTransaction(
                     QStringLiteral("DELETE FROM articles WHERE (art_number<?) AND (art_newsgroupid=?);"),
                     {aArtNumber, int64_t {aNewsgroupID}});
}

bool TNNTPDBThread::DeleteArticlesByDate(int32_t aNewsgroupID, TDateTime aDate) {
    const TGuard guard(*this, false);
    return guard.Allowed() && aNewsgroupID > 0 && aDate > 0 &&
           ExecInTransaction(
               QStringLiteral("DELETE FROM articles WHERE (art_date<?) AND (art_newsgroupid=?);"),
               {DateTimeToDBStr(aDate), int64_t {aNewsgroupID}});
}

bool TNNTPDBThread::DeleteUnsubsArticles() {
    const TGuard guard(*this, false);
    return guard.Allowed() &&
           ExecInTransaction(
               QStringLiteral("DELETE FROM articles WHERE articles.art_newsgroupid NOT IN ( SELECT "
                              "newsgroups.id FROM newsgroups WHERE (ng_subscribed=?));"),
               {int64_t {1}});
}

bool TNNTPDBThread::GetArtFlags(TArticlesFlagsCfgArray& aRules) {
    const TGuard guard(*this, true);
    return guard.Allowed() && ReadArtFlags(0, aRules);
}

bool TNNTPDBThread::SetArtFlags(const TArticlesFlagsCfgArray& aRules) {
    const TGuard guard(*this, true, false);
    return guard.Allowed() && WriteArtFlags(0, aRules);
}

bool TNNTPDBThread::ToggleMessageFlags(int32_t aFlags, const std::vector<int32_t>& aSelection,
                                       bool aLocalFolder) {
    const TGuard guard(*this, true, false);
    if (!guard.Allowed())
        return false;
    const QString read = aLocalFolder ? QStringLiteral("SELECT lart_flags FROM localarticles WHERE (id=?);")
                                      : QStringLiteral("SELECT art_flags FROM articles WHERE (id=?);");
    const QString write = aLocalFolder ? QStringLiteral("UPDATE localarticles SET lart_flags=? WHERE (id=?);")
                                       : QStringLiteral("UPDATE articles SET art_flags=? WHERE (id=?);");
    // A selection changes whole: a label or read mark is never left on part of it.
    TTransaction transaction(*this);
    bool all = transaction.Open();
    for (const int32_t id : aSelection) {
        if (!all || Terminated()) {
            all = false;
            break;
        }
        const int64_t flags = Scalar(read, {int64_t {id}}, -1);
        if (flags >= 0)
            all = Exec(write, {flags ^ aFlags, int64_t {id}});
    }
    return transaction.Finish(all);
}
