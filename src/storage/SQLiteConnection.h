#pragma once

class QString;
struct sqlite3;

// One SQLite connection, closed when the object goes.
class TSQLiteConnection {
public:
    TSQLiteConnection() = default;
    ~TSQLiteConnection();
    TSQLiteConnection(const TSQLiteConnection&) = delete;
    TSQLiteConnection& operator=(const TSQLiteConnection&) = delete;

    // Closes a connection held so far, then opens aPath (":memory:" for a database in memory). False
    // when no usable connection was made; a handle SQLite hands out with an error is closed at once.
    [[nodiscard]] bool Open(const QString& aPath);
    // The same for a file that must exist already (none is made), for an owner that never lets two
    // threads use the connection at once: SQLite then takes no mutex of its own around each call.
    [[nodiscard]] bool OpenExisting(const QString& aPath);
    // The handle is gone afterwards even when SQLite reported an error while closing.
    void Close();

    [[nodiscard]] sqlite3* Handle() const { return FHandle; }
    [[nodiscard]] bool IsOpen() const { return FHandle != nullptr; }

private:
    // Takes a handle SQLite made, or closes it at once when the open failed.
    [[nodiscard]] bool Take(int aResult, sqlite3* aHandle);

    sqlite3* FHandle = nullptr;
};
