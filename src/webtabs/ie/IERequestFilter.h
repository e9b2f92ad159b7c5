#pragma once

#include <QWebEngineUrlRequestInterceptor>

#include "webtabs/ie/IEDownloadControl.h"

// The requests of one third-engine page, filtered by its download-control switches: media and
// frames when they are off, everything that would reach the network while offline. With
// do-not-track on, every request carries "DNT: 1". GUI thread (Qt 6 calls it there).
class TIERequestFilter final : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT

public:
    explicit TIERequestFilter(QObject* aParent = nullptr);

    void SetSettings(const TIEEngineSettings& aSettings) { FSettings = aSettings; }
    [[nodiscard]] const TIEEngineSettings& Settings() const { return FSettings; }
    void SetDoNotTrack(bool aValue) { FDoNotTrack = aValue; }
    [[nodiscard]] bool DoNotTrack() const { return FDoNotTrack; }

    void interceptRequest(QWebEngineUrlRequestInfo& aInfo) override;

    // Whether a request of that resource type to that scheme is refused under aSettings.
    [[nodiscard]] static bool Blocks(const TIEEngineSettings& aSettings,
                                     QWebEngineUrlRequestInfo::ResourceType aType, const QString& aScheme);

private:
    TIEEngineSettings FSettings;
    bool FDoNotTrack {false};
};
