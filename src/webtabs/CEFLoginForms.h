#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

struct TAutoFillResults;

// The login forms of a Chromium page: which of a form's inputs are its user name and password,
// what a submitted form body holds, what a submission means for the saved logins and the script
// that fills a saved login in. Pure functions, any thread.
class TCEFLoginForms {
public:
    // Kinds of user-name field, as the web store keeps them.
    static constexpr int32_t FieldText = 1;
    static constexpr int32_t FieldEmail = 2;

    // One input of a form, in document order, as the page's scan reports it.
    struct TInput {
        QString Name;
        QString Type;          // the "type" attribute, empty when missing
        bool HasType {false};  // a "type" attribute is present
        bool Disabled {false}; // "disabled" or "readonly" present
        bool Required {false};
        QString Autocomplete; // the "autocomplete" attribute
        bool Visible {true};
    };
    struct TForm {
        std::vector<TInput> Inputs;
        QString Autocomplete; // of the form element
    };
    // The login form a scan found: the two fields and the user name's kind.
    struct TLoginForm {
        int32_t UserNameIndex {-1};
        int32_t PasswordIndex {-1};
        int32_t FieldType {FieldText};
        int32_t Score {0};
        bool AutocompleteOff {false};
        bool operator==(const TLoginForm&) const = default;
    };

    // How much a field's name says it is a user name: 4 an exact user-name word, 3 an exact login
    // word, 2 containing a user-name word, 1 containing "user" or "login", 0 none (case ignored).
    [[nodiscard]] static int32_t UserNameClass(const QString& aName);
    // A candidate input's score; 0 for an input that cannot be a user name.
    [[nodiscard]] static int32_t UserNameScore(const TInput& aInput);
    // The form's one usable password input and the best user-name input before it (of equal scores
    // the later); none when the form has no password input, a second one (sign-up, change of
    // password) or no candidate.
    [[nodiscard]] static std::optional<TLoginForm> FindLoginForm(const TForm& aForm);

    // An application/x-www-form-urlencoded body (or a query) read as the web does: pairs split at
    // "&" and the first "=", "+" a space, percent escapes bytes, the bytes UTF-8.
    [[nodiscard]] static QList<QPair<QString, QString>> ParseUrlEncoded(const QByteArray& aBody);
    // The user name and password of a login form's two fields in a parsed body: the first pair of
    // each name (when both fields share a name, the first pair is the user name and the next the
    // password); none unless both were found.
    struct TCaptured {
        QString UserName;
        QString Password;
        bool operator==(const TCaptured&) const = default;
    };
    [[nodiscard]] static std::optional<TCaptured> CaptureLogin(const QList<QPair<QString, QString>>& aPairs,
                                                               const QString& aUserField,
                                                               const QString& aPasswordField);

    // What a captured login means for the host's saved ones.
    enum class TStoreAction { None, Insert, Update };
    struct TStoreDecision {
        TStoreAction Action {TStoreAction::None};
        int32_t ID {0}; // of the login to update
        bool operator==(const TStoreDecision&) const = default;
    };
    // Nothing for an empty user name or password, or the same login saved already; an update of the
    // saved login of the same fields and user name whose password differs; else a new login.
    [[nodiscard]] static TStoreDecision DecideStore(const QList<TAutoFillResults>& aSaved,
                                                    const QString& aUserField, const QString& aPasswordField,
                                                    const TCaptured& aCaptured);

    // The script that fills a chosen login into the page: only visible, enabled inputs of the named
    // fields (the user name of aFieldType's kind) in a form that posts to the page's own origin.
    // Every value goes in as a JSON literal, so no name or value can become script.
    [[nodiscard]] static QString FillScript(const QString& aUserField, const QString& aUserName,
                                            const QString& aPasswordField, const QString& aPassword,
                                            int32_t aFieldType);
    // aText as a JSON string literal, quotes included.
    [[nodiscard]] static QString JsonLiteral(const QString& aText);
};
