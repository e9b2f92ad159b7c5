#pragma once

#include <cstdint>

#include <QString>

class THubDocument;
class TResourceElement;

// A document's loads through the hub: the document's number and its text resources.
class TDocumentLoadAccess {
public:
    // A new document number, from 1 on; 0 when the lock cannot be taken.
    [[nodiscard]] virtual uint32_t GetNextDocID() = 0;
    // True when aRsltElement is queued or under way and the document will be told when it is done;
    // false with aRsltElement when it is complete already, without it when the load was refused.
    // aRsltElement stays owned by the hub.
    [[nodiscard]] virtual bool LoadText(const QString& aURI, const QString& aReferer, THubDocument* aDocument,
                                        uint8_t aDownloadPriority, TResourceElement*& aRsltElement,
                                        bool aIsObject) = 0;

protected:
    ~TDocumentLoadAccess() = default;
};
