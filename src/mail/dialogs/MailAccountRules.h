#pragma once

// The rules the mail account dialogs share: default ports, the authentication items of the combos
// and the stored values they stand for, reading port texts, when an account may be confirmed, the
// provider presets of the new-account wizard, and which account of a list is the default one.

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "core/MessageConfigRecords.h"

struct TMailAccount;

// Items of the TLS combos; the item index is the stored usetls value.
inline constexpr int32_t TLSItemNone = 0;
inline constexpr int32_t TLSItemImplicit = 1;
inline constexpr int32_t TLSItemRequired = 2;
inline constexpr int32_t TLSItemWhenOffered = 3;

// Stored secure-authentication values, shared by every server record.
inline constexpr int32_t SecAuthPlainText = 0;
inline constexpr int32_t SecAuthAPOP = 1;
inline constexpr int32_t SecAuthCRAMMD5 = 2;
inline constexpr int32_t SecAuthLogin = 3;
inline constexpr int32_t SecAuthNone = 4;

// POP3 995 over implicit TLS, else 110; IMAP 993 over implicit TLS, else 143; any other type 110.
// STARTTLS keeps the plain ports.
[[nodiscard]] int32_t DefaultIncomingPort(int32_t aAccountType, int32_t aTLSItem);
// 465 over implicit TLS, else 25.
[[nodiscard]] int32_t DefaultOutgoingPort(int32_t aTLSItem);
// The port a port edit shows after its TLS choice changed: the new default when it showed the
// default of the old choice, so that choosing "SSL" moves 143 to 993; a port the user typed stays.
[[nodiscard]] QString PortAfterDefaultChange(const QString& aPortText, int32_t aOldDefault,
                                             int32_t aNewDefault);

// The authentication combos. The POP3 combo's item is the stored value itself. The IMAP combo has
// no APOP: item 0 plain text, 1 CRAM-MD5, 2 LOGIN. The outgoing combo starts with "None".
[[nodiscard]] int32_t IMAPAuthItemToSecAuth(int32_t aItem);
[[nodiscard]] int32_t SecAuthToIMAPAuthItem(int32_t aSecAuth);
[[nodiscard]] int32_t OutgoingAuthItemToSecAuth(int32_t aItem);
// -1 for a value the combo has no item for.
[[nodiscard]] int32_t SecAuthToOutgoingAuthItem(int32_t aSecAuth);
// The incoming combo's item for the account type.
[[nodiscard]] int32_t IncomingAuthItemToSecAuth(int32_t aAccountType, int32_t aItem);
[[nodiscard]] int32_t SecAuthToIncomingAuthItem(int32_t aAccountType, int32_t aSecAuth);

// A port text of 1 to 9 digits naming 1 to 65535, else aDefault.
[[nodiscard]] int32_t PortFromText(const QString& aText, int32_t aDefault);
// Whether PortFromText reads the text as a port rather than falling back to the default.
[[nodiscard]] bool PortTextValid(const QString& aText);

// One server as its page of a dialog shows it.
struct TServerFields {
    QString User;
    QString Password;
    QString Host;
    QString PortText;
    int32_t TLSItem {TLSItemNone};
    // The item of the authentication combo that the page shows.
    int32_t AuthItem {0};
};

[[nodiscard]] TEmailServerConfig IncomingServerOf(const TServerFields& aFields, int32_t aAccountType);
[[nodiscard]] TEmailServerConfig OutgoingServerOf(const TServerFields& aFields);
// A server's fields are complete with a host, a valid port and, when it logs in, a user and a
// password. An outgoing server that does not log in ("None") needs neither.
[[nodiscard]] bool IncomingFieldsComplete(const TServerFields& aFields);
[[nodiscard]] bool OutgoingFieldsComplete(const TServerFields& aFields);

// A preset of the new-account wizard for a known address domain: both servers with the user name
// and password filled.
struct TProviderPreset {
    int32_t Index {-1};
    TEmailServerConfig Incoming;
    TEmailServerConfig Outgoing;
};
// The preset of the address's domain (compared in lower case); nothing for an unknown domain, an
// address without a local part or domain, or an empty password.
[[nodiscard]] std::optional<TProviderPreset> ProviderPresetFor(const QString& aAddress,
                                                               const QString& aPassword);

// The default account of a list being edited: at most one account not removed is the default,
// and while any account is left, one is. Accounts whose default flag changes are marked modified.
// aAccount joins the list; it becomes the default when it asks to be or when no account left is.
void AppendAccount(std::vector<TMailAccount>& aAccounts, const TMailAccount& aAccount);
// The edited copy aResult replaces entry aIndex.
void ReplaceAccount(std::vector<TMailAccount>& aAccounts, size_t aIndex, const TMailAccount& aResult);
// Entry aIndex is marked removed; the default moves to the first account left.
void RemoveAccount(std::vector<TMailAccount>& aAccounts, size_t aIndex);
// The index of the n-th account not removed; -1 past the end.
[[nodiscard]] int32_t LiveAccountIndex(const std::vector<TMailAccount>& aAccounts, int32_t aRow);
[[nodiscard]] int32_t LiveAccountCount(const std::vector<TMailAccount>& aAccounts);

struct TSignatureInfo;
// After the signatures were stored: the accounts that chose a signature added in the dialog (an id
// below 1, each its own) get the id the store gave it, found by order among the rows aStored holds
// that aStoredBefore did not; a choice of one that was removed again becomes no signature.
void MapNewSignatureIDs(std::vector<TMailAccount>& aAccounts, const std::vector<TSignatureInfo>& aEdited,
                        const std::vector<TSignatureInfo>& aStoredBefore,
                        const std::vector<TSignatureInfo>& aStored);
