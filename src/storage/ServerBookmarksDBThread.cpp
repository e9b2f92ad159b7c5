/*
 * Generates the SQL for the bookmark table of one server kind from its column list and moves rows
 * between statements and bookmarks by position. The constructor builds the statements from FTable,
 * and CreateTables makes the table, its triggers and seed rows when the table is missing.
 * TRowBinder and TRowReader step through values without naming columns, so the order in
 * ServerColumns, Lead and Placement has to change together.
 */
#include "storage/ServerBookmarksDBThread.h"

#include <utility>

#include <QStringList>

#include "core/text/DateUtils.h"
#include "storage/CommonBookmark.h"
#include "storage/SQLiteStatement.h"

// MakeStatements reads FTable, so FTable has to be declared before FStatements in the class:
// members are initialized in the order of declaration.
TServerBookmarksDBThread::TServerBookmarksDBThread(TDownloadManagerServices* aDownloadManagerObj,
                                                   const QString& aDBPath, TServerBookmarkTable aTable)
    : TCommonBookmarksDBThread(aDownloadManagerObj), FTable(std::move(aTable)),
      FStatements(MakeStatements()) {
    SetDBPath(aDBPath);
}

// Splits text such as "host TEXT, username TEXT" into name and type pairs. A declaration that is
// not exactly two words is left out without an error, so a constraint such as NOT NULL cannot be
// written here.
std::vector<TServerBookmarkColumn> TServerBookmarksDBThread::Columns(const char* aDeclarations) {
    std::vector<TServerBookmarkColumn> columns;
    for (const QString& declaration : QString::fromLatin1(aDeclarations).split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = declaration.split(u' ', Qt::SkipEmptyParts);
        if (words.size() == 2)
            columns.push_back({words[0], words[1]});
    }
    return columns;
}

// The kind's own columns go in two places: aMiddle between the password and parent_id, aLast after
// position. The fixed columns around them are in the order that Lead and Placement bind and read.
std::vector<TServerBookmarkColumn> TServerBookmarksDBThread::ServerColumns(const char* aMiddle,
                                                                           const char* aLast) {
    std::vector<TServerBookmarkColumn> columns =
        Columns("type INTEGER, host TEXT, username TEXT, password TEXT");
    for (const char* declarations :
         {aMiddle, "parent_id INTEGER, last_modified TEXT, position INTEGER", aLast}) {
        const std::vector<TServerBookmarkColumn> more = Columns(declarations);
        columns.insert(columns.end(), more.begin(), more.end());
    }
    return columns;
}

// The kind in lower case makes the prefix: a Kind of "Xyz" turns "host" into "xyzbk_host".
QString TServerBookmarksDBThread::ColumnName(const QString& aName) const {
    return QString::fromLatin1(FTable.Kind).toLower() + QStringLiteral("bk_") + aName;
}

// The id comes first and the rest in list order, which is the order SELECT * returns and
// TRowReader::Lead starts from.
QString TServerBookmarksDBThread::CreateTableSQL() const {
    QStringList columns {QStringLiteral("id INTEGER PRIMARY KEY")};
    for (const TServerBookmarkColumn& column : FTable.Columns)
        columns.append(ColumnName(column.Name) + u' ' + column.Type);
    return QStringLiteral("CREATE TABLE bookmarks (%1);").arg(columns.join(u','));
}

// Leaves part of the upkeep to the database: deleting a row of type 1 deletes the rows whose
// parent it is, an insert places the row last among its siblings, and inserts and updates pass the
// row's modification time to its parent. For an insert the highest position is taken with the new
// row included: beside siblings at 1 and 2, a row inserted with 0 ends at 3.
std::vector<QString> TServerBookmarksDBThread::TriggersSQL() const {
    const QString type = ColumnName(QStringLiteral("type"));
    const QString parent = ColumnName(QStringLiteral("parent_id"));
    const QString position = ColumnName(QStringLiteral("position"));
    const QString modified = ColumnName(QStringLiteral("last_modified"));
    return {
        QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS bookmarks_bef_del BEFORE DELETE ON bookmarks FOR EACH ROW "
            "WHEN (OLD.%1=1) BEGIN DELETE FROM bookmarks WHERE (%2=OLD.id); END")
            .arg(type, parent),
        QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS bookmarks_aft_ins AFTER INSERT ON bookmarks FOR EACH ROW "
            "BEGIN UPDATE bookmarks SET %1=(SELECT MAX(%1) + 1 FROM bookmarks WHERE (%2=NEW.%2)) "
            "WHERE (id=NEW.id); UPDATE bookmarks SET %3=NEW.%3 WHERE (id=NEW.%2); END")
            .arg(position, parent, modified),
        QStringLiteral(
            "CREATE TRIGGER IF NOT EXISTS bookmarks_aft_upd AFTER UPDATE ON bookmarks FOR EACH ROW "
            "BEGIN UPDATE bookmarks SET %1=NEW.%1 WHERE (id=NEW.%2); END")
            .arg(modified, parent),
    };
}

// Insert and Update have one placeholder per column in list order, so the same binding code serves
// both. Update has one more at the end for the id: with 9 columns it is parameter 10.
TCommonBookmarksDBThread::TStatements TServerBookmarksDBThread::MakeStatements() const {
    QStringList names;
    QStringList marks;
    QStringList assignments;
    for (const TServerBookmarkColumn& column : FTable.Columns) {
        const QString name = ColumnName(column.Name);
        names.append(name);
        marks.append(QStringLiteral("?"));
        assignments.append(name + QStringLiteral("=?"));
    }
    const QString type = ColumnName(QStringLiteral("type"));
    const QString parent = ColumnName(QStringLiteral("parent_id"));
    const QString position = ColumnName(QStringLiteral("position"));
    return {
        .FindRoot = QStringLiteral("SELECT id FROM bookmarks WHERE (%1=0);").arg(type),
        .Insert = QStringLiteral("INSERT INTO bookmarks (%1) VALUES (%2);")
                      .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        .Update = QStringLiteral("UPDATE bookmarks SET %1 WHERE (id=?);")
                      .arg(assignments.join(QStringLiteral(", "))),
        .Delete = QStringLiteral("DELETE FROM bookmarks WHERE (id=?);"),
        .ReadOne = QStringLiteral("SELECT * FROM bookmarks WHERE (id=?);"),
        .ReadChildren =
            QStringLiteral("SELECT * FROM bookmarks WHERE (%1 = ?) ORDER BY %2;").arg(parent, position),
        .ReadTree = QStringLiteral("SELECT * FROM bookmarks ORDER BY %1,%2;").arg(parent, position),
        .ClearAllButRoot = QStringLiteral("DELETE FROM bookmarks WHERE NOT(%1=0);").arg(type),
        .TouchRoot = QStringLiteral("UPDATE bookmarks SET %1=? WHERE (id=?);")
                         .arg(ColumnName(QStringLiteral("last_modified"))),
    };
}

void TServerBookmarksDBThread::Execute() {
    RunMessageLoop(FTable.ReadyBit);
}

QString TServerBookmarksDBThread::GetThreadsInfo() const {
    return FormatThreadsInfo(QString::fromLatin1(FTable.Kind) + QStringLiteral("BookmarksDB ("));
}

// The kind is part of the name, so stores of different kinds don't share a mutex name.
QString TServerBookmarksDBThread::GetMutexName() const {
    return QStringLiteral("Corvalune_%1bookmarksdb_mutex").arg(QString::fromLatin1(FTable.Kind).toLower());
}

bool TServerBookmarksDBThread::CreateTables() {
    if (TableExists(QStringLiteral("bookmarks"))) {
        // A table that could not be brought up to date would fail every later statement: the store
        // reports itself failed instead of ready.
        return BringTableUpToDate() && FindOrCreateRoot();
    }
    if (!ExecSQL(CreateTableSQL()))
        return false;
    for (const QString& trigger : TriggersSQL()) {
        if (!ExecSQL(trigger))
            return false;
    }
    // One transaction for all seed rows: committed one by one they cost a fresh profile's start
    // hundreds of disk syncs before the hub was ready. Rows written before a failure are kept.
    TTransaction transaction(*this);
    const bool seeded = transaction.Open() && SeedTable();
    // Finish stands on the left so that it runs even when seeding failed; the other way round, a
    // failure would skip it.
    return transaction.Finish(true) && seeded;
}

// Queues a copy made by NewBookmark, so the caller keeps its own object and may change it
// afterwards. A null bookmark, one without content, or a call after termination is ignored.
void TServerBookmarksDBThread::StoreCopy(const TCommonBookmark* aBookmark) {
    if (Terminated() || aBookmark == nullptr || !aBookmark->HasContent())
        return;
    std::unique_ptr<TCommonBookmark> copy = NewBookmark();
    copy->CopyBookmark(aBookmark);
    // A negative parent means none was chosen, and the bookmark goes directly under the root.
    if (copy->FParentID < 0)
        copy->FParentID = RootBookmarkID();
    AddPendingBookmark(std::move(copy));
}

// FIndex moves on before the bind because SQLite counts parameters from 1. After the first failure
// nothing more is bound and FOK stays false, so one check at the end covers the whole row.
void TServerBookmarksDBThread::TRowBinder::Text(const QString& aValue) {
    FOK = FOK && FStore.BindText(FStatement, ++FIndex, aValue);
}

void TServerBookmarksDBThread::TRowBinder::Number(int64_t aValue) {
    FOK = FOK && FStore.BindInt64(FStatement, ++FIndex, aValue);
}

void TServerBookmarksDBThread::TRowBinder::Secret(const QString& aPassword) {
    const std::optional<QString> stored = FStore.EncryptField(aPassword);
    FOK = FOK && stored.has_value();
    Text(stored.value_or(QString()));
}

// Binds the first four columns of ServerColumns. The id is not among them, unlike in the reader's
// Lead.
void TServerBookmarksDBThread::TRowBinder::Lead(const TCommonBookmark& aBookmark, const QString& aHost,
                                                const QString& aUsername, const QString& aPassword) {
    Number(aBookmark.FBookmarkType);
    Text(aHost);
    Text(aUsername);
    Secret(aPassword);
}

// With aNewParentID the row is bound under that parent and stamped with the present UTC time;
// without it the bookmark's own parent and time are kept.
void TServerBookmarksDBThread::TRowBinder::Placement(const TCommonBookmark& aBookmark,
                                                     std::optional<int32_t> aNewParentID) {
    Number(aNewParentID.value_or(aBookmark.FParentID));
    Text(DateTimeToDBStr(aNewParentID ? UTCNow() : aBookmark.FLastModified));
    Number(aBookmark.FPosition);
}

// The column moves on after the read because SQLite counts result columns from 0. Each read takes
// the next column, so a value that isn't needed must still be read to keep the rest in place.
QString TServerBookmarksDBThread::TRowReader::Text() {
    return FStatement.ColumnText(FColumn++);
}

int32_t TServerBookmarksDBThread::TRowReader::Number() {
    return static_cast<int32_t>(FStatement.ColumnInt64(FColumn++));
}

bool TServerBookmarksDBThread::TRowReader::Flag() {
    return FStatement.ColumnInt64(FColumn++) != 0;
}

TDateTime TServerBookmarksDBThread::TRowReader::Time() {
    return DBStrToDateTime(Text());
}

QString TServerBookmarksDBThread::TRowReader::Secret() {
    return FStore.DecryptField(Text());
}

// Must be the first read of a row, since it begins with the id that SELECT * puts in front.
void TServerBookmarksDBThread::TRowReader::Lead(TCommonBookmark& aBookmark, QString& aHost,
                                                QString& aUsername, QString& aPassword) {
    aBookmark.FID = Number();
    aBookmark.FBookmarkType = Number();
    aHost = Text();
    aUsername = Text();
    aPassword = Secret();
}

// Comes after the kind's middle columns have been read, and before any columns that follow
// position.
void TServerBookmarksDBThread::TRowReader::Placement(TCommonBookmark& aBookmark) {
    aBookmark.FParentID = Number();
    aBookmark.FLastModified = Time();
    aBookmark.FPosition = Number();
}
