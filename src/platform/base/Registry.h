#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace plat {

// The kinds a value can have; reading a value as another kind fails, as on Windows.
enum class TRegDataType { rdUnknown, rdString, rdInteger, rdBinary };

// One stored value (defined where the registry file is read and written).
struct TRegValue;

// The product's registry key under the current user, kept in a text file of ours (by default
// $XDG_CONFIG_HOME/Corvalune/registry.ini). Key paths are taken as callers write them on Windows:
// a leading backslash starts from the root, anything else is relative to the open key; key and
// value names compare without regard to case.
//
// Opening a key reads the file afresh. Changes apply at once to what this object reads and are
// saved together by Flush, CloseKey, opening another key or destruction: the file is replaced by a
// complete new one (never half written), and the changes are replayed on the file's state of that
// moment under a lock, so objects in other threads or processes lose none of each other's changes.
// One object belongs to one thread at a time.
class TRegistry {
public:
    TRegistry();
    // An explicit file, for tests and for copies that keep their data elsewhere.
    explicit TRegistry(QString aFileName);
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;
    // Saves what is pending; call Flush first to learn whether that worked.
    ~TRegistry();

    [[nodiscard]] static QString DefaultFileName();
    [[nodiscard]] const QString& FileName() const { return FFileName; }

    // Closes the open key first. With aCanCreate a missing key is created with its parents; a name
    // holding a control character or a key more than 256 levels deep cannot be created. False when
    // the key is missing or the file cannot be read (a file with keys deeper than that is refused).
    [[nodiscard]] bool OpenKey(const QString& aKey, bool aCanCreate);
    // As OpenKey without creating; every change through this object then fails until CloseKey.
    [[nodiscard]] bool OpenKeyReadOnly(const QString& aKey);
    // Saves pending changes (their success is Flush's answer) and forgets the read state.
    void CloseKey();
    // Writes the pending changes to the file; true when there were none.
    [[nodiscard]] bool Flush();
    // The open key's path from the root, without leading or trailing backslash; empty for the root.
    [[nodiscard]] QString CurrentPath() const;

    [[nodiscard]] bool KeyExists(const QString& aKey);
    // Removes the key with all its sub-keys and values. The root cannot be deleted.
    [[nodiscard]] bool DeleteKey(const QString& aKey);
    // Names of the open key's sub-keys and values, in the order they were created.
    [[nodiscard]] QStringList GetKeyNames() const;
    [[nodiscard]] QStringList GetValueNames() const;

    // Everything below works on the open key and fails when none is open. An empty value name is
    // the key's default value.
    [[nodiscard]] bool ValueExists(const QString& aName) const;
    [[nodiscard]] TRegDataType GetDataType(const QString& aName) const;
    [[nodiscard]] bool DeleteValue(const QString& aName);

    // Empty when the value is missing or of another kind.
    [[nodiscard]] std::optional<int32_t> ReadInteger(const QString& aName) const;
    // A DWORD value; any value other than 0 is true.
    [[nodiscard]] std::optional<bool> ReadBool(const QString& aName) const;
    [[nodiscard]] std::optional<QString> ReadString(const QString& aName) const;
    // A binary value of exactly 8 bytes: a little-endian double of days since 1899-12-30.
    [[nodiscard]] std::optional<double> ReadDateTime(const QString& aName) const;
    [[nodiscard]] std::optional<QByteArray> ReadBinaryData(const QString& aName) const;

    // A write replaces a value of the same name whatever its kind.
    [[nodiscard]] bool WriteInteger(const QString& aName, int32_t aValue);
    // Stored as the DWORD 1 or 0.
    [[nodiscard]] bool WriteBool(const QString& aName, bool aValue);
    [[nodiscard]] bool WriteString(const QString& aName, const QString& aValue);
    [[nodiscard]] bool WriteDateTime(const QString& aName, double aValue);
    [[nodiscard]] bool WriteBinaryData(const QString& aName, const QByteArray& aValue);

private:
    struct TState;

    [[nodiscard]] bool OpenKeyAs(const QString& aKey, bool aCanCreate, bool aReadOnly);
    [[nodiscard]] bool EnsureState();
    [[nodiscard]] QStringList AbsolutePath(const QString& aKey) const;
    [[nodiscard]] const TRegValue* FindValue(const QString& aName) const;
    [[nodiscard]] bool PutValue(const TRegValue& aValue);

    QString FFileName;
    // The file's content as read (with this object's changes applied) and the changes to save.
    std::unique_ptr<TState> FState;
    QStringList FCurrentPath;
    bool FKeyOpen {false};
    bool FReadOnly {false};
};

} // namespace plat
