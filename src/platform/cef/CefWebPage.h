#pragma once

#include <cstdint>

#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QUrl>
#include <QWebEnginePage>

namespace plat {

class TCustomClientHandler;

// The Qt WebEngine page behind one browser. Qt asks a page's questions (JavaScript dialogs,
// navigations, console messages) through virtual methods; this page hands them to its client
// handler, and answers Qt's defaults without one (no dialog, navigations go on). A question may
// wait for the owner's answer in a nested event loop, so the page is never deleted while it asks:
// DeleteWhenIdle deletes it once the last question has returned.
class TCefWebPage final : public QWebEnginePage {
    Q_OBJECT

public:
    TCefWebPage(QWebEngineProfile* aProfile, int32_t aIdentifier, bool aPopup);

    [[nodiscard]] int32_t Identifier() const { return FIdentifier; }
    [[nodiscard]] bool IsPopup() const { return FPopup; }
    // The client handler that answers for this page; nullptr once it has let go.
    [[nodiscard]] TCustomClientHandler* Client() const { return FClient; }
    void SetClient(TCustomClientHandler* aClient) { FClient = aClient; }
    // The transition of the navigation that the page last accepted (TT_* values).
    [[nodiscard]] uint32_t LastTransitionType() const { return FLastTransitionType; }
    // The HTTP status of the last load that ended; 0 before one did, or for an address not of HTTP.
    [[nodiscard]] int32_t LastHttpStatusCode() const { return FLastHttpStatusCode; }
    // Whether the page's last load was of aUrl and succeeded, and no load has started since.
    [[nodiscard]] bool ShowsLoaded(const QUrl& aUrl) const {
        return !FLoadedUrl.isEmpty() && FLoadedUrl == aUrl;
    }

    // A certificate with errors that the owner accepted for a host and port ("host:port"): its
    // CERT_STATUS_* bits and chain, kept for the page's life.
    struct TAcceptedCertificate {
        uint32_t CertStatus {0};
        QList<QSslCertificate> Chain;
    };
    void NoteAcceptedCertificate(const QString& aHostAndPort, uint32_t aCertStatus,
                                 const QList<QSslCertificate>& aChain);
    [[nodiscard]] TAcceptedCertificate AcceptedCertificate(const QString& aHostAndPort) const {
        return FAcceptedCertificates.value(aHostAndPort);
    }

    void DeleteWhenIdle();

    // Counts a question in progress and deletes a page marked meanwhile once the last one ends.
    // Held around every wait inside one of the page's own calls or signals (log-ins come as
    // signals), so that a browser closed during the wait does not delete the page under it.
    class TQuestion {
    public:
        explicit TQuestion(TCefWebPage& aPage) : FPage(aPage) { ++FPage.FQuestions; }
        ~TQuestion();
        TQuestion(const TQuestion&) = delete;
        TQuestion& operator=(const TQuestion&) = delete;

    private:
        TCefWebPage& FPage;
    };

protected:
    void javaScriptAlert(const QUrl& aSecurityOrigin, const QString& aMessage) override;
    bool javaScriptConfirm(const QUrl& aSecurityOrigin, const QString& aMessage) override;
    bool javaScriptPrompt(const QUrl& aSecurityOrigin, const QString& aMessage, const QString& aDefaultValue,
                          QString* aResult) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel aLevel, const QString& aMessage,
                                  int aLineNumber, const QString& aSourceID) override;
    bool acceptNavigationRequest(const QUrl& aUrl, NavigationType aType, bool aIsMainFrame) override;
    QStringList chooseFiles(FileSelectionMode aMode, const QStringList& aOldFiles,
                            const QStringList& aAcceptedMimeTypes) override;

private:
    int32_t FIdentifier;
    bool FPopup;
    TCustomClientHandler* FClient {nullptr};
    uint32_t FLastTransitionType {0};
    int32_t FLastHttpStatusCode {0};
    QUrl FLoadedUrl;
    QHash<QString, TAcceptedCertificate> FAcceptedCertificates;
    int FQuestions {0};
    bool FDeleteWhenIdle {false};
};

} // namespace plat
