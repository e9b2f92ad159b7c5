/*
 * Keeps track of which channel mode letters take a parameter and applies mode lines accordingly.
 * TakeISupport replaces the built-in letter sets with the server's, so it has to run before Apply
 * sees lines that use other letters. Apply walks the letters and the parameters side by side, and
 * sends member modes to the user list and plain modes to the channel's flag bits.
 */
#include "irc/IRCChannelModes.h"

#include "irc/IRCNicknameList.h"

namespace {
struct TChannelLetter {
    char16_t Letter;
    TIRCChannelModes::TFlag Flag;
};
constexpr TChannelLetter kChannelLetters[] = {
    {u'a', TIRCChannelModes::Anonymous},   {u'i', TIRCChannelModes::InviteOnly},
    {u'm', TIRCChannelModes::Moderated},   {u'n', TIRCChannelModes::NoOutsideMsgs},
    {u'q', TIRCChannelModes::Quiet},       {u'p', TIRCChannelModes::Private},
    {u's', TIRCChannelModes::Secret},      {u'r', TIRCChannelModes::ServerReop},
    {u't', TIRCChannelModes::TopicByOper},
};
} // namespace

void TIRCChannelModes::TakeISupport(const QStringList& aParameters) {
    for (const QString& parameter : aParameters) {
        if (parameter.startsWith(QStringLiteral("PREFIX="), Qt::CaseInsensitive)) {
            // "(qaohv)~&@%+": letters and signs pair up in order.
            const QString value = parameter.mid(7);
            const qsizetype close = value.indexOf(u')');
            if (!value.startsWith(u'(') || close < 0)
                continue;
            const QString letters = value.mid(1, close - 1);
            const QString signs = value.mid(close + 1);
            // Apply uses a letter's position as index into FPrefixSigns, so lists of unequal
            // length are refused and the old pair stays.
            if (letters.size() == signs.size()) {
                FPrefixModes = letters;
                FPrefixSigns = signs;
            }
        } else if (parameter.startsWith(QStringLiteral("CHANMODES="), Qt::CaseInsensitive)) {
            const QStringList groups = parameter.mid(10).split(u',');
            // "beI,k,l,imnpst" fills the three parameter groups. The fourth is not kept, since a
            // letter found in no group counts as taking no parameter.
            if (groups.size() >= 3) {
                FListModes = groups[0];
                FParamModes = groups[1];
                FParamWhenSetModes = groups[2];
            }
        }
    }
}

bool TIRCChannelModes::TakesParameter(QChar aLetter, bool aSetting) const {
    // With the built-in sets "+l" takes a parameter and "-l" takes none.
    return FPrefixModes.contains(aLetter) || FListModes.contains(aLetter) || FParamModes.contains(aLetter) ||
           (aSetting && FParamWhenSetModes.contains(aLetter));
}

TIRCChannelModes::TResult TIRCChannelModes::Apply(const QString& aMode, const QString& aParams,
                                                  uint32_t& aChannelFlags, TIRCNicknameList& aUsers) const {
    TResult result;
    if (aMode.size() < 2 || (aMode[0] != u'+' && aMode[0] != u'-'))
        return result;
    const QStringList params = aParams.split(u' ', Qt::SkipEmptyParts);
    qsizetype nextParam = 0;
    bool setting = true;
    for (const QChar c : aMode) {
        if (c == u'+' || c == u'-') {
            setting = c == u'+';
            continue;
        }
        QString param;
        // The parameter is used up even when the letter changes nothing here, so later letters
        // keep theirs: in "+bo *!*@* anna" the mask goes to b and anna to o.
        if (TakesParameter(c, setting)) {
            if (nextParam >= params.size())
                continue; // a line short of parameters: the letter names nobody
            param = params[nextParam++];
        }
        // Member modes come first because a letter can have two meanings: with "(qaohv)~&@%+" q
        // and a are privileges of a user, without it they are channel flags.
        if (const qsizetype member = FPrefixModes.indexOf(c); member >= 0) {
            const uint32_t flag = IRCPrefixFlag(FPrefixSigns[member]);
            if (flag != 0 && aUsers.SetFlag(param, TIRCNicknameInfo::TFlag(flag), setting))
                ++result.UsersChanged;
            continue;
        }
        // A letter that took a parameter, such as a key, a limit or a ban, has no bit in the
        // channel's flags.
        if (!param.isEmpty())
            continue;
        // Flags of 0x108 with "+i-t" become 0x10A and then 0x00A. Letters missing from the table
        // change nothing.
        for (const TChannelLetter& letter : kChannelLetters)
            if (c == QChar(letter.Letter))
                aChannelFlags =
                    setting ? (aChannelFlags | letter.Flag) : (aChannelFlags & ~uint32_t(letter.Flag));
    }
    result.Applied = true;
    return result;
}
