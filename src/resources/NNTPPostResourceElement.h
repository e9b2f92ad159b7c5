#pragma once

#include <mutex>

#include <QByteArray>

#include "resources/NNTPResourceElement.h"

// A request that posts one article to the group of its address. The composer that owns it (owner
// kind 2) hears of the progress and of the end.
class TNNTPPostResourceElement : public TNNTPResourceElement {
public:
    // Thread messages to the owning composer's worker.
    static constexpr plat::UINT PostedMsg = plat::WM_APP + 0x117;
    static constexpr plat::UINT PostStatusMsg = plat::WM_APP + 0x11E;

    using TNNTPResourceElement::TNNTPResourceElement;

    [[nodiscard]] int32_t ResourceType() const override { return 7; }
    [[nodiscard]] bool IsNNTPPost() const override { return true; }

    // The raw article with its headers (CRLF lines).
    void SetArticle(const QByteArray& aArticle);
    // A copy for the poster; false while stopping or without an article.
    [[nodiscard]] bool CopyToArticle(QByteArray& aArticle) const;

    void ProcessElement() override;
    void OwnerSetCompleted() override;
    // Percent of the article written so far.
    void OwnerSendStatus(uint8_t aStatus) override;

private:
    void PostToComposers(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);

    mutable std::mutex FDataLock;
    QByteArray FArticle;
};
