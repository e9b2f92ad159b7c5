#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "storage/CommonBookmarksDBThread.h"

// One column of a server bookmark table after id: its name without the table's prefix and its
// SQL type.
struct TServerBookmarkColumn {
    QString Name;
    QString Type;
};

// What tells one server bookmark store's file from another's: the kind ("FTP"), which names the
// columns (prefix "ftpbk_"), the thread ("FTPBookmarksDB") and the file's lock, and the columns after
// id in table order.
struct TServerBookmarkTable {
    const char* Kind;
    std::vector<TServerBookmarkColumn> Columns;
    uint32_t ReadyBit;
};

// Base of the FTP and IRC bookmark stores: one table "bookmarks" whose statements, triggers and
// creation follow from its TServerBookmarkTable; a new file is seeded by the store, an existing one
// is brought up to date by it. The kinds supply the binding and reading of their rows in table
// order, for which the row binder and reader below keep the count.
class TServerBookmarksDBThread : public TCommonBookmarksDBThread {
public:
    TServerBookmarksDBThread(TDownloadManagerServices* aDownloadManagerObj, const QString& aDBPath,
                             TServerBookmarkTable aTable);

    // The columns of declarations in SQL's words without the prefix: "name TEXT, port INTEGER".
    [[nodiscard]] static std::vector<TServerBookmarkColumn> Columns(const char* aDeclarations);
    // A server table's columns in order: the row's kind, the server's host and login (user name and
    // password), aMiddle, the row's place in the tree (parent, last change, position), aLast.
    [[nodiscard]] static std::vector<TServerBookmarkColumn> ServerColumns(const char* aMiddle,
                                                                          const char* aLast);

protected:
    // Binds a row's values from parameter 1 on, in order; Count() is 0 once any binding failed.
    class TRowBinder {
    public:
        TRowBinder(const TServerBookmarksDBThread& aStore, const TSQLiteStatement& aStatement)
            : FStore(aStore), FStatement(aStatement) {}
        void Text(const QString& aValue);
        void Number(int64_t aValue);
        void Flag(bool aValue) { Number(aValue ? 1 : 0); }
        // A password, bound in its stored form; the row fails when it cannot be protected.
        void Secret(const QString& aPassword);
        // The row's kind, the server's host and its login.
        void Lead(const TCommonBookmark& aBookmark, const QString& aHost, const QString& aUsername,
                  const QString& aPassword);
        // Parent, last change and position: with aNewParentID the row goes under that parent stamped
        // with the present UTC time, otherwise it keeps its own parent and time.
        void Placement(const TCommonBookmark& aBookmark, std::optional<int32_t> aNewParentID);
        [[nodiscard]] int Count() const { return FOK ? FIndex : 0; }

    private:
        const TServerBookmarksDBThread& FStore;
        const TSQLiteStatement& FStatement;
        int FIndex = 0;
        bool FOK = true;
    };

    // Reads a row's columns from the first (id) on, in order.
    class TRowReader {
    public:
        TRowReader(const TServerBookmarksDBThread& aStore, const TSQLiteStatement& aStatement)
            : FStore(aStore), FStatement(aStatement) {}
        [[nodiscard]] QString Text();
        [[nodiscard]] int32_t Number();
        // Any value but 0 is on.
        [[nodiscard]] bool Flag();
        [[nodiscard]] TDateTime Time();
        // A password from its stored form.
        [[nodiscard]] QString Secret();
        // The row's id and kind, the server's host and its login.
        void Lead(TCommonBookmark& aBookmark, QString& aHost, QString& aUsername, QString& aPassword);
        void Placement(TCommonBookmark& aBookmark);

    private:
        const TServerBookmarksDBThread& FStore;
        const TSQLiteStatement& FStatement;
        int FColumn = 0;
    };

    void Execute() override;
    [[nodiscard]] QString GetThreadsInfo() const override;
    [[nodiscard]] bool CreateTables() override;
    [[nodiscard]] QString GetMutexName() const override;
    [[nodiscard]] const TStatements& Statements() const override { return FStatements; }

    // Queues a copy of a bookmark of this store's kind that has its content; a negative parent
    // stands for the root.
    void StoreCopy(const TCommonBookmark* aBookmark);
    [[nodiscard]] QString ColumnName(const QString& aName) const;

private:
    // Fills a new table; its root included.
    [[nodiscard]] virtual bool SeedTable() = 0;
    // Brings a table an older version wrote up to date; true when it is.
    [[nodiscard]] virtual bool BringTableUpToDate() { return true; }

    [[nodiscard]] QString CreateTableSQL() const;
    [[nodiscard]] std::vector<QString> TriggersSQL() const;
    [[nodiscard]] TStatements MakeStatements() const;

    TServerBookmarkTable FTable;
    TStatements FStatements;
};

// The store of one kind of server bookmark, TBookmark (a TServerBookmark): every row leads with the
// kind, the host and the login; the kind binds and reads the columns that follow, in table order.
template <typename TBookmark> class TServerBookmarkStore : public TServerBookmarksDBThread {
public:
    using TServerBookmarksDBThread::TServerBookmarksDBThread;

    // Queues a copy of a bookmark with a name and a host; a negative parent stands for the root.
    void StoreBookmark(const TBookmark* aBookmark) { StoreCopy(aBookmark); }

protected:
    [[nodiscard]] std::unique_ptr<TCommonBookmark> NewBookmark() const override {
        return std::make_unique<TBookmark>();
    }
    [[nodiscard]] int BindBookmark(const TSQLiteStatement& aStatement, const TCommonBookmark& aBookmark,
                                   std::optional<int32_t> aNewParentID) const override {
        const auto* bookmark = dynamic_cast<const TBookmark*>(&aBookmark);
        if (bookmark == nullptr)
            return 0;
        TRowBinder row(*this, aStatement);
        row.Lead(*bookmark, bookmark->FHost, bookmark->FUsername, bookmark->FPassword);
        BindColumns(row, *bookmark, aNewParentID);
        return row.Count();
    }
    [[nodiscard]] std::unique_ptr<TCommonBookmark>
    ReadBookmark(const TSQLiteStatement& aStatement) const override {
        auto bookmark = std::make_unique<TBookmark>();
        TRowReader row(*this, aStatement);
        row.Lead(*bookmark, bookmark->FHost, bookmark->FUsername, bookmark->FPassword);
        ReadColumns(row, *bookmark);
        return bookmark;
    }

private:
    // The columns after the login, the placement among them.
    virtual void BindColumns(TRowBinder& aRow, const TBookmark& aBookmark,
                             std::optional<int32_t> aNewParentID) const = 0;
    virtual void ReadColumns(TRowReader& aRow, TBookmark& aBookmark) const = 0;
};
