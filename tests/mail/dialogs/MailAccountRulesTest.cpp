// The rules of the mail account dialogs: ports, the authentication items and the stored values,
// port texts, the presets and the default account of a list being edited.
#include <gtest/gtest.h>

#include "core/EmailConfig.h"
#include "mail/dialogs/MailAccountRules.h"
#include "storage/messages/MailAccount.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t POP3 = TEmailConfig::AccountPOP3;
constexpr int32_t IMAP = TEmailConfig::AccountIMAP;

TEST(MailAccountRules, DefaultPortsFollowTypeAndOnlyImplicitTLS) {
    const struct {
        int32_t Type;
        int32_t TLS;
        int32_t Incoming;
        int32_t Outgoing;
    } cases[] = {
        {POP3, TLSItemNone, 110, 25},
        {POP3, TLSItemImplicit, 995, 465},
        {POP3, TLSItemRequired, 110, 25},
        {POP3, TLSItemWhenOffered, 110, 25},
        {IMAP, TLSItemNone, 143, 25},
        {IMAP, TLSItemImplicit, 993, 465},
        {IMAP, TLSItemRequired, 143, 25},
        {IMAP, TLSItemWhenOffered, 143, 25},
        {TEmailConfig::AccountSMTP, TLSItemImplicit, 110, 465},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.Type << " tls " << c.TLS);
        EXPECT_EQ(DefaultIncomingPort(c.Type, c.TLS), c.Incoming);
        EXPECT_EQ(DefaultOutgoingPort(c.TLS), c.Outgoing);
    }
}

TEST(MailAccountRules, APortEditFollowsTheDefaultButKeepsATypedPort) {
    const struct {
        const char16_t* Shown;
        int32_t OldDefault;
        int32_t NewDefault;
        const char16_t* Expected;
    } cases[] = {
        {u"143", 143, 993, u"993"},  {u"993", 993, 143, u"143"}, {u"25", 25, 465, u"465"},
        {u"2525", 25, 465, u"2525"}, {u"", 110, 995, u"995"},    {u"1143", 143, 993, u"1143"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Shown).toStdString());
        EXPECT_EQ(PortAfterDefaultChange(QString::fromUtf16(c.Shown), c.OldDefault, c.NewDefault),
                  QString::fromUtf16(c.Expected));
    }
}

TEST(MailAccountRules, AuthenticationItemsMapToStoredValuesAndBack) {
    // item of the combo -> stored secauth, per combo.
    const struct {
        const char* Combo;
        int32_t Item;
        int32_t Stored;
    } cases[] = {
        {"pop3", 0, SecAuthPlainText}, {"pop3", 1, SecAuthAPOP},      {"pop3", 2, SecAuthCRAMMD5},
        {"pop3", 3, SecAuthLogin},     {"imap", 0, SecAuthPlainText}, {"imap", 1, SecAuthCRAMMD5},
        {"imap", 2, SecAuthLogin},     {"smtp", 0, SecAuthNone},      {"smtp", 1, SecAuthPlainText},
        {"smtp", 2, SecAuthCRAMMD5},   {"smtp", 3, SecAuthLogin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Combo << " item " << c.Item);
        const std::string combo = c.Combo;
        if (combo == "smtp") {
            EXPECT_EQ(OutgoingAuthItemToSecAuth(c.Item), c.Stored);
            EXPECT_EQ(SecAuthToOutgoingAuthItem(c.Stored), c.Item);
        } else {
            const int32_t type = combo == "imap" ? IMAP : POP3;
            EXPECT_EQ(IncomingAuthItemToSecAuth(type, c.Item), c.Stored);
            EXPECT_EQ(SecAuthToIncomingAuthItem(type, c.Stored), c.Item);
        }
    }
    // APOP is POP3's: an IMAP account shows it as plain text; the outgoing combo has no item.
    EXPECT_EQ(SecAuthToIMAPAuthItem(SecAuthAPOP), 0);
    EXPECT_EQ(SecAuthToOutgoingAuthItem(SecAuthAPOP), -1);
}

TEST(MailAccountRules, PortTextsReadOnlyAsDigitsWithinRange) {
    const struct {
        const char16_t* Text;
        int32_t Port;
        bool Valid;
    } cases[] = {
        {u"587", 587, true},  {u"1", 1, true},           {u"65535", 65535, true}, {u"0", 0, false},
        {u"70000", 0, false}, {u"", 0, false},           {u"12a", 0, false},      {u"+25", 0, false},
        {u"-25", 0, false},   {u"0000000025", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
        // A text that is not a port gives the default (here 110), and a text OK is offered for is
        // the port stored.
        EXPECT_EQ(PortFromText(QString::fromUtf16(c.Text), 110), c.Port != 0 ? c.Port : 110);
        EXPECT_EQ(PortTextValid(QString::fromUtf16(c.Text)), c.Valid);
    }
}

TEST(MailAccountRules, AnOutgoingServerWithoutLoginNeedsNoUserOrPassword) {
    TServerFields fields {.User = {},
                          .Password = {},
                          .Host = u"smtp.example.test"_s,
                          .PortText = u"25"_s,
                          .TLSItem = TLSItemRequired,
                          .AuthItem = 0};
    EXPECT_TRUE(OutgoingFieldsComplete(fields));
    fields.AuthItem = 1;
    EXPECT_FALSE(OutgoingFieldsComplete(fields));
    fields.User = u"tester"_s;
    fields.Password = u"secret"_s;
    EXPECT_TRUE(OutgoingFieldsComplete(fields));
    // Without a login the stored record keeps neither.
    fields.AuthItem = 0;
    const TEmailServerConfig server = OutgoingServerOf(fields);
    EXPECT_EQ(server.secauth, SecAuthNone);
    EXPECT_TRUE(server.user.isEmpty());
    EXPECT_TRUE(server.password.isEmpty());
    EXPECT_EQ(server.acctype, TEmailConfig::AccountSMTP);
    // The incoming server always logs in.
    EXPECT_FALSE(IncomingFieldsComplete({.User = {}, .Password = {}, .Host = u"h"_s, .PortText = u"110"_s}));
}

TEST(MailAccountRules, ServersTakeTheDefaultPortForAnUnusablePortText) {
    const TEmailServerConfig imap = IncomingServerOf({.User = u"u"_s,
                                                      .Password = u"p"_s,
                                                      .Host = u" imap.example.test "_s,
                                                      .PortText = u"70000"_s,
                                                      .TLSItem = TLSItemImplicit,
                                                      .AuthItem = 2},
                                                     IMAP);
    EXPECT_EQ(imap.port, 993);
    EXPECT_EQ(imap.host, u"imap.example.test"_s);
    EXPECT_EQ(imap.secauth, SecAuthLogin);
    EXPECT_EQ(imap.usetls, TLSItemImplicit);
}

TEST(MailAccountRules, PresetsComeFromTheDomainInLowerCase) {
    const struct {
        const char16_t* Address;
        const char16_t* Password;
        int32_t Preset;
        const char16_t* User;
    } cases[] = {
        {u"Jane.Doe@GMAIL.COM", u"pw", 0, u"Jane.Doe@GMAIL.COM"},
        {u" jane@ymail.com ", u" pw ", 1, u"jane@ymail.com"},
        {u"jane@free.fr", u"pw", 2, u"jane"},
        {u"jane@freesbee.fr", u"pw", 2, u"jane"},
        {u"jane@aol.com", u"pw", 3, u"jane@aol.com"},
        {u"jane@sfr.fr", u"pw", 4, u"jane"},
        {u"jane@orange.fr", u"pw", 7, u"jane"},
        {u"jane@example.test", u"pw", -1, nullptr},
        {u"jane.gmail.com", u"pw", -1, nullptr},
        {u"jane@", u"pw", -1, nullptr},
        {u"@gmail.com", u"pw", -1, nullptr},
        {u"jane@gmail.com", u"  ", -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Address).toStdString());
        const std::optional<TProviderPreset> preset =
            ProviderPresetFor(QString::fromUtf16(c.Address), QString::fromUtf16(c.Password));
        ASSERT_EQ(preset.has_value(), c.Preset >= 0);
        if (!preset)
            continue;
        EXPECT_EQ(preset->Index, c.Preset);
        EXPECT_EQ(preset->Incoming.user, QString::fromUtf16(c.User));
        EXPECT_EQ(preset->Outgoing.user, QString::fromUtf16(c.User));
        EXPECT_EQ(preset->Incoming.password, u"pw"_s);
        EXPECT_EQ(preset->Outgoing.password, u"pw"_s);
        EXPECT_EQ(preset->Incoming.acctype, POP3);
        EXPECT_EQ(preset->Incoming.port, 995);
        EXPECT_EQ(preset->Incoming.usetls, TLSItemImplicit);
    }
}

TEST(MailAccountRules, NoPresetSendsAPasswordBeforeTLS) {
    const char16_t* domains[] = {u"gmail.com", u"yahoo.com", u"ymail.com", u"free.fr",    u"freesbee.fr",
                                 u"aol.com",   u"sfr.fr",    u"gmx.com",   u"yandex.com", u"orange.fr"};
    for (const char16_t* domain : domains) {
        SCOPED_TRACE(QString::fromUtf16(domain).toStdString());
        const auto preset = ProviderPresetFor(u"jane@"_s + QString::fromUtf16(domain), u"pw"_s);
        ASSERT_TRUE(preset.has_value());
        // Port 465 is TLS from the first byte; any other port must upgrade before the login.
        const TEmailServerConfig& out = preset->Outgoing;
        EXPECT_EQ(out.usetls, out.port == 465 ? TLSItemImplicit : TLSItemRequired);
        EXPECT_FALSE(out.host.isEmpty());
        EXPECT_FALSE(preset->Incoming.host.isEmpty());
    }
}

TMailAccount Named(const char16_t* aName, bool aDefault = false) {
    TMailAccount account;
    account.Config.Name = QString::fromUtf16(aName);
    account.DefaultCfg = aDefault;
    return account;
}

// The default flags of the accounts not removed, in list order, as "a*b" for "a default".
QString Defaults(const std::vector<TMailAccount>& aAccounts) {
    QString shown;
    for (const TMailAccount& account : aAccounts)
        if (!account.Config.Deleted)
            shown += account.Config.Name + (account.DefaultCfg ? u"*"_s : QString());
    return shown;
}

TEST(MailAccountRules, OneAccountLeftIsAlwaysTheOnlyDefault) {
    enum class TOp { Add, AddDefault, Edit, EditDefault, Remove };
    const struct {
        const char* Name;
        std::vector<std::pair<TOp, int>> Steps;
        const char16_t* Expected;
    } cases[] = {
        {"the first account becomes the default", {{TOp::Add, 0}}, u"a*"},
        {"a second added account leaves the default", {{TOp::Add, 0}, {TOp::Add, 0}}, u"a*b"},
        {"a second account asked to be default takes it", {{TOp::Add, 0}, {TOp::AddDefault, 0}}, u"ab*"},
        {"unticking the default moves it to the first",
         {{TOp::Add, 0}, {TOp::AddDefault, 0}, {TOp::Edit, 1}},
         u"a*b"},
        {"the first account unticked stays the default",
         {{TOp::Add, 0}, {TOp::Add, 0}, {TOp::Edit, 0}},
         u"a*b"},
        {"ticking another clears the old default",
         {{TOp::Add, 0}, {TOp::Add, 0}, {TOp::EditDefault, 1}},
         u"ab*"},
        {"removing the default moves it to the first left",
         {{TOp::Add, 0}, {TOp::Add, 0}, {TOp::Add, 0}, {TOp::Remove, 0}},
         u"b*c"},
        {"after the last was removed a new account is the default",
         {{TOp::Add, 0}, {TOp::Remove, 0}, {TOp::Add, 0}},
         u"b*"},
    };
    const char16_t* names[] = {u"a", u"b", u"c", u"d"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TMailAccount> accounts;
        int added = 0;
        for (const auto& [op, index] : c.Steps) {
            switch (op) {
            case TOp::Add:
            case TOp::AddDefault:
                AppendAccount(accounts, Named(names[added++], op == TOp::AddDefault));
                break;
            case TOp::Edit:
            case TOp::EditDefault: {
                const auto at = static_cast<size_t>(LiveAccountIndex(accounts, index));
                TMailAccount edited = accounts[at];
                edited.DefaultCfg = op == TOp::EditDefault;
                ReplaceAccount(accounts, at, edited);
                break;
            }
            case TOp::Remove:
                RemoveAccount(accounts, static_cast<size_t>(LiveAccountIndex(accounts, index)));
                break;
            }
        }
        EXPECT_EQ(Defaults(accounts), QString::fromUtf16(c.Expected));
    }
}

TEST(MailAccountRules, AccountsWhoseDefaultChangedAreMarkedModified) {
    std::vector<TMailAccount> accounts;
    AppendAccount(accounts, Named(u"a"));
    accounts[0].Config.ID = 7;
    accounts[0].Config.Modified = false;
    AppendAccount(accounts, Named(u"b", true));
    EXPECT_FALSE(accounts[0].DefaultCfg);
    EXPECT_TRUE(accounts[0].Config.Modified);
    // Removing the last account leaves no default and nothing to mark.
    RemoveAccount(accounts, 1);
    RemoveAccount(accounts, 0);
    EXPECT_EQ(LiveAccountCount(accounts), 0);
    EXPECT_EQ(LiveAccountIndex(accounts, 0), -1);
}

} // namespace
