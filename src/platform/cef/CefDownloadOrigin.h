#pragma once

#include <QString>

class QUrl;
class QWebEngineDownloadRequest;
class QWebEnginePage;

namespace plat {

// Which page a download of a shared profile belongs to. Qt WebEngine 6.4's
// QWebEngineDownloadRequest::page() reads through a null pointer when the engine has lost the page
// the download came from. A download a page's content starts goes with its page, so only a download
// a page asks for itself can outlive it: a page names those here before it asks, and while a page
// that went may still have one coming, a download that matches none of the names (its address
// changed by a redirect) is taken for that one and given no page. Only then is the engine asked.
// GUI thread.
class TCefDownloadOrigin {
public:
    // aPage asks the engine to download aUrl (saved as aFileName when given), named here first: the
    // page is observed and may go before the answer.
    static void Download(QWebEnginePage& aPage, const QUrl& aUrl, const QString& aFileName = {});
    // The page aDownload belongs to, nullptr when it is gone; every handler of one download gets the
    // same answer.
    [[nodiscard]] static QWebEnginePage* PageOf(QWebEngineDownloadRequest& aDownload);
};

} // namespace plat
