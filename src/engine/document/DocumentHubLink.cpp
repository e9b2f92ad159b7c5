#include "engine/document/DocumentHubLink.h"

#include "broker/hub/DownloadManager.h"

namespace {
constexpr uint8_t TextPriority = 3;
constexpr uint8_t StylePriority = 4;
constexpr uint8_t ImagePriority = 2;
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

bool TDocumentHubLink::LoadImage(const QString& aURI, const TURI& aReferer, const TURI& aBase,
                                 THubDocument* aDocument, bool aIsBackground, bool aIsObject,
                                 TResourceElement*& aElement) {
    return FHub.LoadImage(aURI, &aReferer, &aBase, aDocument, ImagePriority, aIsBackground, false, aElement,
                          aIsObject);
}

bool TDocumentHubLink::InsertHistoryItem(const QString& aURI, const QString& aTitle) {
    return FKeepsHistory && FHub.History_InsertHistoryItem(aURI, aTitle);
}

bool TDocumentHubLink::LoadFavIcon(const QString& aURI, const TURI& aReferer, THubDocument* aDocument,
                                   TResourceElement*& aElement) {
    return FHub.LoadImage(aURI, &aReferer, nullptr, aDocument, ImagePriority, false, true, aElement, false);
}

int32_t TDocumentHubLink::GetContentTypeAction(const QString& aContentType) {
    return FHub.GetContentTypeAction(aContentType);
}

void TDocumentHubLink::CheckCacheSize() {
    static_cast<void>(FHub.Cache_CheckSize());
}

void TDocumentHubLink::RemoveDocFromResources(int32_t aDocID) {
    FHub.RemoveDocFromResources(aDocID);
}
