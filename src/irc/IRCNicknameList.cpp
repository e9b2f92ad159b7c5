/*
 * Keeps a channel's users in a vector sorted by case-folded nickname and finds them by binary
 * search. Adding, removing, renaming and flag changes all go through Search first, so each relies
 * on the order being intact. Whatever changes a nickname or the case mapping must sort again
 * before the next search; flags play no part in the order and can change in place.
 */
#include "irc/IRCNicknameList.h"

#include <algorithm>

namespace {
struct TPrefix {
    char16_t Sign;
    TIRCNicknameInfo::TFlag Flag;
};
// Highest privilege first.
constexpr TPrefix kPrefixes[] = {
    {u'~', TIRCNicknameInfo::Owner},        {u'&', TIRCNicknameInfo::Admin},
    {u'@', TIRCNicknameInfo::ChanOperator}, {u'%', TIRCNicknameInfo::HalfOperator},
    {u'+', TIRCNicknameInfo::Voice},
};

struct TUserModeLetter {
    char16_t Letter;
    TIRCNicknameInfo::TFlag Flag;
};
// Letter case matters: 'o' and 'O' set different flags.
constexpr TUserModeLetter kUserModes[] = {
    {u'a', TIRCNicknameInfo::Away},         {u'i', TIRCNicknameInfo::Invisible},
    {u'w', TIRCNicknameInfo::RecWallops},   {u'r', TIRCNicknameInfo::RestrConn},
    {u'o', TIRCNicknameInfo::ChanOperator}, {u'O', TIRCNicknameInfo::ChannelCreator},
    {u's', TIRCNicknameInfo::RecNotices},   {u'v', TIRCNicknameInfo::Voice},
};
} // namespace

// The 0 for other characters is what ends the prefix loop in AddNickname.
uint32_t IRCPrefixFlag(QChar aPrefix) {
    for (const TPrefix& prefix : kPrefixes)
        if (aPrefix == QChar(prefix.Sign))
            return prefix.Flag;
    return 0;
}

// Stops at the first match in the table, so a user with both operator and voice flags shows "@"
// alone.
QString TIRCNicknameInfo::DisplayText() const {
    for (const TPrefix& prefix : kPrefixes)
        if (Has(prefix.Flag))
            return QChar(prefix.Sign) + Nickname;
    return Nickname;
}

void TIRCNicknameList::SetCaseMapping(TIRCCaseMapping aMapping) {
    // The stored order belongs to the old mapping; without sorting, the binary search could miss
    // listed users.
    FMapping = aMapping;
    Sort();
}

bool TIRCNicknameList::Before(const TIRCNicknameInfo& aLeft, const TIRCNicknameInfo& aRight) const {
    const QString left = FMapping.Fold(aLeft.Nickname);
    const QString right = FMapping.Fold(aRight.Nickname);
    // The folded names decide first, which is the order Search expects. Names equal when folded
    // fall back to their exact spelling, so the order is still definite.
    return left != right ? left < right : aLeft.Nickname < aRight.Nickname;
}

void TIRCNicknameList::Sort() {
    std::sort(FItems.begin(), FItems.end(),
              [this](const TIRCNicknameInfo& l, const TIRCNicknameInfo& r) { return Before(l, r); });
}

bool TIRCNicknameList::AddNickname(const QString& aEntry) {
    TIRCNicknameInfo info;
    qsizetype start = 0;
    // "@+ann" collects 0x10 and 0x80, giving 0x90, and stops at 'a' with start at 2. An entry of
    // prefixes alone leaves no nickname and is refused below.
    while (start < aEntry.size() && IRCPrefixFlag(aEntry[start]) != 0)
        info.Flags |= IRCPrefixFlag(aEntry[start++]);
    info.Nickname = aEntry.mid(start);
    if (info.Nickname.isEmpty())
        return false;
    if (const int index = Search(info.Nickname); index >= 0) {
        // The flags are replaced, not merged, so an earlier Away is lost too; the stored spelling
        // of the nickname stays.
        FItems[size_t(index)].Flags = info.Flags;
        return true;
    }
    FItems.insert(std::upper_bound(
                      FItems.begin(), FItems.end(), info,
                      [this](const TIRCNicknameInfo& l, const TIRCNicknameInfo& r) { return Before(l, r); }),
                  info);
    return true;
}

bool TIRCNicknameList::ReplaceWith(const QStringList& aEntries) {
    FItems.clear();
    bool all = true;
    // AddNickname stands before && so that it runs for every entry, even after one has failed.
    for (const QString& entry : aEntries)
        all = AddNickname(entry) && all;
    return all;
}

int TIRCNicknameList::Search(const QString& aNickname) const {
    if (aNickname.isEmpty())
        return -1;
    const QString key = FMapping.Fold(aNickname);
    const auto found = std::lower_bound(
        FItems.begin(), FItems.end(), key,
        [this](const TIRCNicknameInfo& item, const QString& k) { return FMapping.Fold(item.Nickname) < k; });
    // lower_bound gives the first name not less than the key, which may be a different user or the
    // end.
    if (found == FItems.end() || FMapping.Fold(found->Nickname) != key)
        return -1;
    return static_cast<int>(found - FItems.begin());
}

bool TIRCNicknameList::RemoveNickname(const QString& aNickname) {
    const int index = Search(aNickname);
    if (index < 0)
        return false;
    FItems.erase(FItems.begin() + index);
    return true;
}

bool TIRCNicknameList::RenameNickname(const QString& aOldNickname, const QString& aNewNickname) {
    const int index = Search(aOldNickname);
    if (index < 0 || aNewNickname.isEmpty())
        return false;
    const int clash = Search(aNewNickname);
    // A clash with the entry itself is allowed, so "ann" can become "Ann".
    if (clash >= 0 && clash != index)
        return false;
    FItems[size_t(index)].Nickname = aNewNickname;
    // The new name may belong elsewhere in the order, so the index found above is not valid after
    // this.
    Sort();
    return true;
}

bool TIRCNicknameList::SetFlag(const QString& aNickname, TIRCNicknameInfo::TFlag aFlag, bool aOn) {
    const int index = Search(aNickname);
    if (index < 0)
        return false;
    FItems[size_t(index)].Set(aFlag, aOn);
    return true;
}

bool TIRCNicknameList::ApplyUserMode(const QString& aMode, const QString& aNickname) {
    if (aMode.size() < 2 || (aMode[0] != u'+' && aMode[0] != u'-'))
        return false;
    const int index = Search(aNickname);
    if (index < 0)
        return false;
    bool setting = true;
    // Signs hold until the next one: "+o-v" sets operator, then clears voice. Letters not in the
    // table are passed over without making the call fail.
    for (const QChar c : aMode) {
        if (c == u'+' || c == u'-') {
            setting = c == u'+';
            continue;
        }
        for (const TUserModeLetter& letter : kUserModes)
            if (c == QChar(letter.Letter))
                FItems[size_t(index)].Set(letter.Flag, setting);
    }
    return true;
}
