#pragma once

// Records that carry one job's worth of data between threads and windows: the parameters of a new
// document of the own engine, what a fetch learned about the server and the resource, and what the
// web tabs pass around about a page. Texts are copied by value.

#include <cstdint>
#include <memory>

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>

#include "core/text/DateTime.h"

namespace plat {
class TCanvas;
} // namespace plat
class TFormDataSetList;
// The web runtime's callback that continues or cancels a request.
class ICefCallback;

// Everything a new document of the own engine needs.
struct TDocParameters {
    int32_t ImageWidth {0};
    int32_t ImageHeight {0};
    int32_t DCWidth {0};
    int32_t DCHeight {0};
    int32_t UsedPPI {0};
    int32_t ScreenPPI {0};
    bool UseMinFontHeight {false};
    bool IsReloading {false};
    // Without the hub, the document creates the engine's shared name tables and owns them.
    bool IsGlovalVarsOwner {false};
    bool IsSignatureHTML {false};
    bool LoadExternalLinks {false};
    // The canvas to draw into, and the pixels of its image; observed, not owned.
    plat::TCanvas* MemDC {nullptr};
    int32_t DestScanlineSize {0};
    uint8_t* DestBufferBits {nullptr};
    // CSS media-type bits; 32 is "screen".
    int32_t MediaType {0};
    int32_t MinFontHeight {0};
    uint32_t MaxCSSImportLevel {0};
    uint32_t TimerInterval {0};
    uint32_t TimerInitialDelay {0};
    QString DefaultFont;
    QString SerifFamilyFont;
    QString SansserifFamilyFont;
    QString CursiveFamilyFont;
    QString FantasyFamilyFont;
    QString MonospaceFamilyFont;
    QString ShelldlgFont;
    QString Shelldlg2Font;
    QString SimbolFont;
    QString Referer;
    // The labels of submit and reset buttons without a value, in the interface's language; empty
    // for the English ones.
    QString SubmitLabel;
    QString ResetLabel;

    bool operator==(const TDocParameters&) const = default;
};

// What a fetch learned about the server.
struct TServerInfo {
    QString SoftwareName;
    QString ResponseText;
    int32_t ResponseCode {0};
    // 0 HTTP 1.0, 1 HTTP 1.1.
    uint8_t ProtocolVersion {0};
    // Scheme number; 132 none.
    int32_t Protocol {0};
    uint32_t CertCustomError {0};
    uint32_t CertErrorStatus {0};
    uint32_t CertInfoStatus {0};
    bool KeepAlive {false};
    bool VerifiedCert {false};

    bool operator==(const TServerInfo&) const = default;
};

// The server and what the response said about the resource.
struct THTTPResourceInfo {
    TServerInfo ServerInfo;
    TDateTime LastModified {0};
    QString ETag;
    QString ContentType;
    QString CharSet;
    TDateTime Expires {0};
    QString CacheControl;
    int64_t Age {0};
    TDateTime Date {0};
    uint32_t ThreadStatus {0};

    bool operator==(const THTTPResourceInfo&) const = default;
};

// A result of searching text in a web page.
struct TCefFindResult {
    int32_t identifier {0};
    int32_t count {0};
    int32_t activeMatchOrdinal {0};
    bool finalUpdate {false};

    bool operator==(const TCefFindResult&) const = default;
};

// One input of a login form.
struct TCEFFormControlInfo {
    QString name;
    QString value;

    bool operator==(const TCEFFormControlInfo&) const = default;
};

// A login form or an HTTP authentication request found in a web page.
struct TCEFFormInfo {
    int32_t AFID {0};
    int32_t HostID {0};
    int32_t Autofill {0};
    // 1 a text user-name input, 2 an e-mail user-name input, 3 an HTTP authentication login.
    int32_t FieldType {0};
    TCEFFormControlInfo Username;
    TCEFFormControlInfo Password;
    QString FormURL;
    QString DocURL;
    QString Host;
    int32_t Port {0};
    QString Realm;
    // Left, top, right and bottom edges as given.
    QRect Rect;
    int32_t RequestID {0};
    bool Focused {false};

    bool operator==(const TCEFFormInfo&) const = default;
};

// A certificate error of a web page. The certificates are DER bytes held by value; the callback is
// a counted reference shared with the web runtime.
struct TCEFCertErrorInfo {
    QString URL;
    int32_t CertError {0};
    int32_t Status {0};
    QByteArray Certificate;
    QList<QByteArray> CertChain;
    QString Issuer;
    QString Subject;
    TDateTime ValidExpiry {0};
    TDateTime ValidStart {0};
    std::shared_ptr<ICefCallback> CallBack;

    bool operator==(const TCEFCertErrorInfo&) const = default;
};

// An action a document asks its panel to carry out. The form data belongs to the record: a copy
// gets a list of its own.
struct TLinkActionInfo {
    // 0 none; 8 open AppPath with URI as its parameters; the other kinds are the document view's.
    int32_t LinkAction {0};
    QString URI;
    QString AppPath;
    QString ContentType;
    QString Target;
    // None for a plain link.
    std::unique_ptr<TFormDataSetList> FormDataSetList;
    // The code page a form's data is encoded in (the form's document's); 0 for a plain link.
    int32_t CodePage {0};
    int32_t DocID {0};
    int32_t ParentDocID {0};
    int32_t ID {0};

    TLinkActionInfo();
    TLinkActionInfo(const TLinkActionInfo& aSource);
    TLinkActionInfo(TLinkActionInfo&& aSource) noexcept;
    TLinkActionInfo& operator=(const TLinkActionInfo& aSource);
    TLinkActionInfo& operator=(TLinkActionInfo&& aSource) noexcept;
    ~TLinkActionInfo();

    // Form data compares by its items and its submit mark.
    bool operator==(const TLinkActionInfo& aOther) const;
};

// Layout works in device-independent pixels, which the windowing layer already scales for the
// screen; the documents therefore see 96 pixels per inch.
inline constexpr int32_t DocumentPixelsPerInch = 96;

// The default home page, the product's own search page; the deployment sets it.
[[nodiscard]] QString DefaultHomePage();

// The defaults of a document made for work other than display; LoadExternalLinks stays as it is.
void InitDocParameters(TDocParameters& aParameters);

// The defaults of the document settings that the hub and the document panel share.
void SetDefaultDocSettings(QString& aDefaultFont, QString& aDefaultViewerFont, QString& aSerifFamilyFont,
                           QString& aSansserifFamilyFont, QString& aCursiveFamilyFont,
                           QString& aFantasyFamilyFont, QString& aMonospaceFamilyFont, QString& aShelldlgFont,
                           QString& aShelldlg2Font, QString& aSimbolFont, QString& aHomePage,
                           bool& aUseMinimumFontHeight, bool& aShowDeveloperTools,
                           int32_t& aMinimumFontHeight, uint32_t& aMaxCSSImportLevel,
                           uint32_t& aTimerInterval, uint32_t& aTimerInitialDelay);

// ResponseCode is not touched.
void ClearServerInfo(TServerInfo& aInfo);
void ClearHTTPResourceInfo(THTTPResourceInfo& aInfo);
void ClearCefFindResult(TCefFindResult& aResult);
