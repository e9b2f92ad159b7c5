#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "webtabs/PageHeadLinks.h"

class QWebEnginePage;

// The scan of a page's head for its icons and feeds: a script in the layer's own world reads the
// LINK and BASE elements once the document is ready and reports their attributes as written over
// the page's web channel. The addresses are made absolute here, against the address the page
// itself shows, never one the report names. GUI thread.
class TCEFPageScan : public QObject {
    Q_OBJECT

public:
    using TFound = std::function<void(const TPageHeadLinks::TResult& aResult)>;

    static inline const char* const ChannelName = "corvaluneScan";
    // A head lists a few links; a page that reports more is cut there.
    static constexpr int MaxLinks = 256;

    // Nothing is scanned for a null page or when the channel name is taken.
    TCEFPageScan(QWebEnginePage* aPage, TFound aFound, QObject* aParent = nullptr);
    ~TCEFPageScan() override;

    [[nodiscard]] static QString PageScript();
    // The result of the reported links and base for a page at aPageURI.
    [[nodiscard]] static TPageHeadLinks::TResult Take(const QVariantList& aLinks, const QString& aBaseHref,
                                                      const QString& aPageURI);

    // Called by the page script.
    Q_INVOKABLE void headLinks(const QVariantList& aLinks, const QString& aBaseHref);

private:
    QPointer<QWebEnginePage> FPage;
    TFound FFound;
};
