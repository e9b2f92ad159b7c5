#pragma once

#include <cstdint>
#include <mutex>

#include <QByteArray>
#include <QList>

#include "resources/EmailResourceElement.h"

// The request that sends one message over the account's outgoing (SMTP) server, or only tests
// that server's settings. It keeps its own copy of the message, its sender and its recipients. The
// composer that owns it (owner kind 2) hears of the progress and of the end. Filing a sent
// message in the Sent folder belongs to the mail store, which the composer reaches itself.
class TEmailPostResourceElement : public TEmailResourceElement {
public:
    // Thread messages to the owning composer's worker.
    static constexpr plat::UINT SentMsg = plat::WM_APP + 0x117;
    static constexpr plat::UINT SendStatusMsg = plat::WM_APP + 0x11E;

    using TEmailResourceElement::TEmailResourceElement;

    [[nodiscard]] int32_t ResourceType() const override { return 9; }
    [[nodiscard]] bool IsPOPCheck() const override { return false; }
    [[nodiscard]] bool IsSMTPPost() const override { return true; }

    // The raw message (CRLF lines) and its envelope.
    void SetMessage(const QByteArray& aFrom, const QList<QByteArray>& aRecipients,
                    const QByteArray& aMessage);
    // A copy for the sender; false while stopping or without a message.
    [[nodiscard]] bool CopyToMessage(QByteArray& aFrom, QList<QByteArray>& aRecipients,
                                     QByteArray& aMessage) const;

    void OwnerSetCompleted() override;
    // Percent of the message written so far.
    void OwnerSendStatus(uint8_t aStatus) override;

protected:
    [[nodiscard]] QString SchemeOf(const TEmailConfig& aConfig) const override;
    [[nodiscard]] const TEmailServerConfig& ServerOf(const TEmailConfig& aConfig) const override;

private:
    void PostToComposers(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);

    mutable std::mutex FMessageLock;
    QByteArray FFrom;
    QList<QByteArray> FRecipients;
    QByteArray FMessage;
};
