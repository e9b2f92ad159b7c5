/*
 * Resets, copies and checks an IRC bookmark on top of the common bookmark part, which each
 * override runs first.
 */
#include "storage/IRCBookmark.h"

TIRCBookmark::TIRCBookmark() {
    // A new bookmark starts in the same state as one that Initialize resets for reuse.
    Initialize();
}

void TIRCBookmark::Initialize() {
    TCommonBookmark::Initialize();
    FHost.clear();
    FUsername.clear();
    FPassword.clear();
    FNickname.clear();
    FAltNickname.clear();
    FRealname.clear();
    FPort = 6667;
    FTextEncoding = 0;
    FUseTLS = false;
}

void TIRCBookmark::SetRoot() {
    TCommonBookmark::SetRoot();
    FHost = QStringLiteral("root");
}

void TIRCBookmark::CopyBookmark(const TCommonBookmark* aSrcBookmark) {
    TCommonBookmark::CopyBookmark(aSrcBookmark);
    // A source of another kind gives null here, so just the common part has been copied and the
    // IRC fields keep their values.
    const auto* source = dynamic_cast<const TIRCBookmark*>(aSrcBookmark);
    if (source == nullptr)
        return;
    FHost = source->FHost;
    FUsername = source->FUsername;
    FPassword = source->FPassword;
    FNickname = source->FNickname;
    FAltNickname = source->FAltNickname;
    FRealname = source->FRealname;
    FPort = source->FPort;
    FTextEncoding = source->FTextEncoding;
    FUseTLS = source->FUseTLS;
}

bool TIRCBookmark::HasContent() const {
    return !FName.isEmpty() && !FHost.isEmpty();
}
