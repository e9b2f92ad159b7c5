#include "engine/document/DocumentHubLink.h"

#include "broker/hub/DownloadManager.h"

namespace {
constexpr uint8_t TextPriority = 3;
constexpr uint8_t StylePriority = 4;
} // namespace

bool TDocumentHubLink::IsReady() const {
    return FHub.IsReady();
}

uint32_t TDocumentHubLink::GetNextDocID() {
    return FHub.GetNextDocID();
}

bool TDocumentHubLink::LoadText(const QString& aURI, const QString& aReferer, THubDocument* aDocument,
                                TResourceElement*& aElement) {
    return FHub.LoadText(aURI, aReferer, aDocument, TextPriority, aElement, false);
}

bool TDocumentHubLink::LoadStyle(const TURI& aURI, const TURI& aReferer, THubDocument* aDocument,
                                 TResourceElement*& aElement) {
    return FHub.LoadStyle(aURI, &aReferer, aDocument, StylePriority, aElement);
}

void TDocumentHubLink::RemoveDocFromResources(int32_t aDocID) {
    FHub.RemoveDocFromResources(aDocID);
}
