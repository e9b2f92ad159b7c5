#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "storage/WebDBRecords.h"
#include "webtabs/CEFLoginForms.h"

class QWidget;
class QWebEnginePage;
class THubAccess;

namespace plat {
class TMessageReceiver;
}

// The saved logins of one page's login forms, for a tab and a pop-up window alike. A script in a
// world of its own, which the page's scripts cannot reach, reports the form around a focused input
// and every submitted form through a web channel; the host, scheme and port always come from the
// page's own address, never from a report. A login form's saved logins are asked of the web store
// and offered under the field; one is filled only when the user picks it, and only into shown
// fields of a form that posts to the page's own origin. A submitted login is stored, updated or
// left as the host's setting says (0 never, 1 without asking, 2 after asking). GUI thread.
class TCEFLoginFill : public QObject {
    Q_OBJECT

public:
    struct THooks {
        std::function<THubAccess*()> Hub;
        // The user names offered under aRect (the view's coordinates); the index picked, or -1.
        std::function<int32_t(const QStringList& aUserNames, const QRect& aRect)> Choose;
        // Whether a login the user typed for aHost is to be remembered.
        std::function<bool(const QString& aHost)> AskRemember;
    };

    // The hooks of a page shown in aView: the user names in a menu under the field, the question
    // in a box over the view's window.
    [[nodiscard]] static THooks ViewHooks(QWidget* aView, std::function<THubAccess*()> aHub);

    // The name the page's script reaches this object by.
    static inline const char* const ChannelName = "corvaluneLogins";

    TCEFLoginFill(QWebEnginePage* aPage, THooks aHooks, QObject* aParent = nullptr);
    ~TCEFLoginFill() override;

    // The scan the layer's world runs once the page's web channel is ready.
    [[nodiscard]] static QString PageScript();

    // The reports of the page's script.
    Q_INVOKABLE void formFocused(const QVariantMap& aForm);
    Q_INVOKABLE void formLeft();
    Q_INVOKABLE void formSubmitted(const QString& aMethod, const QString& aBody);

    // The login form in view, if any.
    [[nodiscard]] bool HasLoginForm() const { return FForm.has_value(); }

private:
    struct TPageForm {
        QString UserField;
        QString PasswordField;
        int32_t FieldType {TCEFLoginForms::FieldText};
        QRect Rect;
        bool UserFocused {false};
        QString Scheme;
        QString Host;
        int32_t Port {0};
    };
    plat::LRESULT Message(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void SavedLoginsArrived(bool aFound, int32_t aReqID);
    void Offer();
    void Store(const TPageForm& aForm, const TCEFLoginForms::TCaptured& aCaptured);

    QPointer<QWebEnginePage> FPage;
    THooks FHooks;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::optional<TPageForm> FForm;
    int32_t FReqID {0};
    // A new document began since the store was asked.
    bool FStale {false};
    // The saved logins were offered for the form in view.
    bool FOffered {false};
    // The store's answer for the form in view.
    std::optional<THostAutoFillResultItem> FSaved;
};
