#include "webtabs/CEFLoginForms.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "storage/WebDBRecords.h"

namespace {

bool Is(const QString& aText, const char* aWord) {
    return aText.compare(QLatin1String(aWord), Qt::CaseInsensitive) == 0;
}

bool IsTextInput(const TCEFLoginForms::TInput& aInput) {
    return !aInput.HasType || Is(aInput.Type, "text");
}

bool IsEmailInput(const TCEFLoginForms::TInput& aInput) {
    return aInput.HasType && Is(aInput.Type, "email");
}

bool IsPasswordInput(const TCEFLoginForms::TInput& aInput) {
    return aInput.HasType && Is(aInput.Type, "password");
}

// An input the user can type into and the form sends.
bool Usable(const TCEFLoginForms::TInput& aInput) {
    return !aInput.Name.isEmpty() && !aInput.Disabled;
}

} // namespace

int32_t TCEFLoginForms::UserNameClass(const QString& aName) {
    static const char* const exact4[] = {"username",    "user-name",   "user_name",   "user name",
                                         "usuario",     "utilisateur", "nutzername",  "nomeutente",
                                         "nome_utente", "nome-utente", "nome utente", "utente"};
    static const char* const exact3[] = {"user", "userid", "user-id", "uid", "loginid", "login", "loginname"};
    static const char* const contains2[] = {"username", "userid", "loginname"};
    static const char* const contains1[] = {"user", "login"};
    const QString name = aName.toLower();
    for (const char* word : exact4)
        if (name == QLatin1String(word))
            return 4;
    for (const char* word : exact3)
        if (name == QLatin1String(word))
            return 3;
    for (const char* word : contains2)
        if (name.contains(QLatin1String(word)))
            return 2;
    for (const char* word : contains1)
        if (name.contains(QLatin1String(word)))
            return 1;
    return 0;
}

int32_t TCEFLoginForms::UserNameScore(const TInput& aInput) {
    if (!Usable(aInput) || !aInput.Visible)
        return 0;
    // Base, required, autocomplete "username", then by name class 1 to 4.
    static constexpr int32_t textScores[] = {5, 5, 80, 20, 40, 60, 80};
    static constexpr int32_t emailScores[] = {5, 5, 40, 5, 10, 15, 20};
    const int32_t* scores = nullptr;
    if (IsTextInput(aInput))
        scores = textScores;
    else if (IsEmailInput(aInput))
        scores = emailScores;
    else
        return 0;
    int32_t score = scores[0];
    if (aInput.Required)
        score += scores[1];
    if (Is(aInput.Autocomplete, "username"))
        score += scores[2];
    if (const int32_t nameClass = UserNameClass(aInput.Name); nameClass > 0)
        score += scores[2 + nameClass];
    return score;
}

std::optional<TCEFLoginForms::TLoginForm> TCEFLoginForms::FindLoginForm(const TForm& aForm) {
    TLoginForm found;
    found.AutocompleteOff = Is(aForm.Autocomplete, "off");
    for (int32_t i = 0; i < static_cast<int32_t>(aForm.Inputs.size()); ++i) {
        const TInput& input = aForm.Inputs[i];
        if (!IsPasswordInput(input) || !Usable(input))
            continue;
        // A second password field: a sign-up or change-of-password form.
        if (found.PasswordIndex >= 0)
            return std::nullopt;
        found.PasswordIndex = i;
        found.AutocompleteOff = found.AutocompleteOff || Is(input.Autocomplete, "off");
    }
    if (found.PasswordIndex < 0)
        return std::nullopt;
    for (int32_t i = 0; i < found.PasswordIndex; ++i) {
        const TInput& input = aForm.Inputs[i];
        const int32_t score = UserNameScore(input);
        // Of equal scores the later field wins.
        if (score <= 0 || score < found.Score)
            continue;
        found.UserNameIndex = i;
        found.Score = score;
        found.FieldType = IsEmailInput(input) ? FieldEmail : FieldText;
        found.AutocompleteOff = found.AutocompleteOff || Is(input.Autocomplete, "off");
    }
    if (found.UserNameIndex < 0)
        return std::nullopt;
    return found;
}

namespace {

int HexValue(char aChar) {
    if (aChar >= '0' && aChar <= '9')
        return aChar - '0';
    if (aChar >= 'a' && aChar <= 'f')
        return aChar - 'a' + 10;
    if (aChar >= 'A' && aChar <= 'F')
        return aChar - 'A' + 10;
    return -1;
}

// "+" is a space, a "%" with two hexadecimal digits is one byte, any other "%" stays; the bytes
// are UTF-8, broken sequences becoming the replacement character.
QString DecodeComponent(const QByteArray& aText) {
    QByteArray bytes;
    bytes.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const char c = aText[i];
        if (c == '+') {
            bytes.append(' ');
        } else if (c == '%' && i + 2 < aText.size() && HexValue(aText[i + 1]) >= 0 &&
                   HexValue(aText[i + 2]) >= 0) {
            bytes.append(static_cast<char>(HexValue(aText[i + 1]) * 16 + HexValue(aText[i + 2])));
            i += 2;
        } else {
            bytes.append(c);
        }
    }
    return QString::fromUtf8(bytes);
}

} // namespace

QList<QPair<QString, QString>> TCEFLoginForms::ParseUrlEncoded(const QByteArray& aBody) {
    QList<QPair<QString, QString>> pairs;
    for (const QByteArray& sequence : aBody.split('&')) {
        if (sequence.isEmpty())
            continue;
        const qsizetype equals = sequence.indexOf('=');
        pairs.append({DecodeComponent(equals < 0 ? sequence : sequence.left(equals)),
                      equals < 0 ? QString() : DecodeComponent(sequence.mid(equals + 1))});
    }
    return pairs;
}

std::optional<TCEFLoginForms::TCaptured>
TCEFLoginForms::CaptureLogin(const QList<QPair<QString, QString>>& aPairs, const QString& aUserField,
                             const QString& aPasswordField) {
    if (aUserField.isEmpty() || aPasswordField.isEmpty())
        return std::nullopt;
    std::optional<QString> userName;
    std::optional<QString> password;
    for (const auto& [name, value] : aPairs) {
        if (!userName && name == aUserField)
            userName = value;
        else if (!password && name == aPasswordField)
            password = value;
        if (userName && password)
            return TCaptured {.UserName = *userName, .Password = *password};
    }
    return std::nullopt;
}

TCEFLoginForms::TStoreDecision TCEFLoginForms::DecideStore(const QList<TAutoFillResults>& aSaved,
                                                           const QString& aUserField,
                                                           const QString& aPasswordField,
                                                           const TCaptured& aCaptured) {
    if (aCaptured.UserName.isEmpty() || aCaptured.Password.isEmpty())
        return {};
    // The last saved login of the same fields and user name counts.
    for (qsizetype i = aSaved.size() - 1; i >= 0; --i) {
        const TAutoFillResults& saved = aSaved[i];
        if ((saved.FieldType != FieldText && saved.FieldType != FieldEmail) || saved.Name1 != aUserField ||
            saved.Value1 != aCaptured.UserName || saved.Name2 != aPasswordField)
            continue;
        if (saved.Value2 == aCaptured.Password)
            return {};
        return {.Action = TStoreAction::Update, .ID = saved.ID};
    }
    return {.Action = TStoreAction::Insert};
}

QString TCEFLoginForms::JsonLiteral(const QString& aText) {
    const QByteArray array = QJsonDocument(QJsonArray {aText}).toJson(QJsonDocument::Compact);
    // ["..."] without its brackets; the two line separators JSON allows in strings are escaped
    // for script engines that do not.
    QString literal = QString::fromUtf8(array.mid(1, array.size() - 2));
    literal.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    literal.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return literal;
}

QString TCEFLoginForms::FillScript(const QString& aUserField, const QString& aUserName,
                                   const QString& aPasswordField, const QString& aPassword,
                                   int32_t aFieldType) {
    if (aFieldType != FieldText && aFieldType != FieldEmail)
        return {};
    return QStringLiteral(
               "(function () {\n"
               "  const userField = %1, userName = %2, passwordField = %3, password = %4, kind = %5;\n"
               "  const ownOrigin = function (form) {\n"
               "    if (!form) return false;\n"
               "    try { return new URL(form.action || location.href, location.href).origin === "
               "location.origin; }\n"
               "    catch (e) { return false; }\n"
               "  };\n"
               "  const shown = function (input) {\n"
               "    return !input.disabled && !input.readOnly && input.getClientRects().length > 0 &&\n"
               "      getComputedStyle(input).visibility !== 'hidden';\n"
               "  };\n"
               "  const typeOf = function (input) { return (input.getAttribute('type') || '').toLowerCase(); "
               "};\n"
               "  const isUser = function (input) {\n"
               "    return kind === 2 ? typeOf(input) === 'email' : (!input.hasAttribute('type') || "
               "typeOf(input) === 'text');\n"
               "  };\n"
               "  const fill = function (name, test, value) {\n"
               "    let done = false;\n"
               "    const inputs = document.getElementsByName(name);\n"
               "    for (let i = 0; i < inputs.length; i++) {\n"
               "      const input = inputs[i];\n"
               "      if (input.tagName !== 'INPUT' || !test(input) || !shown(input) || "
               "!ownOrigin(input.form)) continue;\n"
               "      input.value = value;\n"
               "      input.dispatchEvent(new Event('input', {bubbles: true}));\n"
               "      done = true;\n"
               "    }\n"
               "    return done;\n"
               "  };\n"
               "  const filledUser = fill(userField, isUser, userName);\n"
               "  const filledPassword = fill(passwordField, function (input) { return typeOf(input) === "
               "'password'; }, password);\n"
               "  return (filledUser ? 1 : 0) + (filledPassword ? 2 : 0);\n"
               "})()")
        .arg(JsonLiteral(aUserField), JsonLiteral(aUserName), JsonLiteral(aPasswordField),
             JsonLiteral(aPassword), QString::number(aFieldType));
}
