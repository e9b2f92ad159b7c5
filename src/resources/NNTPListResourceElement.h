#pragma once

#include <mutex>

#include <QDateTime>
#include <QList>

#include "core/NNTPGroupItem.h"
#include "resources/NNTPResourceElement.h"

// A request for a news server's groups: all of them, or those new since the date the server was
// last listed.
class TNNTPListResourceElement : public TNNTPResourceElement {
public:
    static constexpr plat::UINT ListedMsg = plat::WM_APP + 0x3B1;

    using TNNTPResourceElement::TNNTPResourceElement;

    [[nodiscard]] int32_t ResourceType() const override { return 4; }
    [[nodiscard]] bool IsNNTPList() const override { return true; }

    // UTC; not valid when the server was never listed (the whole list is asked for).
    [[nodiscard]] QDateTime ListDate() const;
    void SetListDate(const QDateTime& aValue);
    // False while stopping.
    [[nodiscard]] bool CopyFromNewsGroupsList(const QList<TNNTPGroupItem>& aGroups);
    [[nodiscard]] bool CopyToNewsGroupsList(QList<TNNTPGroupItem>& aGroups) const;

    void ProcessElement() override;
    void OwnerSetCompleted() override;

private:
    mutable std::mutex FDataLock;
    QDateTime FListDate;
    QList<TNNTPGroupItem> FGroups;
};
