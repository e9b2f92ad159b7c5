#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "resources/FeedItem.h"
#include "resources/TextResourceElement.h"

class TFeedStoreServices;

// The request that updates one feed subscription for the job scheduler. Its processing reads the
// feed into articles (TFeedParser), hands them to the feeds store and tells the scheduler. It is
// read as text but is not a page, so IsText answers false.
class TFeedResourceElement : public TTextResourceElement {
public:
    explicit TFeedResourceElement(uint32_t aID);

    [[nodiscard]] int32_t ResourceType() const override { return 12; }
    [[nodiscard]] bool IsText() const override { return false; }
    [[nodiscard]] bool IsFeed() const override { return true; }
    [[nodiscard]] QString DefaultExtension() const override { return QStringLiteral(".xml"); }
    // No type, a feed type or an XML type.
    [[nodiscard]] bool ContentTypeFits() const override;
    void ProcessElement() override;
    void OwnerSetCompleted() override;

    // Not owned; null leaves the articles with the element.
    void SetFeedStore(TFeedStoreServices* aStore) { FFeedStore = aStore; }
    [[nodiscard]] int32_t SubscriptionID() const { return FSubscriptionID; }
    void SetSubscriptionID(int32_t aValue) { FSubscriptionID = aValue; }
    [[nodiscard]] const QString& Name() const { return FName; }
    void SetName(const QString& aValue) { FName = aValue; }
    // 0x00BBGGRR.
    [[nodiscard]] uint32_t Color() const { return FColor; }
    void SetColor(uint32_t aValue) { FColor = aValue; }
    [[nodiscard]] uint8_t AnnType() const { return FAnnType; }
    void SetAnnType(uint8_t aValue) { FAnnType = aValue; }
    [[nodiscard]] uint32_t TotalItems() const { return FTotalItems; }
    [[nodiscard]] uint32_t NewItems() const { return FNewItems; }
    // The articles of the last parse that the store did not take.
    [[nodiscard]] const std::vector<TFeedItem>& Items() const { return FItemList; }

private:
    // Bytes that neither the response's character set nor a byte-order mark decides are decoded again
    // in the encoding their XML declaration names; a declaration the bytes contradict is ignored.
    [[nodiscard]] bool DecodeAsDeclared();
    [[nodiscard]] bool ParseFeed();

    std::vector<TFeedItem> FItemList;
    TFeedStoreServices* FFeedStore = nullptr;
    int32_t FSubscriptionID = -1;
    uint32_t FTotalItems = 0;
    uint32_t FNewItems = 0;
    QString FName;
    uint32_t FColor = 0x1FFFFFFF;
    uint8_t FAnnType = 0;
};
