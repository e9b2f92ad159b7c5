#include "storage/messages/MessageStoreThread.h"

#include <sqlite3.h>

#include "storage/DatabaseMessages.h"
#include "storage/SQLiteStatement.h"

bool TMessageStoreThread::Exec(const QString& aSQL, std::initializer_list<TValue> aValues) {
    return Exec(aSQL, std::vector<TValue>(aValues));
}

bool TMessageStoreThread::Exec(const QString& aSQL, const std::vector<TValue>& aValues) {
    return Select(aSQL, aValues, nullptr);
}

bool TMessageStoreThread::Select(const QString& aSQL, const std::vector<TValue>& aValues,
                                 const TRowReader& aRow) {
    TSQLiteStatement statement;
    if (!PrepareStatement(aSQL, statement) || !BindAll(statement, aValues))
        return false;
    for (;;) {
        const int step = StepStatement(statement);
        if (step == SQLITE_DONE)
            return true;
        if (step != SQLITE_ROW)
            return false;
        if (aRow && !aRow(statement))
            return true;
    }
}

bool TMessageStoreThread::BindAll(const TSQLiteStatement& aStatement,
                                  const std::vector<TValue>& aValues) const {
    int index = 0;
    for (const TValue& value : aValues) {
        ++index;
        bool bound = true;
        if (const auto* number = std::get_if<int64_t>(&value))
            bound = BindInt64(aStatement, index, *number);
        else if (const auto* text = std::get_if<QString>(&value))
            bound = BindText(aStatement, index, *text);
        else if (const auto* bytes = std::get_if<QByteArray>(&value))
            bound = BindBlob(aStatement, index, static_cast<int>(bytes->size()), bytes->constData());
        if (!bound)
            return false;
    }
    return true;
}

bool TMessageStoreThread::StepRows(const TSQLiteStatement& aStatement, const std::vector<TValue>& aValues) {
    return ResetStatement(aStatement) && BindAll(aStatement, aValues) &&
           StepStatement(aStatement) == SQLITE_DONE;
}

int64_t TMessageStoreThread::Scalar(const QString& aSQL, const std::vector<TValue>& aValues,
                                    int64_t aDefault) {
    int64_t result = aDefault;
    static_cast<void>(Select(aSQL, aValues, [&](const TSQLiteStatement& aRow) {
        if (sqlite3_column_type(aRow.Handle(), 0) != SQLITE_NULL)
            result = aRow.ColumnInt64(0);
        return false;
    }));
    return result;
}

bool TMessageStoreThread::ExecInTransaction(const QString& aSQL, const std::vector<TValue>& aValues) {
    TTransaction transaction(*this);
    return transaction.Finish(transaction.Open() && Exec(aSQL, aValues));
}

int64_t TMessageStoreThread::Changes() {
    return Scalar(QStringLiteral("SELECT changes();"), {}, 0);
}

QByteArray TMessageStoreThread::Blob(const TSQLiteStatement& aStatement, int aColumn) const {
    QByteArray bytes;
    if (!ColumnToStream(aStatement, aColumn, bytes))
        return {};
    return bytes;
}

bool TMessageStoreThread::KeepFolderInCache() {
    return Exec(QStringLiteral("PRAGMA cache_size=-65536;"));
}

bool TMessageStoreThread::CreateTable(const QString& aName, const QString& aSQL) {
    if (TableExists(aName))
        return true;
    SendDMMessage(DMM_CREATING_DATABASE, 0, 0);
    return Exec(aSQL);
}

bool TMessageStoreThread::ReadArtFlags(int64_t aOwnerID, TArticlesFlagsCfgArray& aRules) {
    TArticlesFlagsCfgArray rules;
    for (TArticlesFlagsCfg& rule : rules)
        rule.ImageIdx = -1;
    if (!Select(QStringLiteral("SELECT aflg_index,aflg_field,aflg_image,aflg_search,aflg_descr FROM artflags "
                               "WHERE (aflg_accountid=?) ORDER BY aflg_index;"),
                {aOwnerID}, [&](const TSQLiteStatement& aRow) {
                    const int64_t index = aRow.ColumnInt64(0);
                    if (index >= 0 && index < ArticlesFlagsCfgCount) {
                        TArticlesFlagsCfg& rule = rules[static_cast<size_t>(index)];
                        rule.Field = static_cast<int32_t>(aRow.ColumnInt64(1));
                        rule.ImageIdx = static_cast<int32_t>(aRow.ColumnInt64(2));
                        rule.SearchStr = aRow.ColumnText(3);
                        rule.Description = aRow.ColumnText(4);
                    }
                    return true;
                }))
        return false;
    aRules = rules;
    return true;
}

bool TMessageStoreThread::WriteArtFlags(int64_t aOwnerID, const TArticlesFlagsCfgArray& aRules) {
    TTransaction transaction(*this);
    bool all = transaction.Open() &&
               Exec(QStringLiteral("DELETE FROM artflags WHERE (aflg_accountid=?);"), {aOwnerID});
    for (int32_t index = 0; all && index < ArticlesFlagsCfgCount; ++index) {
        const TArticlesFlagsCfg& rule = aRules[static_cast<size_t>(index)];
        all = !Terminated() &&
              Exec(QStringLiteral("INSERT OR ROLLBACK INTO artflags (aflg_index,aflg_accountid,aflg_field,"
                                  "aflg_image,aflg_search,aflg_descr) VALUES (?, ?, ?, ?, ?, ?);"),
                   {int64_t {index}, aOwnerID, int64_t {rule.Field}, int64_t {rule.ImageIdx}, rule.SearchStr,
                    rule.Description});
    }
    return transaction.Finish(all);
}

QString TMessageStoreThread::SortClause(int32_t aOrder, std::initializer_list<const char*> aColumns) {
    int shift = static_cast<int>(aColumns.size()) * 2;
    for (const char* column : aColumns) {
        shift -= 2;
        const int32_t value = (aOrder >> shift) & 3;
        // Subjects and names sort as people read them, whatever their letter case.
        if (value == 1 || value == 2)
            return QStringLiteral("ORDER BY %1 COLLATE NOCASE %2")
                .arg(QLatin1String(column), value == 1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    }
    return {};
}
