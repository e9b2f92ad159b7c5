#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include <QDateTime>
#include <QString>

#include "platform/cef/CefSSLStatus.h"

namespace plat {

// One entry of a browser's history. Qt keeps neither the transition nor the status of entries
// other than the current one, nor whether an entry was posted: those read TT_LINK, 0 and false.
class TCefNavigationEntry {
public:
    struct TValues {
        bool Valid {false};
        QString Url;
        QString OriginalUrl;
        QString Title;
        uint32_t TransitionType {0};
        QDateTime CompletionTime;
        int32_t HttpStatusCode {0};
        ICefSSLStatus SSLStatus;
    };

    explicit TCefNavigationEntry(TValues aValues) : F(std::move(aValues)) {}

    [[nodiscard]] bool IsValid() const { return F.Valid; }
    [[nodiscard]] const QString& GetUrl() const { return F.Url; }
    // The address as shown to the user: host names in Unicode, escapes decoded where readable.
    [[nodiscard]] QString GetDisplayUrl() const;
    [[nodiscard]] const QString& GetOriginalUrl() const { return F.OriginalUrl; }
    [[nodiscard]] const QString& GetTitle() const { return F.Title; }
    [[nodiscard]] uint32_t GetTransitionType() const { return F.TransitionType; }
    [[nodiscard]] bool HasPostData() const { return false; }
    // Local time; invalid for an entry that never completed.
    [[nodiscard]] QDateTime GetCompletionTime() const { return F.CompletionTime.toLocalTime(); }
    [[nodiscard]] int32_t GetHttpStatusCode() const { return F.HttpStatusCode; }
    // nullptr for an entry without a connection (an invalid one).
    [[nodiscard]] const ICefSSLStatus& GetSSLStatus() const { return F.SSLStatus; }

private:
    TValues F;
};

using ICefNavigationEntry = std::shared_ptr<TCefNavigationEntry>;

} // namespace plat
