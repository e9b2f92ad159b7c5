#pragma once

#include <atomic>

#include "engine/document/DocumentHub.h"

class TDownloadManager;

// A document's way to the program's request hub: the main text at priority 3, style sheets at 4,
// images at 2, as pages ask for them.
class TDocumentHubLink final : public TDocumentHub {
public:
    explicit TDocumentHubLink(TDownloadManager& aHub) : FHub(aHub) {}

    [[nodiscard]] bool IsReady() const override;
    [[nodiscard]] uint32_t GetNextDocID() override;
    [[nodiscard]] bool LoadText(const QString& aURI, const QString& aReferer, THubDocument* aDocument,
                                TResourceElement*& aElement) override;
    [[nodiscard]] bool LoadStyle(const TURI& aURI, const TURI& aReferer, THubDocument* aDocument,
                                 TResourceElement*& aElement) override;
    [[nodiscard]] bool LoadImage(const QString& aURI, const TURI& aReferer, const TURI& aBase,
                                 THubDocument* aDocument, bool aIsBackground, bool aIsObject,
                                 TResourceElement*& aElement) override;
    [[nodiscard]] bool LoadFavIcon(const QString& aURI, const TURI& aReferer, THubDocument* aDocument,
                                   TResourceElement*& aElement) override;
    [[nodiscard]] bool InsertHistoryItem(const QString& aURI, const QString& aTitle) override;
    [[nodiscard]] int32_t GetContentTypeAction(const QString& aContentType) override;
    void CheckCacheSize() override;
    void RemoveDocFromResources(int32_t aDocID) override;
    // A private tab's pages leave no history.
    void SetKeepsHistory(bool aValue) { FKeepsHistory = aValue; }

private:
    TDownloadManager& FHub;
    std::atomic<bool> FKeepsHistory {true};
};
