#pragma once

#include <cstdint>

#include <QString>

class QObject;
class THubAccess;

// What a pop-up window asks of its main window's tabs: it has no tab strip of its own, so its
// links, look-ups and mail open there. The main window implements it; a pop-up finds it on its
// owner. Each answers false when no tab could be opened. GUI thread.
class TPopupTabs {
public:
    // A web tab of aPageType for aURI, opened from aReferrer, in front or behind the selected one.
    [[nodiscard]] virtual bool OpenPopupTab(int32_t aPageType, const QString& aURI, const QString& aReferrer,
                                            bool aBackground) = 0;
    [[nodiscard]] virtual bool OpenPopupWhois(const QString& aDomain) = 0;
    [[nodiscard]] virtual bool OpenPopupDNS(const QString& aDomain) = 0;
    // A mail editor writing to aURI ("mailto:").
    [[nodiscard]] virtual bool OpenPopupMail(const QString& aURI) = 0;

    // The program's hub, which outlives the tab that opened a pop-up; null while there is none.
    [[nodiscard]] virtual THubAccess* PopupHub() const = 0;

    // The tabs of aOwner or of one of its direct children; null when it has none.
    [[nodiscard]] static TPopupTabs* Of(const QObject* aOwner);

protected:
    TPopupTabs() = default;
    TPopupTabs(const TPopupTabs&) = default;
    TPopupTabs& operator=(const TPopupTabs&) = default;
    ~TPopupTabs() = default;
};
