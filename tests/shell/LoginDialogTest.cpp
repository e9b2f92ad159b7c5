// The login dialog: its texts and size with and without the remember check box, the saved user names
// it offers and the passwords it fills in, what it saves in the web store, and the viewer's modal
// run, one dialog at a time.
#include "shell/LoginDialog.h"

#include <optional>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/base/Messages.h"
#include "shell/LoginDialogViewer.h"
#include "support/Printers.h"

namespace {

constexpr int32_t QueryID = 7;

TAutoFillResults Saved(int32_t aID, int32_t aFieldType, const QString& aUsername, const QString& aPassword) {
    return {.ID = aID,
            .FieldType = aFieldType,
            .Name1 = {},
            .Value1 = aUsername,
            .Name2 = {},
            .Value2 = aPassword};
}

// The web store as the dialog reaches it through its viewer: answers the saved-logins query at once
// with what the test put there, and records what is written.
class TStoreViewer final : public TLoginDialogViewer {
public:
    struct TWrite {
        bool Insert {false};
        int32_t ID {0};
        int32_t HostID {0};
        QString Username;
        QString Password;
        bool operator==(const TWrite&) const = default;
    };

    [[nodiscard]] int32_t Autofill() const override { return Setting; }
    [[nodiscard]] int32_t Web_CheckAutofill(const TLoginTarget& aTarget, plat::HWND aHandle) override {
        Queried.push_back(aTarget);
        static_cast<void>(
            plat::PostMessage(aHandle, TLoginDialog::AutofillCheckedMessage, Host ? 1 : 0, QueryID));
        return QueryID;
    }
    [[nodiscard]] bool Web_CopyCheckAutofillResults(int32_t aReqID,
                                                    THostAutoFillResultItem& aResult) override {
        if (aReqID != QueryID || !Host)
            return false;
        aResult = *Host;
        return true;
    }
    [[nodiscard]] int32_t Web_InsertAutofill(const THostAutoFillResultItem& aHost, int32_t aFieldType,
                                             const QString&, const QString& aValue1, const QString&,
                                             const QString& aValue2, plat::HWND) override {
        EXPECT_EQ(aFieldType, AUTOFILL_FIELD_HTTP_AUTH);
        Writes.push_back({true, 0, aHost.ID, aValue1, aValue2});
        return 1;
    }
    [[nodiscard]] int32_t Web_UpdateAutofill(int32_t aID, int32_t aHostID, int32_t, const QString&,
                                             const QString& aValue1, const QString&, const QString& aValue2,
                                             plat::HWND) override {
        Writes.push_back({false, aID, aHostID, aValue1, aValue2});
        return 1;
    }

    int32_t Setting {2};
    std::optional<THostAutoFillResultItem> Host;
    std::vector<TLoginTarget> Queried;
    std::vector<TWrite> Writes;
};

TLoginDialogRequest Request(bool aAutoFill) {
    return {.Target = {.Scheme = QStringLiteral("https"),
                       .Host = QStringLiteral("files.example.test"),
                       .Port = 443,
                       .Realm = QStringLiteral("Files"),
                       .Proxy = false},
            .URI = QStringLiteral("https://files.example.test/"),
            .Caption = QStringLiteral("Login information required"),
            .Title = QStringLiteral("Who goes there? <b>not bold</b>"),
            .ShowAutoFillCheck = aAutoFill};
}

THostAutoFillResultItem HostWithLogins(int32_t aAutofill = 2) {
    THostAutoFillResultItem host;
    host.ReqID = QueryID;
    host.ID = 40;
    host.Scheme = QStringLiteral("https");
    host.Host = QStringLiteral("files.example.test");
    host.Port = 443;
    host.Realm = QStringLiteral("Files");
    host.Autofill = aAutofill;
    host.ResArray = {Saved(1, AUTOFILL_FIELD_HTTP_AUTH, QStringLiteral("ann"), QStringLiteral("ann-pw")),
                     Saved(2, AUTOFILL_FIELD_TEXT, QStringLiteral("form field"), QStringLiteral("x")),
                     Saved(3, AUTOFILL_FIELD_HTTP_AUTH, QStringLiteral("bob"), QStringLiteral("bob-pw"))};
    return host;
}

class LoginDialogTest : public ::testing::Test {
protected:
    // Shows the dialog and lets the store's answer arrive.
    std::unique_ptr<TLoginDialog> Show(bool aAutoFill) {
        auto dialog = std::make_unique<TLoginDialog>(Viewer, Request(aAutoFill));
        dialog->AfterConstruction();
        dialog->show();
        QCoreApplication::sendPostedEvents();
        return dialog;
    }
    template <typename T> static T* Child(const TLoginDialog& aDialog, const char* aName) {
        T* child = aDialog.findChild<T*>(QString::fromLatin1(aName));
        EXPECT_NE(child, nullptr) << aName;
        return child;
    }
    // Types the user name and password, then OK.
    void Confirm(TLoginDialog& aDialog, const QString& aUsername, const std::optional<QString>& aPassword) {
        Child<QComboBox>(aDialog, "UsernameCb")->setEditText(aUsername);
        if (aPassword.has_value())
            Child<QLineEdit>(aDialog, "PasswordEdt")->setText(*aPassword);
        Child<QPushButton>(aDialog, "OkBtn")->click();
    }

    TStoreViewer Viewer;
};

TEST_F(LoginDialogTest, TheDialogShowsItsTextsAndMakesRoomForTheCheckBoxOnlyWhenABrowserAsks) {
    struct TRow {
        const char* Name;
        bool AutoFill;
        int Height;
        size_t Queries;
    };
    for (const TRow& row : {TRow {"browser", true, 181, 1}, TRow {"hub worker", false, 155, 0}}) {
        SCOPED_TRACE(row.Name);
        Viewer.Queried.clear();
        const auto dialog = Show(row.AutoFill);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Login information required"));
        const QLabel* title = Child<QLabel>(*dialog, "TitleLbl");
        EXPECT_EQ(title->text(), Request(true).Title);
        EXPECT_EQ(title->textFormat(), Qt::PlainText) << "a server's realm is never markup";
        EXPECT_EQ(Child<QLabel>(*dialog, "UsernameLbl")->text(), QStringLiteral("Username"));
        EXPECT_EQ(Child<QLabel>(*dialog, "PasswordLbl")->text(), QStringLiteral("Password"));
        EXPECT_EQ(Child<QLineEdit>(*dialog, "PasswordEdt")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(Child<QPushButton>(*dialog, "OkBtn")->text(), QStringLiteral("Ok"));
        EXPECT_EQ(Child<QPushButton>(*dialog, "CancelBtn")->text(), QStringLiteral("Cancel"));
        const QCheckBox* check = Child<QCheckBox>(*dialog, "SaveLoginInfoChk");
        EXPECT_EQ(check->isVisible(), row.AutoFill);
        EXPECT_EQ(check->text(), QStringLiteral("Remember login information"));
        EXPECT_EQ(dialog->height(), row.Height);
        EXPECT_EQ(dialog->width(), 407);
        const QPushButton* ok = Child<QPushButton>(*dialog, "OkBtn");
        EXPECT_EQ(ok->geometry().bottom() + 1 + 15, row.Height);
        if (row.AutoFill) {
            EXPECT_GT(ok->geometry().top(), check->geometry().bottom())
                << "the buttons are below the check box";
        }
        ASSERT_EQ(Viewer.Queried.size(), row.Queries);
        if (row.Queries > 0) {
            EXPECT_EQ(Viewer.Queried[0].Scheme, QStringLiteral("https"));
            EXPECT_EQ(Viewer.Queried[0].Realm, QStringLiteral("Files"));
        }
    }
}

TEST_F(LoginDialogTest, TheRememberSettingAndTheHostsOwnDecideTheCheckBoxAndWhetherANewLoginIsSaved) {
    struct TRow {
        const char* Name;
        int32_t Setting;
        std::optional<int32_t> HostAutofill; // none: the store knows no such host
        bool Enabled;
        bool Checked;
        bool Saved;
    };
    const TRow rows[] = {
        {"never", 0, std::nullopt, false, false, false}, {"always", 1, std::nullopt, false, true, true},
        {"ask", 2, std::nullopt, true, true, true},      {"ask, host never", 2, 0, false, false, false},
        {"never, host asks", 0, 2, true, true, true},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Viewer.Setting = row.Setting;
        Viewer.Host =
            row.HostAutofill.has_value() ? std::optional(HostWithLogins(*row.HostAutofill)) : std::nullopt;
        Viewer.Writes.clear();
        const auto dialog = Show(true);
        const QCheckBox* check = Child<QCheckBox>(*dialog, "SaveLoginInfoChk");
        EXPECT_EQ(check->isEnabled(), row.Enabled);
        EXPECT_EQ(check->isChecked(), row.Checked);
        Confirm(*dialog, QStringLiteral("carol"), QStringLiteral("carol-pw"));
        EXPECT_EQ(Viewer.Writes.size(), row.Saved ? 1U : 0U);
        if (row.Saved) {
            EXPECT_EQ(Viewer.Writes[0],
                      (TStoreViewer::TWrite {true, 0, row.HostAutofill ? 40 : 0, QStringLiteral("carol"),
                                             QStringLiteral("carol-pw")}));
        }
    }
}

TEST_F(LoginDialogTest, ChoosingASavedUserNameFillsItsPasswordAndAnotherNameEmptiesIt) {
    Viewer.Host = HostWithLogins();
    const auto dialog = Show(true);
    QComboBox* names = Child<QComboBox>(*dialog, "UsernameCb");
    const QLineEdit* password = Child<QLineEdit>(*dialog, "PasswordEdt");
    ASSERT_EQ(names->count(), 2) << "only the saved logins of this kind";
    EXPECT_EQ(names->itemText(0), QStringLiteral("ann"));
    EXPECT_EQ(names->itemText(1), QStringLiteral("bob"));
    names->setCurrentIndex(1);
    EXPECT_EQ(password->text(), QStringLiteral("bob-pw"));
    names->setCurrentIndex(0);
    EXPECT_EQ(password->text(), QStringLiteral("ann-pw"));
    names->setEditText(QStringLiteral("annie"));
    EXPECT_TRUE(password->text().isEmpty());
}

TEST_F(LoginDialogTest, ConfirmingSavesOnlyANewOrChangedLoginAndTheUserNameWithoutBlanks) {
    struct TRow {
        const char* Name;
        QString Username;
        std::optional<QString> Password; // none: as the chosen name filled it in
        std::vector<TStoreViewer::TWrite> Writes;
        QString Used;
    };
    const TRow rows[] = {
        {"saved name and password", QStringLiteral("bob"), std::nullopt, {}, QStringLiteral("bob")},
        {"saved name, new password",
         QStringLiteral("bob"),
         QStringLiteral("new-pw"),
         {{false, 3, 40, QStringLiteral("bob"), QStringLiteral("new-pw")}},
         QStringLiteral("bob")},
        {"new name with blanks",
         QStringLiteral("  dave "),
         QStringLiteral(" pw "),
         {{true, 0, 40, QStringLiteral("dave"), QStringLiteral(" pw ")}},
         QStringLiteral("dave")},
        {"no password", QStringLiteral("erin"), QString(), {}, QStringLiteral("erin")},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Viewer.Host = HostWithLogins();
        Viewer.Writes.clear();
        const auto dialog = Show(true);
        Confirm(*dialog, row.Username, row.Password);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(Viewer.Writes, row.Writes);
    }
}

TEST_F(LoginDialogTest, TheViewerRunsOneModalDialogAtATimeAndGivesWhatWasTypedOnlyAsConfirmed) {
    struct TRow {
        const char* Name;
        const char* Button;
        bool Confirmed;
    };
    for (const TRow& row : {TRow {"ok", "OkBtn", true}, TRow {"cancel", "CancelBtn", false}}) {
        SCOPED_TRACE(row.Name);
        std::optional<bool> second;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TLoginDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(Viewer.FormIsShowing());
            QString username;
            QString password;
            second = Viewer.Execute(Request(false), username, password);
            Child<QComboBox>(*dialog, "UsernameCb")->setEditText(QStringLiteral(" ann "));
            Child<QLineEdit>(*dialog, "PasswordEdt")->setText(QStringLiteral("pw"));
            Child<QPushButton>(*dialog, row.Button)->click();
        });
        QString username;
        QString password;
        EXPECT_EQ(Viewer.Execute(Request(false), username, password), row.Confirmed);
        EXPECT_EQ(second, false) << "a second dialog is refused while one is open";
        EXPECT_FALSE(Viewer.FormIsShowing());
        EXPECT_EQ(username, row.Confirmed ? QStringLiteral("ann") : QString());
        EXPECT_EQ(password, row.Confirmed ? QStringLiteral("pw") : QString());
    }
}

} // namespace
