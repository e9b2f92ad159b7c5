/*
 * Runs one client certificate request from the selector to the engine's answer. The request fills
 * the lists, the viewer shows them, and the chosen row goes back to the request as an index. Each
 * path that gives no certificate ends in the same refusal.
 */
#include "webtabs/CEFClientCertificate.h"

#include <QStringList>
#include <QWidget>

#include "shell/CertificateSelectorFrmViewer.h"
#include "webtabs/CEFCertSelectionInfo.h"
#include "webtabs/WebTabsLog.h"

void AnswerClientCertificate(TCEFCertSelectionInfo& aRequest, QWidget* aParent, const QString& aLogName) {
    QStringList names;
    QStringList issuers;
    QStringList validities;
    bool chosen = false;
    // Declared outside the block because the chosen row is read after the dialog has closed.
    TCertificateSelectorFrmViewer viewer;
    if (aRequest.CopyToStringLists(names, issuers, validities)) {
        qCDebug(lcWebTabs).noquote() << aLogName << ": the certificate selector asks for" << aRequest.Host()
                                     << "with" << names.size() << "certificates";
        chosen = viewer.Execute(names, issuers, aRequest.Host(), validities,
                                aParent != nullptr ? aParent->window() : nullptr);
    }
    // Select also fails for a row outside the list, and that case then goes on without a
    // certificate like a cancelled dialog.
    const bool given = chosen && aRequest.Select(viewer.SelectedIdx());
    if (!given)
        static_cast<void>(aRequest.Select());
    qCDebug(lcWebTabs).noquote() << aLogName << ":"
                                 << (given ? "a client certificate was given"
                                           : "no client certificate was given");
    aRequest.Clear();
}
