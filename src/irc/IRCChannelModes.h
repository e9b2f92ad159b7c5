#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

class TIRCNicknameList;

// The channel mode letters a server uses and which of them take a parameter, learned from its
// ISUPPORT lines (PREFIX, CHANMODES); applies a mode line that may name several users at once
// ("+ov anna bert") to a channel's flags and its user list.
class TIRCChannelModes {
public:
    enum TFlag : uint32_t {
        Anonymous = 0x001,
        InviteOnly = 0x002,
        Moderated = 0x004,
        NoOutsideMsgs = 0x008,
        Quiet = 0x010,
        Private = 0x020,
        Secret = 0x040,
        ServerReop = 0x080,
        TopicByOper = 0x100,
    };

    // Takes PREFIX and CHANMODES from an ISUPPORT line; other parameters change nothing.
    void TakeISupport(const QStringList& aParameters);

    struct TResult {
        bool Applied = false; // a well-formed mode line
        int UsersChanged = 0; // users of the list whose privileges changed
    };
    // aMode like "+o-v+t", aParams the parameters separated by blanks.
    TResult Apply(const QString& aMode, const QString& aParams, uint32_t& aChannelFlags,
                  TIRCNicknameList& aUsers) const;

private:
    [[nodiscard]] bool TakesParameter(QChar aLetter, bool aSetting) const;

    // Member-mode letters and the prefix sign each gives, in the same order.
    QString FPrefixModes = QStringLiteral("ov");
    QString FPrefixSigns = QStringLiteral("@+");
    QString FListModes = QStringLiteral("beI");       // always a parameter
    QString FParamModes = QStringLiteral("k");        // always a parameter
    QString FParamWhenSetModes = QStringLiteral("l"); // a parameter only when set
};
