#pragma once

#include <cstdint>

#include <QList>
#include <QString>

#include "compose/composer/NewsComposerStore.h"
#include "platform/base/WinTypes.h"
#include "storage/messages/ArticleInfo.h"

// The message a composer handed on to its worker, as its controls held it then.
struct TComposerOutgoing {
    TArticleInfo Info;
    // The sender's mail account.
    int32_t AccountID = 0;
};

// The composer as its worker sees it. Each call takes the composer's own lock, so the worker makes
// them from its own thread.
class TComposerWorkerPanel {
public:
    virtual ~TComposerWorkerPanel() = default;

    // Where answers go; 0 while the composer has no window.
    [[nodiscard]] virtual plat::HWND WindowHandle() const = 0;
    // The page the composer's requests belong to.
    [[nodiscard]] virtual int32_t RequestPageID() const = 0;
    // The message last handed on; false when none was.
    [[nodiscard]] virtual bool CopyOutgoing(TComposerOutgoing& aOutgoing) const = 0;
    // The store's id of the message last kept as a draft.
    virtual void SetStoredID(int32_t aID) = 0;
    // The server's answer, shown under the next error.
    virtual void SetWorkerResponse(const QString& aText) = 0;
    // The subscribed groups a news article may go to.
    virtual void SetNewsTargets(const QList<TNewsTarget>& aTargets) = 0;
};
