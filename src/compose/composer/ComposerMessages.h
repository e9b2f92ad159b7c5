#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

// The numbers a composer and its worker exchange: requests (thread messages to the worker), the
// answers of the hub's send and post requests (thread messages to the worker) and the worker's
// answers (window messages to the composer).
namespace ComposerMsg {

constexpr plat::UINT Base = plat::WM_APP;

// Worker to composer: the worker takes requests from now on.
constexpr plat::UINT WorkerReady = Base + 0x115;
// Composer to worker: send or post the message handed on. Worker to composer: it went, LParam 1
// when its copy is in Sent. From the hub's request to the worker: WParam its id.
constexpr plat::UINT Send = Base + 0x116;
constexpr plat::UINT Sent = Base + 0x117;
// Worker to composer: WParam the error code of the composer's texts.
constexpr plat::UINT Failed = Base + 0x118;
// Composer to the news worker: read the subscribed groups. Worker to composer: they are in.
constexpr plat::UINT LoadNewsgroups = Base + 0x119;
// Composer to worker: keep the message handed on as a draft, as an ".eml" file under its save-as
// name, as a template.
constexpr plat::UINT SaveDraft = Base + 0x11A;
constexpr plat::UINT SaveFile = Base + 0x11B;
constexpr plat::UINT SaveTemplate = Base + 0x11C;
// Worker to composer: kept; WParam 1 and LParam 1 for a draft, 1 and 2 for a template, 0 and 0
// for a file.
constexpr plat::UINT Saved = Base + 0x11D;
constexpr plat::LPARAM SavedFile = 0;
constexpr plat::LPARAM SavedDraft = 1;
constexpr plat::LPARAM SavedTemplate = 2;
// Composer to worker: stop the send or post under way; nothing is answered for it.
constexpr plat::UINT Cancel = Base + 0x11F;
// Composer to worker: read the mail accounts and the signatures. Worker to composer: they are in
// (TComposerWorkerPanel::SetMailSettings).
constexpr plat::UINT LoadAccounts = Base + 0x120;
constexpr plat::UINT AccountsLoaded = Base + 0x121;
// Composer to worker: read the stored message of id WParam. Worker to composer: LParam
// OpenedInPlace for a draft, which the composer keeps and replaces, OpenedAsCopy for any other
// stored message (a template, a sent message), which stays as it is (TComposerWorkerPanel::
// SetOpenedMessage); 0 when it could not be read.
constexpr plat::UINT OpenMessage = Base + 0x122;
constexpr plat::LPARAM OpenedInPlace = 1;
constexpr plat::LPARAM OpenedAsCopy = 2;
// From the hub's request to the worker: WParam its id, LParam the percent written. Worker to
// composer: WParam the percent.
constexpr plat::UINT Progress = Base + 0x11E;

// The error codes the workers answer with.
constexpr plat::WPARAM ErrorSend = 1;
constexpr plat::WPARAM ErrorDraft = 2;
constexpr plat::WPARAM ErrorTemplate = 3;
constexpr plat::WPARAM ErrorFile = 4;
constexpr plat::WPARAM ErrorMailRefused = 5;
constexpr plat::WPARAM ErrorNewsgroups = 5;
constexpr plat::WPARAM ErrorNewsRefused = 6;
constexpr plat::WPARAM ErrorNoMessage = 7;
constexpr plat::WPARAM ErrorAccounts = 7;

// The store folders of the keeps, for the mail and the news store alike.
constexpr int32_t FolderDraft = 3;
constexpr int32_t FolderTemplate = 4;

} // namespace ComposerMsg
