#pragma once

#include <QString>

#include "storage/CommonBookmark.h"

// A server bookmark: a tree entry with a host, a login and the settings of its kind. TSettings is a
// plain struct whose member defaults are those of a new bookmark; a kind is a class of its own
// deriving from TServerBookmark<its settings>.
template <typename TSettings> class TServerBookmark : public TCommonBookmark, public TSettings {
public:
    TServerBookmark() { TServerBookmark::Initialize(); }

    void Initialize() override {
        TCommonBookmark::Initialize();
        FHost.clear();
        FUsername.clear();
        FPassword.clear();
        static_cast<TSettings&>(*this) = TSettings();
    }
    void SetRoot() override {
        TCommonBookmark::SetRoot();
        FHost = QStringLiteral("root");
    }
    // Also copies the host, the login and the settings when the source is of the same kind.
    void CopyBookmark(const TCommonBookmark* aSrcBookmark) override {
        TCommonBookmark::CopyBookmark(aSrcBookmark);
        const auto* source = dynamic_cast<const TServerBookmark*>(aSrcBookmark);
        if (source == nullptr)
            return;
        FHost = source->FHost;
        FUsername = source->FUsername;
        FPassword = source->FPassword;
        static_cast<TSettings&>(*this) = static_cast<const TSettings&>(*source);
    }
    // A name and a host.
    [[nodiscard]] bool HasContent() const override { return !FName.isEmpty() && !FHost.isEmpty(); }

    QString FHost;
    QString FUsername;
    QString FPassword;
};
