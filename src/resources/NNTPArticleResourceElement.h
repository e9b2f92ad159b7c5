#pragma once

#include <mutex>

#include <QByteArray>

#include "resources/NNTPResourceElement.h"

// A request for one article, by its Message-ID (the last path segment) or its number.
class TNNTPArticleResourceElement : public TNNTPResourceElement {
public:
    static constexpr plat::UINT ArticleMsg = plat::WM_APP + 0x3B3;

    using TNNTPResourceElement::TNNTPResourceElement;

    [[nodiscard]] int32_t ResourceType() const override { return 6; }
    [[nodiscard]] bool IsNNTPArticle() const override { return true; }

    // The article's number in its group; 0 when it is asked for by Message-ID only.
    [[nodiscard]] int64_t MessageNumber() const { return FMessageNumber; }
    void SetMessageNumber(int64_t aValue) { FMessageNumber = aValue; }
    // The raw article; false while stopping.
    [[nodiscard]] bool CopyFromArticle(const QByteArray& aArticle);
    [[nodiscard]] bool CopyToArticle(QByteArray& aArticle) const;

    // Done when an article arrived, a download error without one.
    void ProcessElement() override;
    void OwnerSetCompleted() override;

private:
    mutable std::mutex FDataLock;
    QByteArray FArticle;
    std::atomic<int64_t> FMessageNumber {0};
};
