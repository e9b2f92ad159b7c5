#include "platform/cef/CefWebPage.h"

#include <QWebEngineLoadingInfo>

#include "platform/cef/CustomClientHandler.h"
#include "platform/cef/CustomDialogHandler.h"
#include "platform/cef/CustomDisplayHandler.h"
#include "platform/cef/CustomJsDialogHandler.h"
#include "platform/cef/CustomRequestHandler.h"

namespace plat {
namespace {

uint32_t TransitionOf(QWebEnginePage::NavigationType aType) {
    switch (aType) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return TT_LINK;
    case QWebEnginePage::NavigationTypeTyped:
        return TT_EXPLICIT;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return TT_FORM_SUBMIT;
    case QWebEnginePage::NavigationTypeBackForward:
        return TT_EXPLICIT | TT_FORWARD_BACK_FLAG;
    case QWebEnginePage::NavigationTypeReload:
        return TT_RELOAD;
    case QWebEnginePage::NavigationTypeRedirect:
        return TT_LINK | TT_SERVER_REDIRECT_FLAG;
    case QWebEnginePage::NavigationTypeOther:
        break;
    }
    return TT_LINK;
}

} // namespace

TCefWebPage::TQuestion::~TQuestion() {
    if (--FPage.FQuestions == 0 && FPage.FDeleteWhenIdle)
        FPage.deleteLater();
}

TCefWebPage::TCefWebPage(QWebEngineProfile* aProfile, int32_t aIdentifier, bool aPopup)
    : QWebEnginePage(aProfile), FIdentifier(aIdentifier), FPopup(aPopup) {
    connect(this, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& aInfo) {
        FLoadedUrl = aInfo.status() == QWebEngineLoadingInfo::LoadSucceededStatus ? aInfo.url() : QUrl();
        if (aInfo.status() == QWebEngineLoadingInfo::LoadStartedStatus)
            return;
        if (aInfo.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
            FLastHttpStatusCode = aInfo.errorCode();
        else if (aInfo.status() == QWebEngineLoadingInfo::LoadSucceededStatus &&
                 (aInfo.url().scheme() == QLatin1String("http") ||
                  aInfo.url().scheme() == QLatin1String("https")))
            FLastHttpStatusCode = 200;
        else
            FLastHttpStatusCode = 0;
    });
}

void TCefWebPage::NoteAcceptedCertificate(const QString& aHostAndPort, uint32_t aCertStatus,
                                          const QList<QSslCertificate>& aChain) {
    TAcceptedCertificate& accepted = FAcceptedCertificates[aHostAndPort];
    accepted.CertStatus |= aCertStatus;
    if (!aChain.isEmpty())
        accepted.Chain = aChain;
}

void TCefWebPage::DeleteWhenIdle() {
    FClient = nullptr;
    if (FQuestions == 0)
        deleteLater();
    else
        FDeleteWhenIdle = true;
}

void TCefWebPage::javaScriptAlert(const QUrl& aSecurityOrigin, const QString& aMessage) {
    TQuestion question(*this);
    if (FClient != nullptr && FClient->JsDialogHandler() != nullptr)
        static_cast<void>(FClient->JsDialogHandler()->Run(TCefJsDialogType::JSDIALOGTYPE_ALERT,
                                                          aSecurityOrigin, aMessage, QString(), nullptr));
}

bool TCefWebPage::javaScriptConfirm(const QUrl& aSecurityOrigin, const QString& aMessage) {
    TQuestion question(*this);
    if (FClient == nullptr || FClient->JsDialogHandler() == nullptr)
        return false;
    return FClient->JsDialogHandler()->Run(TCefJsDialogType::JSDIALOGTYPE_CONFIRM, aSecurityOrigin, aMessage,
                                           QString(), nullptr);
}

bool TCefWebPage::javaScriptPrompt(const QUrl& aSecurityOrigin, const QString& aMessage,
                                   const QString& aDefaultValue, QString* aResult) {
    TQuestion question(*this);
    if (FClient == nullptr || FClient->JsDialogHandler() == nullptr)
        return false;
    return FClient->JsDialogHandler()->Run(TCefJsDialogType::JSDIALOGTYPE_PROMPT, aSecurityOrigin, aMessage,
                                           aDefaultValue, aResult);
}

void TCefWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel aLevel, const QString& aMessage,
                                           int aLineNumber, const QString& aSourceID) {
    if (FClient == nullptr || FClient->DisplayHandler() == nullptr)
        return;
    uint32_t level = LOGSEVERITY_INFO;
    if (aLevel == WarningMessageLevel)
        level = LOGSEVERITY_WARNING;
    else if (aLevel == ErrorMessageLevel)
        level = LOGSEVERITY_ERROR;
    FClient->DisplayHandler()->ConsoleMessage(level, aMessage, aSourceID, aLineNumber);
}

QStringList TCefWebPage::chooseFiles(FileSelectionMode aMode, const QStringList& aOldFiles,
                                     const QStringList& aAcceptedMimeTypes) {
    TQuestion question(*this);
    if (FClient != nullptr && FClient->DialogHandler() != nullptr) {
        const uint32_t mode = aMode == FileSelectOpenMultiple ? FILE_DIALOG_OPEN_MULTIPLE : FILE_DIALOG_OPEN;
        if (const std::optional<QStringList> chosen =
                FClient->DialogHandler()->FileDialog(mode, aOldFiles, aAcceptedMimeTypes))
            return *chosen;
    }
    return QWebEnginePage::chooseFiles(aMode, aOldFiles, aAcceptedMimeTypes);
}

bool TCefWebPage::acceptNavigationRequest(const QUrl& aUrl, NavigationType aType, bool aIsMainFrame) {
    TQuestion question(*this);
    const uint32_t transition = TransitionOf(aType);
    if (FClient != nullptr && FClient->RequestHandler() != nullptr &&
        !FClient->RequestHandler()->BeforeBrowse(aUrl, transition, aType == NavigationTypeLinkClicked,
                                                 aType == NavigationTypeRedirect, aIsMainFrame))
        return false;
    if (aIsMainFrame)
        FLastTransitionType = transition;
    return true;
}

} // namespace plat
