#pragma once

#include <cstdint>
#include <functional>

#include <QString>

#include "resources/TextResourceElement.h"

// The external-address query of a web panel: the answer of the address service is handed to the
// panel, but only when it is an IPv4 or IPv6 address and nothing else.
class TEIPResourceElement : public TTextResourceElement {
public:
    // Posted to the panel when the answer is in: the element's number, the page shifted left by 8
    // over the status.
    static constexpr plat::UINT AddressReadyMsg = 0x8430;

    // Removes the element through the hub once its panel has been told.
    using TRemoveRequest = std::function<void(uint32_t aID)>;

    explicit TEIPResourceElement(uint32_t aID);
    void SetRemoveCall(TRemoveRequest aRemove);

    // The answer, trimmed, as an address in its usual written form; empty when the answer is not
    // exactly one IPv4 address in dotted decimal or one IPv6 address (without a zone).
    [[nodiscard]] static QString AddressFromAnswer(const QString& aAnswer);

    [[nodiscard]] int32_t ResourceType() const override { return 20; }
    [[nodiscard]] bool IsText() const override { return false; }
    [[nodiscard]] bool IsExternalIPQuery() const override { return true; }
    [[nodiscard]] QString DefaultExtension() const override { return QStringLiteral(".htm"); }
    void ProcessElement() override;
    void OwnerSetCompleted() override;

    // The address read from the answer; empty until one was accepted.
    [[nodiscard]] const QString& Address() const { return FAddress; }

private:
    QString FAddress;
    TRemoveRequest FRemove;
};
