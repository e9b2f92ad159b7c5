#pragma once

#include <cstdint>

#include <QString>

class TURI;

// What the request hub answers a document that asks for a style sheet.
struct TStyleSheetAnswer {
    enum class TState : uint8_t { Refused, Queued, Ready };
    TState State = TState::Refused;
    uint32_t ResourceID = 0; // the hub's resource number of a queued or ready sheet
    QString Text;            // a ready sheet's decoded text
    QString ContentType;     // its MIME type; empty when the answer named none
    QString FinalURI;        // its address after redirections; empty when it is the one asked for
};

// The way a document's style sheets reach the request hub: the engine never includes the hub. A
// queued sheet arrives later through TRuleSearchManager::StyleArrived on the document's engine
// thread, so sheets are only ever read there.
class TStyleSheetLoader {
public:
    virtual ~TStyleSheetLoader() = default;
    // Asks for the sheet at aURI (absolute) for a page or sheet at aReferer.
    [[nodiscard]] virtual TStyleSheetAnswer LoadStyle(const class TURI& aURI, const class TURI& aReferer) = 0;

protected:
    TStyleSheetLoader() = default;
};
