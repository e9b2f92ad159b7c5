/*
 * A shown document rules out closing for good; otherwise the first permitted answer sets FClosing,
 * and later answers give Stays.
 */
#include "webtabs/CEFDownloadOnlyClose.h"

#include <QUrl>

void TCEFDownloadOnlyClose::Loaded(const QUrl& aURL) {
    if (!aURL.isEmpty() && aURL != QUrl(QStringLiteral("about:blank")))
        FShowedDocument = true;
}

TCEFDownloadOnlyClose::TAnswer TCEFDownloadOnlyClose::Answered(bool aMayClose, bool aDownloadsRunning) {
    if (FClosing || FShowedDocument || !aMayClose)
        return TAnswer::Stays;
    FClosing = true;
    return aDownloadsRunning ? TAnswer::ClosesAfterwards : TAnswer::ClosesNow;
}
