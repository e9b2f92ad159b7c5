#pragma once

class QUrl;
class QWebEngineDownloadRequest;
class QWebEnginePage;

namespace plat {

// Which page a download of the shared profile belongs to. Qt WebEngine 6.4's
// QWebEngineDownloadRequest::page() reads through a null pointer when the engine has lost the page
// the download came from (a page closed before the answer came, or the engine not finding it under
// load), so a page names the downloads it asks for here before it asks, and only the downloads a
// page's own content starts are put to the engine. GUI thread.
class TCefDownloadOrigin {
public:
    // aPage is about to ask the engine to download aUrl; observed, it may go before the answer.
    static void Expect(QWebEnginePage& aPage, const QUrl& aUrl);
    // The page aDownload belongs to, nullptr when it is gone; every handler of one download gets the
    // same answer.
    [[nodiscard]] static QWebEnginePage* PageOf(QWebEngineDownloadRequest& aDownload);
};

} // namespace plat
