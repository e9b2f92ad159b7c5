#pragma once

#include <cstdint>

#include <QString>

#include "storage/CommonBookmark.h"

// An IRC server bookmark with the identity to use on that server.
class TIRCBookmark : public TCommonBookmark {
public:
    TIRCBookmark();

    void Initialize() override;
    void SetRoot() override;
    // Also copies the server and identity fields when the source is an IRC bookmark.
    void CopyBookmark(const TCommonBookmark* aSrcBookmark) override;
    // A name and a host.
    [[nodiscard]] bool HasContent() const override;

    QString FHost;
    QString FUsername;
    QString FPassword;
    QString FNickname;
    QString FAltNickname;
    QString FRealname;
    int32_t FPort = 6667;
    int32_t FTextEncoding = 0;
    bool FUseTLS = false;
};
