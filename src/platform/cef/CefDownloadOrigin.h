#pragma once

#include <QString>

class QUrl;
class QWebEngineDownloadRequest;
class QWebEnginePage;

namespace plat {

// Which page a download of a shared profile belongs to. Qt WebEngine 6.4's
// QWebEngineDownloadRequest::page() reads through a null pointer when the engine has lost the page
// the download came from. A download a page's content starts goes with its page, so only a download
// a page asks for itself can outlive it: such a download is asked for by a page of its own (a
// carrier), which lives until the download arrives, and the engine's answer for the carrier names
// the page that asked. So the engine is only ever asked about pages it still knows, and a
// redirect, or another download arriving first, cannot mix the downloads up. GUI thread.
class TCefDownloadOrigin {
public:
    // aPage asks the engine to download aUrl (saved as aFileName when given), through a carrier of
    // its profile; aPage may go before the answer.
    static void Download(QWebEnginePage& aPage, const QUrl& aUrl, const QString& aFileName = {});
    // The page aDownload belongs to, nullptr when it is gone; every handler of one download gets the
    // same answer.
    [[nodiscard]] static QWebEnginePage* PageOf(QWebEngineDownloadRequest& aDownload);
};

} // namespace plat
