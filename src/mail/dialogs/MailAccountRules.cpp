/*
 * Turns what the account dialogs show into the server records that are stored, and back, and keeps
 * the default flag of an account list consistent. Combo items, port texts and TLS choices pass
 * through small conversions, which IncomingServerOf and OutgoingServerOf combine into a whole
 * record. ProviderPresetFor builds both records straight from constant tables. The list functions
 * share one scheme: removed accounts stay in the vector with a deleted mark, and after each change
 * EnsureDefault makes sure that a live account is the default if there is one. No state is held
 * between calls.
 */
#include "mail/dialogs/MailAccountRules.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/EmailConfig.h"
#include "core/text/TextHelpers.h"
#include "storage/contacts/SignatureDBThread.h"
#include "storage/messages/MailAccount.h"

namespace {

constexpr int32_t MaxPort = 65535;

// The user name of a preset: the whole address, or the part before "@".
enum class TPresetUser : uint8_t { WholeAddress, LocalPart };

// The incoming side needs just a host, because its port, TLS mode and login are the same for all
// presets and are set in ProviderPresetFor.
struct TPresetServers {
    const char16_t* IncomingHost;
    const char16_t* OutgoingHost;
    int32_t OutgoingPort;
    int32_t OutgoingTLS;
    TPresetUser User;
};

// Every preset fetches over POP3 with implicit TLS on 995 and logs in with the password in plain
// text, which only ever travels encrypted: an outgoing server on 465 speaks TLS from the first
// byte, one on 587 or 25 must upgrade with STARTTLS before the login.
constexpr std::array<TPresetServers, 8> Presets {{
    {u"pop.gmail.com", u"smtp.gmail.com", 587, TLSItemRequired, TPresetUser::WholeAddress},
    {u"pop.mail.yahoo.com", u"smtp.mail.yahoo.com", 25, TLSItemRequired, TPresetUser::WholeAddress},
    {u"pop.free.fr", u"smtp.free.fr", 465, TLSItemImplicit, TPresetUser::LocalPart},
    {u"pop.aol.com", u"smtp.aol.com", 465, TLSItemImplicit, TPresetUser::WholeAddress},
    {u"pop.sfr.fr", u"smtp.sfr.fr", 465, TLSItemImplicit, TPresetUser::LocalPart},
    {u"pop.gmx.com", u"mail.gmx.com", 465, TLSItemImplicit, TPresetUser::WholeAddress},
    {u"pop.yandex.com", u"smtp.yandex.com", 465, TLSItemImplicit, TPresetUser::WholeAddress},
    {u"pop.orange.fr", u"smtp.orange.fr", 465, TLSItemImplicit, TPresetUser::LocalPart},
}};

// Preset is a position in Presets and also reaches callers as TProviderPreset::Index, so moving a
// row there means renumbering here.
struct TPresetDomain {
    const char16_t* Domain;
    int32_t Preset;
};

// Compared in this order; the first equal domain gives the preset.
constexpr std::array<TPresetDomain, 10> PresetDomains {{
    {u"gmail.com", 0},
    {u"yahoo.com", 1},
    {u"ymail.com", 1},
    {u"free.fr", 2},
    {u"freesbee.fr", 2},
    {u"aol.com", 3},
    {u"sfr.fr", 4},
    {u"gmx.com", 5},
    {u"yandex.com", 6},
    {u"orange.fr", 7},
}};

// A removed account may keep its flag, so the flag counts only while the account is live.
bool IsDefault(const TMailAccount& aAccount) {
    return aAccount.DefaultCfg && !aAccount.Config.Deleted;
}

// An account is marked modified only when the flag really changes, so untouched accounts are not
// reported as edited.
void SetDefault(TMailAccount& aAccount, bool aValue) {
    if (aAccount.DefaultCfg == aValue)
        return;
    aAccount.DefaultCfg = aValue;
    aAccount.Config.Modified = true;
}

void ClearOtherDefaults(std::vector<TMailAccount>& aAccounts, size_t aKept) {
    for (size_t i = 0; i < aAccounts.size(); ++i)
        if (i != aKept && !aAccounts[i].Config.Deleted)
            SetDefault(aAccounts[i], false);
}

// The first account not removed becomes the default when none is.
void EnsureDefault(std::vector<TMailAccount>& aAccounts) {
    // A live default that is already there wins, whatever its position.
    for (const TMailAccount& account : aAccounts)
        if (IsDefault(account))
            return;
    for (TMailAccount& account : aAccounts)
        if (!account.Config.Deleted) {
            SetDefault(account, true);
            return;
        }
}

} // namespace

int32_t DefaultIncomingPort(int32_t aAccountType, int32_t aTLSItem) {
    const bool implicit = aTLSItem == TLSItemImplicit;
    switch (aAccountType) {
    case TEmailConfig::AccountPOP3:
        return implicit ? 995 : 110;
    case TEmailConfig::AccountIMAP:
        return implicit ? 993 : 143;
    default:
        return 110;
    }
}

int32_t DefaultOutgoingPort(int32_t aTLSItem) {
    return aTLSItem == TLSItemImplicit ? 465 : 25;
}

// An empty text also takes the new default. With an old default of 25 and a new one of 465, "25"
// becomes "465" while "2525" stays.
QString PortAfterDefaultChange(const QString& aPortText, int32_t aOldDefault, int32_t aNewDefault) {
    if (aPortText.trimmed().isEmpty() || StrToIntOrZero(aPortText) == aOldDefault)
        return QString::number(aNewDefault);
    return aPortText;
}

// The IMAP combo leaves out APOP, so items after the first lie one below the stored value: item 1
// gives 2 (CRAM-MD5) and item 2 gives 3 (LOGIN). No selection (-1) reads as plain text.
int32_t IMAPAuthItemToSecAuth(int32_t aItem) {
    return aItem <= 0 ? SecAuthPlainText : aItem + 1;
}

// The reverse shift: 2 gives item 1 and 3 gives item 2. Values the combo lacks, such as APOP, fall
// back to plain text at item 0.
int32_t SecAuthToIMAPAuthItem(int32_t aSecAuth) {
    return aSecAuth > SecAuthAPOP && aSecAuth <= SecAuthLogin ? aSecAuth - 1 : 0;
}

// The order of this combo differs from the stored values, so the pairs are spelled out. The
// default branch covers item 1 and also -1, a combo without a selection.
int32_t OutgoingAuthItemToSecAuth(int32_t aItem) {
    switch (aItem) {
    case 0:
        return SecAuthNone;
    case 2:
        return SecAuthCRAMMD5;
    case 3:
        return SecAuthLogin;
    default:
        return SecAuthPlainText;
    }
}

// APOP has no item here and gives -1, which a Qt combo box takes as no selection. Reading that
// back through OutgoingAuthItemToSecAuth gives plain text.
int32_t SecAuthToOutgoingAuthItem(int32_t aSecAuth) {
    switch (aSecAuth) {
    case SecAuthPlainText:
        return 1;
    case SecAuthCRAMMD5:
        return 2;
    case SecAuthLogin:
        return 3;
    case SecAuthNone:
        return 0;
    default:
        return -1;
    }
}

// For types other than IMAP, items 0 to 3 are the stored values themselves; anything else becomes
// plain text.
int32_t IncomingAuthItemToSecAuth(int32_t aAccountType, int32_t aItem) {
    if (aAccountType == TEmailConfig::AccountIMAP)
        return IMAPAuthItemToSecAuth(aItem);
    return aItem >= SecAuthPlainText && aItem <= SecAuthLogin ? aItem : SecAuthPlainText;
}

int32_t SecAuthToIncomingAuthItem(int32_t aAccountType, int32_t aSecAuth) {
    if (aAccountType == TEmailConfig::AccountIMAP)
        return SecAuthToIMAPAuthItem(aSecAuth);
    return aSecAuth >= SecAuthPlainText && aSecAuth <= SecAuthLogin ? aSecAuth : 0;
}

// Just the digits 0 to 9 are accepted, so a sign or a space gives the default. Leading zeros are
// allowed: "00025" is 25.
int32_t PortFromText(const QString& aText, int32_t aDefault) {
    // Nine digits are at most 999999999, which fits an int32_t, so toInt below cannot overflow.
    if (aText.isEmpty() || aText.size() > 9)
        return aDefault;
    for (const QChar c : aText)
        if (c < u'0' || c > u'9')
            return aDefault;
    const int32_t port = aText.toInt();
    return port >= 1 && port <= MaxPort ? port : aDefault;
}

bool PortTextValid(const QString& aText) {
    // The same reading as the stored port, so that a text offered for OK is the port stored.
    return PortFromText(aText, 0) != 0;
}

TEmailServerConfig IncomingServerOf(const TServerFields& aFields, int32_t aAccountType) {
    // Any type but IMAP is settled as POP3 first, so that the port default, the authentication
    // item and the stored type agree. IMAP with implicit TLS and an empty port text gives 993.
    const int32_t accountType =
        aAccountType == TEmailConfig::AccountIMAP ? TEmailConfig::AccountIMAP : TEmailConfig::AccountPOP3;
    return {.user = aFields.User,
            .password = aFields.Password,
            .host = aFields.Host.trimmed(),
            .port = PortFromText(aFields.PortText, DefaultIncomingPort(accountType, aFields.TLSItem)),
            .acctype = accountType,
            .secauth = IncomingAuthItemToSecAuth(accountType, aFields.AuthItem),
            .usetls = aFields.TLSItem};
}

// The host is trimmed, while user and password are kept as typed, since spaces may belong to them.
TEmailServerConfig OutgoingServerOf(const TServerFields& aFields) {
    const int32_t secauth = OutgoingAuthItemToSecAuth(aFields.AuthItem);
    const bool logsIn = secauth != SecAuthNone;
    // A server that is not logged in to keeps no login.
    return {.user = logsIn ? aFields.User : QString(),
            .password = logsIn ? aFields.Password : QString(),
            .host = aFields.Host.trimmed(),
            .port = PortFromText(aFields.PortText, DefaultOutgoingPort(aFields.TLSItem)),
            .acctype = TEmailConfig::AccountSMTP,
            .secauth = secauth,
            .usetls = aFields.TLSItem};
}

// The host is trimmed as in IncomingServerOf, so one of spaces alone counts as missing. The port
// must be given here, though the record builder could fill in a default.
bool IncomingFieldsComplete(const TServerFields& aFields) {
    return !aFields.User.isEmpty() && !aFields.Password.isEmpty() && !aFields.Host.trimmed().isEmpty() &&
           PortTextValid(aFields.PortText);
}

bool OutgoingFieldsComplete(const TServerFields& aFields) {
    // The same conversion as in OutgoingServerOf decides whether there is a login, so the fields
    // demanded are the ones that will be stored.
    const bool logsIn = OutgoingAuthItemToSecAuth(aFields.AuthItem) != SecAuthNone;
    return (!logsIn || (!aFields.User.isEmpty() && !aFields.Password.isEmpty())) &&
           !aFields.Host.trimmed().isEmpty() && PortTextValid(aFields.PortText);
}

std::optional<TProviderPreset> ProviderPresetFor(const QString& aAddress, const QString& aPassword) {
    const QString address = aAddress.trimmed();
    const QString password = aPassword.trimmed();
    const qsizetype at = address.indexOf(u'@');
    if (address.isEmpty() || password.isEmpty() || at < 0 || at == address.size() - 1)
        return std::nullopt;
    const QString local = address.left(at).trimmed();
    const QString domain = address.mid(at + 1).trimmed().toLower();
    // Catches an address that starts with "@", which the first test lets through.
    if (local.isEmpty() || domain.isEmpty())
        return std::nullopt;
    for (const TPresetDomain& known : PresetDomains) {
        if (domain != QStringView(known.Domain))
            continue;
        const TPresetServers& servers = Presets.at(static_cast<size_t>(known.Preset));
        const QString user = servers.User == TPresetUser::LocalPart ? local : address;
        TProviderPreset preset;
        preset.Index = known.Preset;
        preset.Incoming = {.user = user,
                           .password = password,
                           .host = QString::fromUtf16(servers.IncomingHost),
                           .port = 995,
                           .acctype = TEmailConfig::AccountPOP3,
                           .secauth = SecAuthPlainText,
                           .usetls = TLSItemImplicit};
        preset.Outgoing = {.user = user,
                           .password = password,
                           .host = QString::fromUtf16(servers.OutgoingHost),
                           .port = servers.OutgoingPort,
                           .acctype = TEmailConfig::AccountSMTP,
                           .secauth = SecAuthPlainText,
                           .usetls = servers.OutgoingTLS};
        return preset;
    }
    return std::nullopt;
}

// Other defaults are cleared before EnsureDefault runs, so a new default displaces the old one. A
// first account that does not ask for the flag still gets it.
void AppendAccount(std::vector<TMailAccount>& aAccounts, const TMailAccount& aAccount) {
    aAccounts.push_back(aAccount);
    if (aAccounts.back().DefaultCfg)
        ClearOtherDefaults(aAccounts, aAccounts.size() - 1);
    EnsureDefault(aAccounts);
}

// An edit may drop the default flag. EnsureDefault then gives it to the first live account, which
// can be the same one: a single account cannot give it up. An index out of range changes nothing.
void ReplaceAccount(std::vector<TMailAccount>& aAccounts, size_t aIndex, const TMailAccount& aResult) {
    if (aIndex >= aAccounts.size())
        return;
    aAccounts[aIndex] = aResult;
    if (aResult.DefaultCfg)
        ClearOtherDefaults(aAccounts, aIndex);
    EnsureDefault(aAccounts);
}

void RemoveAccount(std::vector<TMailAccount>& aAccounts, size_t aIndex) {
    if (aIndex >= aAccounts.size())
        return;
    // The entry is marked, not erased, so the indexes of the others hold. It may keep its default
    // flag, which IsDefault ignores: removing a default first account of two makes the second the
    // default and marks that one modified.
    aAccounts[aIndex].Config.Deleted = true;
    EnsureDefault(aAccounts);
}

// Translates a row of a list that shows live accounts into a vector index. With the middle one of
// three accounts removed, row 1 gives index 2; a negative row matches nothing and gives -1.
int32_t LiveAccountIndex(const std::vector<TMailAccount>& aAccounts, int32_t aRow) {
    int32_t row = 0;
    for (size_t i = 0; i < aAccounts.size(); ++i) {
        if (aAccounts[i].Config.Deleted)
            continue;
        if (row == aRow)
            return static_cast<int32_t>(i);
        ++row;
    }
    return -1;
}

int32_t LiveAccountCount(const std::vector<TMailAccount>& aAccounts) {
    int32_t count = 0;
    for (const TMailAccount& account : aAccounts)
        count += account.Config.Deleted ? 0 : 1;
    return count;
}

// Pairs new entries with new rows purely by position, so the store must return added rows in the
// order the dialog listed them. With id 3 before, edited ids 3, -1, -2 (deleted) and -3, and
// stored ids 3, 8 and 9, the new rows are 8 and 9: -1 becomes 8, -2 becomes 0 and -3 becomes 9.
void MapNewSignatureIDs(std::vector<TMailAccount>& aAccounts, const std::vector<TSignatureInfo>& aEdited,
                        const std::vector<TSignatureInfo>& aStoredBefore,
                        const std::vector<TSignatureInfo>& aStored) {
    std::vector<int32_t> added;
    for (const TSignatureInfo& row : aStored)
        if (std::ranges::none_of(aStoredBefore,
                                 [&](const TSignatureInfo& aOld) { return aOld.id == row.id; }))
            added.push_back(row.id);
    // Maps the dialog's id to the stored one, with 0 for no signature. A deleted entry must not
    // use up a new row, or the entries after it would get the wrong ids; entries left over when
    // the rows run out also get 0.
    std::map<int32_t, int32_t> stored;
    size_t next = 0;
    for (const TSignatureInfo& entry : aEdited) {
        if (entry.id > 0)
            continue;
        // A new entry removed again was never stored.
        stored[entry.id] = !entry.deleted && next < added.size() ? added[next++] : 0;
    }
    for (TMailAccount& account : aAccounts) {
        const auto found = stored.find(account.SignatureID);
        // Ids above 0 were already real and stay, as does an id below 1 that no edited entry has,
        // such as 0 for an account without a signature.
        if (account.SignatureID > 0 || found == stored.end())
            continue;
        account.SignatureID = found->second;
        account.Config.Modified = true;
    }
}
