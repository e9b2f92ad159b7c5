#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QString>

#include "broker/addresses/HostListAccess.h"
#include "resources/TextResourceElement.h"

// A request to a safe-browsing service: the address it checks (manual checks) and the verdict its
// answer gave. Its owners are told when it ends: the job scheduler by its job message, a window by
// CompletedMsg.
class TSafeBrowsingResourceElement : public TTextResourceElement {
public:
    static constexpr plat::UINT CompletedMsg = THostListAccess::SafeBrowsingAnsweredMsg;

    explicit TSafeBrowsingResourceElement(uint32_t aID);

    [[nodiscard]] int32_t ResourceType() const override { return 21; }
    [[nodiscard]] bool IsText() const override { return false; }
    [[nodiscard]] bool IsSafeBrowsing() const override { return true; }
    void OwnerSetCompleted() override;

    [[nodiscard]] const QString& SuspiciousURL() const { return FSuspiciousURL; }
    void SetSuspiciousURL(const QString& aValue) { FSuspiciousURL = aValue; }
    [[nodiscard]] bool ThreatFound() const { return FThreatFound; }

protected:
    void SetThreatFound(bool aValue) { FThreatFound = aValue; }

private:
    QString FSuspiciousURL;
    std::atomic<bool> FThreatFound = false;
};

// A Safe Browsing v4 request: a JSON body posted, a JSON answer handed to the reader given, which
// stores what it says and answers whether it could (and whether it names a threat).
class TJSONResourceElement final : public TSafeBrowsingResourceElement {
public:
    enum class TJSONType : uint8_t { ThreatMatches = 1, FullHashes = 2, ListUpdates = 3 };
    struct TVerdict {
        bool Read {false};
        bool ThreatFound {false};
    };
    using TReader = std::function<TVerdict(const QByteArray& aAnswer)>;

    TJSONResourceElement(uint32_t aID, TJSONType aType, QByteArray aBody, TReader aReader);

    [[nodiscard]] int32_t ResourceType() const override { return 19; }
    [[nodiscard]] bool IsJSON() const override { return true; }
    [[nodiscard]] bool IsSafeBrowsing() const override { return false; }
    [[nodiscard]] QString DefaultExtension() const override { return QStringLiteral(".json"); }
    [[nodiscard]] QByteArray POSTData() const override { return FBody; }
    // No content type or a JSON one.
    [[nodiscard]] bool ContentTypeFits() const override;
    void ProcessElement() override;

    [[nodiscard]] TJSONType JSONType() const { return FJSONType; }

private:
    TJSONType FJSONType;
    QByteArray FBody;
    TReader FReader;
};

// A look-up at the second safe-browsing service: a GET whose status gives the verdict, 200 listed
// and 204 not listed; the body is not read.
class TYandexSBResourceElement final : public TSafeBrowsingResourceElement {
public:
    explicit TYandexSBResourceElement(uint32_t aID);

    [[nodiscard]] int32_t ResourceType() const override { return 22; }
    [[nodiscard]] bool IsSafeBrowsing() const override { return false; }
    [[nodiscard]] bool IsYandexSB() const override { return true; }
    // Plain text or HTML.
    [[nodiscard]] bool ContentTypeFits() const override;
    void ProcessElement() override;
};
