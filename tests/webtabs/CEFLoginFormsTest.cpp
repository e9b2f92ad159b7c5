#include <QJSEngine>

#include <gtest/gtest.h>

#include "storage/WebDBRecords.h"
#include "support/Printers.h"
#include "webtabs/CEFLoginForms.h"

namespace {

using namespace Qt::StringLiterals;
using TInput = TCEFLoginForms::TInput;
using TLoginForm = TCEFLoginForms::TLoginForm;

TInput Text(const QString& aName) {
    return {.Name = aName};
}
TInput Typed(const QString& aName, const QString& aType) {
    return {.Name = aName, .Type = aType, .HasType = true};
}
TInput Password(const QString& aName = u"pw"_s) {
    return Typed(aName, u"password"_s);
}

TEST(CEFLoginForms, UserNameCandidatesScoreByKindNameAndAttributes) {
    struct TCase {
        const char* Name;
        TInput Input;
        int32_t Expected;
    };
    const TCase cases[] = {
        {"text without type, no telling name", Text(u"q"_s), 5},
        {"text named Login_Name: contains login", Typed(u"Login_Name"_s, u"TEXT"_s), 25},
        {"e-mail named email, autocomplete username, required",
         {.Name = u"email"_s,
          .Type = u"email"_s,
          .HasType = true,
          .Required = true,
          .Autocomplete = u"username"_s},
         50},
        {"text named username", Text(u"UserName"_s), 85},
        {"text named login", Text(u"login"_s), 65},
        {"text containing userid", Text(u"my_userid"_s), 45},
        {"text named utente, required, autocomplete username",
         {.Name = u"utente"_s, .Required = true, .Autocomplete = u"Username"_s},
         170},
        {"e-mail named user name", Typed(u"user name"_s, u"email"_s), 25},
        {"e-mail named uid", Typed(u"uid"_s, u"email"_s), 20},
        {"e-mail containing loginname", Typed(u"the-loginname"_s, u"email"_s), 15},
        {"e-mail containing user", Typed(u"superuser"_s, u"email"_s), 10},
        {"a number input is no candidate", Typed(u"username"_s, u"number"_s), 0},
        {"a hidden input is no candidate", Typed(u"username"_s, u"hidden"_s), 0},
        {"a disabled or read-only input is no candidate", {.Name = u"username"_s, .Disabled = true}, 0},
        {"an input without a name is no candidate", Text(u""_s), 0},
        {"an input the user cannot see is no candidate", {.Name = u"username"_s, .Visible = false}, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TCEFLoginForms::UserNameScore(c.Input), c.Expected) << c.Name;
}

TEST(CEFLoginForms, ALoginFormHasOnePasswordAndTheBestUserNameBeforeIt) {
    struct TCase {
        const char* Name;
        TCEFLoginForms::TForm Form;
        std::optional<TLoginForm> Expected;
    };
    const TCase cases[] = {
        {"user name and password",
         {.Inputs = {Text(u"username"_s), Password()}},
         TLoginForm {.UserNameIndex = 0, .PasswordIndex = 1, .FieldType = 1, .Score = 85}},
        {"of two equal candidates the later",
         {.Inputs = {Text(u"a"_s), Text(u"b"_s), Password()}},
         TLoginForm {.UserNameIndex = 1, .PasswordIndex = 2, .Score = 5}},
        {"the better candidate before a weaker later one",
         {.Inputs = {Text(u"login"_s), Text(u"q"_s), Password()}},
         TLoginForm {.UserNameIndex = 0, .PasswordIndex = 2, .Score = 65}},
        {"an e-mail user name",
         {.Inputs = {Typed(u"email"_s, u"email"_s), Password()}},
         TLoginForm {.UserNameIndex = 0, .PasswordIndex = 1, .FieldType = 2, .Score = 5}},
        {"a text input after the password is never the user name",
         {.Inputs = {Password(), Text(u"username"_s)}},
         std::nullopt},
        {"two passwords: a sign-up form",
         {.Inputs = {Text(u"user"_s), Password(), Password(u"pw2"_s)}},
         std::nullopt},
        {"a disabled second password does not count",
         {.Inputs = {Text(u"user"_s),
                     Password(),
                     {.Name = u"pw2"_s, .Type = u"password"_s, .HasType = true, .Disabled = true}}},
         TLoginForm {.UserNameIndex = 0, .PasswordIndex = 1, .Score = 65}},
        {"no password", {.Inputs = {Text(u"username"_s)}}, std::nullopt},
        {"no candidate", {.Inputs = {Typed(u"n"_s, u"number"_s), Password()}}, std::nullopt},
        {"autocomplete off on the form",
         {.Inputs = {Text(u"user"_s), Password()}, .Autocomplete = u"OFF"_s},
         TLoginForm {.UserNameIndex = 0, .PasswordIndex = 1, .Score = 65, .AutocompleteOff = true}},
        {"autocomplete off on the password",
         {.Inputs = {Text(u"user"_s),
                     {.Name = u"pw"_s, .Type = u"password"_s, .HasType = true, .Autocomplete = u"off"_s}}},
         TLoginForm {.UserNameIndex = 0, .PasswordIndex = 1, .Score = 65, .AutocompleteOff = true}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TCEFLoginForms::FindLoginForm(c.Form), c.Expected) << c.Name;
}

TEST(CEFLoginForms, FormBodiesAreReadAsTheWebEncodesThem) {
    struct TCase {
        const char* Name;
        QByteArray Body;
        QList<QPair<QString, QString>> Expected;
    };
    const TCase cases[] = {
        {"plain pairs", "user=ada&pw=secret", {{u"user"_s, u"ada"_s}, {u"pw"_s, u"secret"_s}}},
        {"plus is a space, escapes are UTF-8 bytes",
         "user=ada+lovelace&pw=p%C3%A4ss%20w%2Bord",
         {{u"user"_s, u"ada lovelace"_s}, {u"pw"_s, u"p\u00e4ss w+ord"_s}}},
        {"an escaped name", "us%65r=x", {{u"user"_s, u"x"_s}}},
        {"a broken escape stays as written", "pw=100%&x=%zz%4", {{u"pw"_s, u"100%"_s}, {u"x"_s, u"%zz%4"_s}}},
        {"empty sequences are skipped, a lone name has an empty value",
         "&&flag&=v&a=b=c",
         {{u"flag"_s, u""_s}, {u""_s, u"v"_s}, {u"a"_s, u"b=c"_s}}},
        {"blanks belong to names and values", " user = ada ", {{u" user "_s, u" ada "_s}}},
        {"a broken UTF-8 sequence becomes the replacement character", "pw=%C3", {{u"pw"_s, u"\ufffd"_s}}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TCEFLoginForms::ParseUrlEncoded(c.Body), c.Expected) << c.Name;
}

TEST(CEFLoginForms, ASubmissionGivesTheFirstValueOfEachField) {
    using TCaptured = TCEFLoginForms::TCaptured;
    struct TCase {
        const char* Name;
        QByteArray Body;
        QString UserField;
        QString PasswordField;
        std::optional<TCaptured> Expected;
    };
    const TCase cases[] = {
        {"both fields", "a=1&user=ada&pw=s3", u"user"_s, u"pw"_s, TCaptured {u"ada"_s, u"s3"_s}},
        {"the first of repeated names", "user=ada&user=eve&pw=1&pw=2", u"user"_s, u"pw"_s,
         TCaptured {u"ada"_s, u"1"_s}},
        {"one name for both: first the user name, then the password", "f=ada&f=s3", u"f"_s, u"f"_s,
         TCaptured {u"ada"_s, u"s3"_s}},
        {"names match exactly", "User=ada&pw=s3", u"user"_s, u"pw"_s, std::nullopt},
        {"no password", "user=ada", u"user"_s, u"pw"_s, std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TCEFLoginForms::CaptureLogin(TCEFLoginForms::ParseUrlEncoded(c.Body), c.UserField,
                                               c.PasswordField),
                  c.Expected)
            << c.Name;
}

TEST(CEFLoginForms, ACapturedLoginIsInsertedUpdatedOrLeft) {
    using TAction = TCEFLoginForms::TStoreAction;
    using TDecision = TCEFLoginForms::TStoreDecision;
    const QList<TAutoFillResults> saved = {
        {.ID = 7,
         .FieldType = 1,
         .Name1 = u"user"_s,
         .Value1 = u"ada"_s,
         .Name2 = u"pw"_s,
         .Value2 = u"old"_s},
        {.ID = 8, .FieldType = 3, .Name1 = u"user"_s, .Value1 = u"eve"_s, .Name2 = u"pw"_s, .Value2 = u"x"_s},
        {.ID = 9, .FieldType = 2, .Name1 = u"mail"_s, .Value1 = u"ada"_s, .Name2 = u"pw"_s, .Value2 = u"m"_s},
    };
    struct TCase {
        const char* Name;
        QString UserField;
        QString UserName;
        QString Password;
        TDecision Expected;
    };
    const TCase cases[] = {
        {"the same login: nothing", u"user"_s, u"ada"_s, u"old"_s, {}},
        {"a new password: update", u"user"_s, u"ada"_s, u"new"_s, {.Action = TAction::Update, .ID = 7}},
        {"a new user name: insert", u"user"_s, u"bob"_s, u"old"_s, {.Action = TAction::Insert}},
        {"an HTTP login of the name is no form login: insert",
         u"user"_s,
         u"eve"_s,
         u"x"_s,
         {.Action = TAction::Insert}},
        {"user names match exactly", u"user"_s, u"Ada"_s, u"old"_s, {.Action = TAction::Insert}},
        {"another user-name field: its own login", u"mail"_s, u"ada"_s, u"m"_s, {}},
        {"an empty password is never stored", u"user"_s, u"bob"_s, u""_s, {}},
        {"an empty user name is never stored", u"user"_s, u""_s, u"x"_s, {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TCEFLoginForms::DecideStore(saved, c.UserField, u"pw"_s, {c.UserName, c.Password}),
                  c.Expected)
            << c.Name;
}

// A page of the script's world, in a plain script engine: inputs found by name, each recording the
// value it gets; a global the page's names could reach if they became script.
constexpr const char* FakePage = R"(
var injected = false;
var location = {href: 'https://site.test/login', origin: 'https://site.test'};
function URL(aAddress, aBase) { this.origin = aAddress.split('/').slice(0, 3).join('/'); }
function Event(aType) { this.type = aType; }
function getComputedStyle(aInput) { return {visibility: aInput.hidden ? 'hidden' : 'visible'}; }
function input(aName, aType, aAction, aShown) {
  return {tagName: 'INPUT', name: aName, value: '', disabled: false, readOnly: false, hidden: !aShown,
          form: {action: aAction},
          hasAttribute: function (n) { return n === 'type' && aType !== null; },
          getAttribute: function (n) { return n === 'type' ? aType : null; },
          getClientRects: function () { return aShown ? [1] : []; },
          dispatchEvent: function () {}};
}
var inputs = [];
var document = {getElementsByName: function (n) { return inputs.filter(function (i) { return i.name === n; }); }};
)";

TEST(CEFLoginForms, TheFillScriptFillsOnlyShownFieldsOfOwnOriginFormsAndRunsNoNames) {
    const QString hostileName = u"u\"]);injected=true;//"_s;
    const QString hostilePassword = u"p'\"\\</script>\u2028${x}%2"_s;
    QJSEngine engine;
    ASSERT_FALSE(engine.evaluate(QString::fromLatin1(FakePage)).isError());
    const QJSValue setup = engine.evaluate(
        QStringLiteral(
            "inputs = [input(%1, 'text', '', true), input(%1, 'text', 'https://other.test/steal', true),"
            " input(%1, 'text', '/login', false), input(%1, 'email', '', true),"
            " input('pw', 'password', '', true), input('pw', 'text', '', true)]; inputs.length")
            .arg(TCEFLoginForms::JsonLiteral(hostileName)));
    ASSERT_EQ(setup.toInt(), 6) << setup.toString().toStdString();

    const QString script = TCEFLoginForms::FillScript(hostileName, u"ada"_s, u"pw"_s, hostilePassword,
                                                      TCEFLoginForms::FieldText);
    const QJSValue result = engine.evaluate(script);
    ASSERT_FALSE(result.isError()) << result.toString().toStdString() << "\n" << script.toStdString();
    EXPECT_EQ(result.toInt(), 3) << "both fields filled";
    EXPECT_FALSE(engine.evaluate(u"injected"_s).toBool()) << "a field name ran as script";
    struct TExpected {
        int Index;
        QString Value;
        const char* Why;
    };
    const TExpected expected[] = {
        {0, u"ada"_s, "the shown text field of the page's own form"},
        {1, u""_s, "a form that posts to another origin"},
        {2, u""_s, "a field the user cannot see"},
        {3, u""_s, "an e-mail field for a text user name"},
        {4, hostilePassword, "the password field gets the password exactly"},
        {5, u""_s, "a text field named like the password"},
    };
    for (const TExpected& e : expected)
        EXPECT_EQ(engine.evaluate(QStringLiteral("inputs[%1].value").arg(e.Index)).toString(), e.Value)
            << e.Why;

    EXPECT_TRUE(TCEFLoginForms::FillScript(u"u"_s, u"a"_s, u"p"_s, u"b"_s, 3).isEmpty())
        << "an HTTP login is not filled into a page";
}

} // namespace
