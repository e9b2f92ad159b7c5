#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "irc/IRCCaseMapping.h"

// One user of a channel: the nickname without privilege prefixes, and the user's flags.
struct TIRCNicknameInfo {
    enum TFlag : uint32_t {
        Away = 0x01,
        Invisible = 0x02,
        RecWallops = 0x04,
        RestrConn = 0x08,
        ChanOperator = 0x10,
        ChannelCreator = 0x20,
        RecNotices = 0x40,
        Voice = 0x80,
        HalfOperator = 0x100,
        Admin = 0x200,
        Owner = 0x400,
    };

    QString Nickname;
    uint32_t Flags = 0;

    [[nodiscard]] bool Has(TFlag aFlag) const { return (Flags & aFlag) != 0; }
    void Set(TFlag aFlag, bool aOn) { Flags = aOn ? (Flags | aFlag) : (Flags & ~uint32_t(aFlag)); }
    // The sign of the highest privilege ("~", "&", "@", "%", "+" or nothing) before the nickname.
    [[nodiscard]] QString DisplayText() const;
};

// The flag a privilege prefix of a name list stands for; 0 for any other character.
[[nodiscard]] uint32_t IRCPrefixFlag(QChar aPrefix);

// The users of one channel, kept sorted by their nicknames under the server's case mapping, so
// that a user named in another letter case by the server is still found.
class TIRCNicknameList {
public:
    explicit TIRCNicknameList(TIRCCaseMapping aMapping = {}) : FMapping(aMapping) {}

    // Changing the mapping sorts the list again.
    void SetCaseMapping(TIRCCaseMapping aMapping);
    // Adds a name-list entry ("@+nick" and the like: every leading prefix becomes a flag) in its
    // sorted place; a user already listed takes the entry's flags. False for an empty nickname.
    bool AddNickname(const QString& aEntry);
    // Replaces the list by a server name list; false when an entry could not be added.
    bool ReplaceWith(const QStringList& aEntries);
    bool RemoveNickname(const QString& aNickname);
    // The old entry takes the new nickname and keeps its flags; false when it is absent, the new
    // name is empty or belongs to another listed user.
    bool RenameNickname(const QString& aOldNickname, const QString& aNewNickname);
    // User mode letters ("+a", "-o", "+ov"...): a away, i invisible, w wallops, r restricted,
    // o operator, O creator, s notices, v voice. False for a malformed mode or an absent user.
    bool ApplyUserMode(const QString& aMode, const QString& aNickname);
    // Sets or clears one flag of a user; false when the user is absent.
    bool SetFlag(const QString& aNickname, TIRCNicknameInfo::TFlag aFlag, bool aOn);

    // The index of the user, or -1.
    [[nodiscard]] int Search(const QString& aNickname) const;
    [[nodiscard]] int Count() const { return static_cast<int>(FItems.size()); }
    [[nodiscard]] const TIRCNicknameInfo& Item(int aIndex) const { return FItems[size_t(aIndex)]; }
    void Clear() { FItems.clear(); }

private:
    [[nodiscard]] bool Before(const TIRCNicknameInfo& aLeft, const TIRCNicknameInfo& aRight) const;
    void Sort();

    TIRCCaseMapping FMapping;
    std::vector<TIRCNicknameInfo> FItems;
};
