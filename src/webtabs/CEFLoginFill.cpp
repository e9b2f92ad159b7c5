/*
 * Offers saved logins for a page's login form and keeps new ones after the form is sent. A script
 * in the page reports focus and submissions over a channel to formFocused, formLeft and
 * formSubmitted. A focused login form is remembered in FForm and the store is asked about it; the
 * answer arrives as a window message, lands in FSaved and leads to Offer, which fills in the
 * chosen login. A submission is compared with FForm and FSaved, and Store inserts or updates what
 * differs. FReqID, FStale and FOffered keep late answers, new documents and repeated offers apart.
 */
#include "webtabs/CEFLoginFill.h"

#include <QMenu>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "broker/hub/HubAccess.h"
#include "broker/logins/WebLoginAccess.h"
#include "broker/settings/HubSettings.h"
#include "core/BrowserConfigRecords.h"
#include "platform/base/MessageReceiver.h"
#include "platform/cef/CefPageScript.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "webtabs/WebTabsLog.h"

namespace {

// The web store's answer to the saved-logins query: wParam 1 when found, lParam the request.
constexpr plat::UINT SavedLoginsMessage = 0x8421;
// The two modes the code tests for. With any other value, Store keeps a login without a question.
constexpr int32_t AutofillNever = 0;
constexpr int32_t AutofillAsk = 2;
constexpr int32_t TextRememberTitle = 1683;
constexpr int32_t TextRememberQuestion = 1685;

// Reports the form around the focused input (its inputs described, the focused one's place and
// box) and the urlencoded body of every submitted form. Runs in a world of its own.
constexpr const char* ScanScript = R"(
(function () {
  const describe = function (input) {
    return {name: input.getAttribute('name') || '', type: input.getAttribute('type') || '',
            hasType: input.hasAttribute('type'),
            disabled: input.hasAttribute('disabled') || input.hasAttribute('readonly'),
            required: input.hasAttribute('required'), autocomplete: input.getAttribute('autocomplete') || '',
            visible: input.getClientRects().length > 0};
  };
  corvaluneChannel.then(function (channel) {
    const logins = channel.objects.corvaluneLogins;
    const report = function (target) {
      if (!target || target.tagName !== 'INPUT' || !target.form) { logins.formLeft(); return; }
      const inputs = Array.prototype.filter.call(target.form.elements,
                                                 function (e) { return e.tagName === 'INPUT'; });
      const box = target.getBoundingClientRect();
      logins.formFocused({inputs: inputs.map(describe), autocomplete: target.form.getAttribute('autocomplete') || '',
                          focused: inputs.indexOf(target), x: Math.round(box.left), y: Math.round(box.top),
                          width: Math.round(box.width), height: Math.round(box.height)});
    };
    document.addEventListener('focusin', function (e) { report(e.target); }, true);
    document.addEventListener('submit', function (e) {
      const form = e.target;
      if (!form || form.tagName !== 'FORM') return;
      let body;
      try { body = new URLSearchParams(new FormData(form)).toString(); } catch (x) { return; }
      logins.formSubmitted(form.method || 'get', body);
    }, true);
    if (document.activeElement && document.activeElement !== document.body) report(document.activeElement);
  });
})();
)";

// A key the report lacks gives an empty string or false, so an incomplete description is still
// usable.
TCEFLoginForms::TInput InputOf(const QVariantMap& aInput) {
    return {.Name = aInput.value(QStringLiteral("name")).toString(),
            .Type = aInput.value(QStringLiteral("type")).toString(),
            .HasType = aInput.value(QStringLiteral("hasType")).toBool(),
            .Disabled = aInput.value(QStringLiteral("disabled")).toBool(),
            .Required = aInput.value(QStringLiteral("required")).toBool(),
            .Autocomplete = aInput.value(QStringLiteral("autocomplete")).toString(),
            .Visible = aInput.value(QStringLiteral("visible")).toBool()};
}

} // namespace

TCEFLoginFill::TCEFLoginFill(QWebEnginePage* aPage, THooks aHooks, QObject* aParent)
    : QObject(aParent), FPage(aPage), FHooks(std::move(aHooks)),
      FReceiver(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              return Message(aMsg, aWParam, aLParam);
          })) {
    // Without a page nothing is registered or injected, and the object stays idle.
    if (FPage == nullptr)
        return;
    // The script reports to the object registered here; if that fails, injecting it would be
    // pointless.
    if (!plat::TCefPageChannel::Register(FPage, QString::fromLatin1(ChannelName), this))
        return;
    QWebEngineScript script;
    script.setName(QStringLiteral("corvalune-login-scan"));
    // The channel's objects and the script have to share a world to meet, and Offer runs its fill
    // script in the same one. The page's own scripts have separate globals.
    script.setWorldId(plat::TCefPageScript::WorldId());
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    // Only the main frame is scanned, so a report belongs to the document whose address
    // FPage->url() gives.
    script.setRunsOnSubFrames(false);
    script.setSourceCode(PageScript());
    FPage->scripts().insert(script);
    // A new document asks the store again; what it knew still decides about a submission that
    // may be reported after its navigation began.
    connect(FPage, &QWebEnginePage::loadStarted, this, [this] {
        FStale = true;
        FOffered = false;
    });
}

TCEFLoginFill::~TCEFLoginFill() {
    plat::TCefPageChannel::Deregister(FPage, this);
}

TCEFLoginFill::THooks TCEFLoginFill::ViewHooks(QWidget* aView, std::function<THubAccess*()> aHub) {
    // The hooks may be called after the view is gone; the QPointer then reads as null, and the
    // list counts as dismissed.
    const QPointer<QWidget> view = aView;
    return {.Hub = std::move(aHub),
            .Choose = [view](const QStringList& aUserNames, const QRect& aRect) -> int32_t {
                if (view == nullptr)
                    return -1;
                QMenu menu(view);
                for (const QString& name : aUserNames)
                    menu.addAction(name);
                menu.setMinimumWidth(aRect.width());
                // The rectangle is in the view's coordinates, and the list opens under the field's
                // lower left corner. exec runs an event loop of its own, so page reports and store
                // answers can arrive while it is open.
                const QAction* picked = menu.exec(view->mapToGlobal(aRect.bottomLeft()));
                // Actions are added in the order of aUserNames, so the action's place is the index
                // of the name, even if two names are equal. Closing the list without a choice
                // gives -1.
                return picked != nullptr ? static_cast<int32_t>(menu.actions().indexOf(picked)) : -1;
            },
            .AskRemember =
                [view](const QString&) {
                    return ShowYesNoMessageBox(view != nullptr ? view->window() : nullptr,
                                               GlobalTranslations().GetItem(TextRememberTitle),
                                               GlobalTranslations().GetItem(TextRememberQuestion));
                }};
}

QString TCEFLoginFill::PageScript() {
    return QString::fromLatin1(ScanScript);
}

void TCEFLoginFill::formFocused(const QVariantMap& aForm) {
    // Called from Qt's event delivery, through which no exception may pass; the same holds for the
    // other handlers here that catch everything.
    try {
        if (FPage == nullptr)
            return;
        TCEFLoginForms::TForm form {.Autocomplete = aForm.value(QStringLiteral("autocomplete")).toString()};
        const QVariantList inputs = aForm.value(QStringLiteral("inputs")).toList();
        // Each reported input gets one entry in the page's order, so the indexes FindLoginForm
        // returns and the page's "focused" index count the same list.
        for (const QVariant& input : inputs)
            form.Inputs.push_back(InputOf(input.toMap()));
        THubAccess* hub = FHooks.Hub ? FHooks.Hub() : nullptr;
        if (hub == nullptr)
            return;
        // Read anew at each report, so a changed setting works from the next focus on.
        const TCEFBrowserCfg settings = hub->Settings().Values().CEF;
        if (settings.Autofill == AutofillNever)
            return;
        const std::optional<TCEFLoginForms::TLoginForm> login = TCEFLoginForms::FindLoginForm(form);
        // Names of the fields only: what the page holds in them is none of the log's business.
        qCDebug(lcWebTabs).noquote() << "the page reports a form of" << form.Inputs.size() << "inputs:"
                                     << (login ? QStringLiteral("a login form (%1, %2)")
                                                     .arg(form.Inputs[login->UserNameIndex].Name,
                                                          form.Inputs[login->PasswordIndex].Name)
                                               : QStringLiteral("no login form"));
        // A form that asks for no autocompletion is treated as no login form, unless the settings
        // say to ignore that wish.
        if (!login || (login->AutocompleteOff && !settings.IgnoreAutocompleteOFF)) {
            formLeft();
            return;
        }
        // Whose logins these are comes from the page, never from what the page's script says.
        const QUrl page = FPage->url();
        const QString scheme = page.scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            return;
        // The rectangle stays in the page's own pixels until Offer scales it. The port is the
        // address's own if it names one, such as 8443, else 443 for https and 80 for http.
        TPageForm found {
            .UserField = form.Inputs[login->UserNameIndex].Name,
            .PasswordField = form.Inputs[login->PasswordIndex].Name,
            .FieldType = login->FieldType,
            .Rect = QRect(aForm.value(QStringLiteral("x")).toInt(), aForm.value(QStringLiteral("y")).toInt(),
                          aForm.value(QStringLiteral("width")).toInt(),
                          aForm.value(QStringLiteral("height")).toInt()),
            .UserFocused = aForm.value(QStringLiteral("focused")).toInt() == login->UserNameIndex,
            .Scheme = scheme,
            .Host = page.host(),
            .Port = page.port(scheme == QLatin1String("https") ? 443 : 80)};
        // Has to be worked out before FForm is overwritten in the next step.
        const bool sameForm = FForm && FForm->UserField == found.UserField &&
                              FForm->PasswordField == found.PasswordField && FForm->Host == found.Host;
        // Replaced even for the same form, because the focused field and its place may have
        // changed.
        FForm = found;
        // Moving from the password to the user name field of a known form needs no new query: with
        // an answer at hand the offer is made now, and with a query still running
        // SavedLoginsArrived makes it.
        if (sameForm && !FStale && (FSaved || FReqID > 0)) {
            if (FSaved)
                Offer();
            return;
        }
        // Another form's answer must not be offered here. For the same form in a new document the
        // old answer stays until the new one arrives.
        if (!sameForm) {
            FSaved.reset();
            FOffered = false;
        }
        FStale = false;
        // Overwriting the number disowns an earlier query: if 7 was running and this one is 8, the
        // answer to 7 is ignored. A number of 0 or less leaves no query pending.
        FReqID =
            hub->WebLogins().Web_CheckAutofill(found.Scheme, found.Host, found.UserField, found.PasswordField,
                                               QString(), found.Port, FReceiver->Handle());
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

void TCEFLoginFill::formLeft() {
    // The form stays known for its submission; only its offer ends.
    if (FForm)
        FForm->UserFocused = false;
}

plat::LRESULT TCEFLoginFill::Message(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    if (aMsg == SavedLoginsMessage)
        SavedLoginsArrived(aWParam != 0, static_cast<int32_t>(aLParam));
    return 0;
}

void TCEFLoginFill::SavedLoginsArrived(bool aFound, int32_t aReqID) {
    try {
        THubAccess* hub = FHooks.Hub ? FHooks.Hub() : nullptr;
        // Only the answer to the latest query counts. The test for a positive number keeps a
        // message with request 0 from matching the idle state.
        if (hub == nullptr || aReqID != FReqID || FReqID <= 0)
            return;
        // Cleared before the result is read, so a repeated message finds no query to answer.
        FReqID = 0;
        // Either way FSaved ends up set. An empty item means "asked, nothing known", which
        // formFocused tells from "not asked" and so does not query again for each focus.
        THostAutoFillResultItem result;
        // A host the store does not know yet answers with nothing: its logins are asked about.
        if (aFound && hub->WebLogins().Web_CopyCheckAutofillResults(aReqID, result))
            FSaved = result;
        else
            FSaved = THostAutoFillResultItem {};
        qCDebug(lcWebTabs).noquote() << "the store knows" << FSaved->ResArray.size()
                                     << "logins for the form on" << (FForm ? FForm->Host : QString());
        Offer();
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

void TCEFLoginFill::Offer() {
    // Reached both from a focus with a known answer and from an answer with a known form, so every
    // condition is checked here, whichever came last. The host's own setting can rule out the
    // offer too.
    if (FOffered || !FForm || !FForm->UserFocused || !FSaved || FSaved->Autofill == AutofillNever ||
        !FHooks.Choose)
        return;
    // The two lists grow together, so the index picked from the names also finds the login.
    QList<TAutoFillResults> logins;
    QStringList names;
    // The kind of form and both field names have to match exactly; a login saved for another form
    // on the same host is left out.
    for (const TAutoFillResults& saved : FSaved->ResArray)
        if (saved.FieldType == FForm->FieldType && saved.Name1 == FForm->UserField &&
            saved.Name2 == FForm->PasswordField) {
            logins.append(saved);
            names.append(saved.Value1);
        }
    if (logins.isEmpty())
        return;
    // Offered once for each document: the list takes the focus from the page, which reports the
    // field again when it comes back.
    const TPageForm form = *FForm;
    // Set before the list opens: while it is open, a page report could lead back here and open a
    // second one. The copy of the form above guards likewise against FForm changing meanwhile.
    FOffered = true;
    const double zoom = FPage != nullptr ? FPage->zoomFactor() : 1.0;
    // The page measures without its zoom and the view with it: at 1.5, a field at 100, 40 that is
    // 200 wide becomes 150, 60 and 300.
    const QRect rect(QPoint(qRound(form.Rect.x() * zoom), qRound(form.Rect.y() * zoom)),
                     QSize(qRound(form.Rect.width() * zoom), qRound(form.Rect.height() * zoom)));
    qCDebug(lcWebTabs).noquote() << "offers" << names.size() << "saved logins on" << form.Host;
    const int32_t picked = FHooks.Choose(names, rect);
    // The page may have moved on while the list was open, so its host is compared again before a
    // password goes into it.
    if (picked < 0 || picked >= logins.size() || FPage == nullptr || FPage->url().host() != form.Host)
        return;
    // Refers to the local list, which stays intact even if FSaved was replaced while the user
    // chose.
    const TAutoFillResults& login = logins[picked];
    const QString script =
        TCEFLoginForms::FillScript(login.Name1, login.Value1, login.Name2, login.Value2, login.FieldType);
    if (!script.isEmpty())
        FPage->runJavaScript(script, plat::TCefPageScript::WorldId());
    // The log gets the login's position in the list, not its user name or password.
    qCDebug(lcWebTabs).noquote() << "login" << picked << "filled in on" << form.Host;
}

void TCEFLoginFill::formSubmitted(const QString& aMethod, const QString& aBody) {
    try {
        qCDebug(lcWebTabs).noquote() << "the page reports a form sent by" << aMethod.toUpper()
                                     << (FForm ? "after a login form was found" : "with no login form found");
        // A submission counts only after a focus has made a login form known, and only while the
        // page is still on that form's host.
        if (!FForm || FPage == nullptr || FPage->url().host() != FForm->Host)
            return;
        // The body is matched by the two field names remembered from the focus; without a captured
        // login nothing is stored.
        const std::optional<TCEFLoginForms::TCaptured> captured = TCEFLoginForms::CaptureLogin(
            TCEFLoginForms::ParseUrlEncoded(aBody.toUtf8()), FForm->UserField, FForm->PasswordField);
        qCDebug(lcWebTabs).noquote() << "the sent form" << (captured ? "holds" : "lacks") << "the login of"
                                     << FForm->Host;
        // A copy: the question may let the next page report its own form meanwhile.
        if (captured)
            Store(TPageForm(*FForm), *captured);
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

void TCEFLoginFill::Store(const TPageForm& aForm, const TCEFLoginForms::TCaptured& aCaptured) {
    THubAccess* hub = FHooks.Hub ? FHooks.Hub() : nullptr;
    if (hub == nullptr)
        return;
    // A copy, as FSaved is cleared below while the host's number is still needed, and may change
    // during the question. If no answer has come yet, the login is compared with an empty list.
    const THostAutoFillResultItem saved = FSaved.value_or(THostAutoFillResultItem {});
    // A host the store knows has its own setting, a new one the program's.
    const int32_t mode = saved.ID > 0 ? saved.Autofill : hub->Settings().Values().CEF.Autofill;
    if (mode == AutofillNever)
        return;
    // Decided before the question, so the user is asked only if there is something to insert or
    // update.
    const TCEFLoginForms::TStoreDecision decision =
        TCEFLoginForms::DecideStore(saved.ResArray, aForm.UserField, aForm.PasswordField, aCaptured);
    if (decision.Action == TCEFLoginForms::TStoreAction::None)
        return;
    qCDebug(lcWebTabs).noquote() << "a new login for" << aForm.Host
                                 << (mode == AutofillAsk ? "is asked about" : "is kept without asking");
    // Without a way to ask, the answer is taken as no.
    if (mode == AutofillAsk && (!FHooks.AskRemember || !FHooks.AskRemember(aForm.Host)))
        return;
    // The next visit asks the store again and finds this login.
    FSaved.reset();
    int32_t reqID = -1;
    // A new login carries the mode that applied here along with it. An update names the existing
    // login by decision.ID instead and leaves the mode out. Both give the receiver's handle for
    // the store's reply.
    if (decision.Action == TCEFLoginForms::TStoreAction::Insert)
        reqID = hub->WebLogins().Web_InsertAutofill(
            saved.ID, aForm.Scheme, aForm.Host, aForm.Port, QString(), mode, aForm.FieldType, aForm.UserField,
            aCaptured.UserName, aForm.PasswordField, aCaptured.Password, FReceiver->Handle());
    else
        reqID = hub->WebLogins().Web_UpdateAutofill(decision.ID, saved.ID, aForm.FieldType, aForm.UserField,
                                                    aCaptured.UserName, aForm.PasswordField,
                                                    aCaptured.Password, FReceiver->Handle());
    // A negative number means that the store did not take the request. Only the host is logged,
    // not the login itself.
    qCDebug(lcWebTabs).noquote() << "login for" << aForm.Host
                                 << (decision.Action == TCEFLoginForms::TStoreAction::Insert ? "stored"
                                                                                             : "updated")
                                 << (reqID >= 0 ? "" : "(the store refused)");
}
