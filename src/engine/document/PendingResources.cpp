/*
 * Tracks the resources a document waits for, in one table per kind keyed by id. An item is added,
 * then completed once with a tick and an error flag; sub-documents also carry a drawn flag that is
 * set and reset apart from completion. Counts are worked out from the tables on each call, so
 * there is no separate total to keep in step.
 */
#include "engine/document/PendingResources.h"

#include "core/FastStringList.h"

namespace {
std::size_t Index(TPendingResources::TKind aKind) {
    return static_cast<std::size_t>(aKind);
}
} // namespace

void TPendingResources::Add(TKind aKind, int64_t aID, uint32_t aTick) {
    // An id already present keeps its item: one added at tick 10 and completed at 12 stays
    // completed when added again at 20.
    FItems[Index(aKind)].try_emplace(aID, TItem {aTick, 0, false, false});
}

// The answer tells whether the id is registered, not whether this call changed it. A second
// completion keeps the first tick and error flag.
bool TPendingResources::Complete(TKind aKind, int64_t aID, uint32_t aTick, bool aError) {
    auto& items = FItems[Index(aKind)];
    const auto found = items.find(aID);
    if (found == items.end())
        return false;
    if (found->second.Completed)
        return true;
    found->second.Completed = true;
    found->second.CompletedTick = aTick;
    found->second.Error = aError;
    return true;
}

bool TPendingResources::Registered(TKind aKind, int64_t aID) const {
    return FItems[Index(aKind)].contains(aID);
}

int32_t TPendingResources::Pending(TKind aKind) const {
    int32_t count = 0;
    for (const auto& [id, item] : FItems[Index(aKind)])
        count += item.Completed ? 0 : 1;
    return count;
}

int32_t TPendingResources::Count(TKind aKind) const {
    return static_cast<int32_t>(FItems[Index(aKind)].size());
}

// Failed items count as completed here, as Pending looks at the completed flag alone.
int32_t TPendingResources::CompletedCount(TKind aKind) const {
    return Count(aKind) - Pending(aKind);
}

bool TPendingResources::CompletedSince(TKind aKind, uint32_t aTick) const {
    // Failures are passed over and the tick is inclusive: an item completed at 12 answers true for
    // 12 and false for 13.
    for (const auto& [id, item] : FItems[Index(aKind)])
        if (item.Completed && !item.Error && item.CompletedTick >= aTick)
            return true;
    return false;
}

// Items already completed keep their tick and error. The others end without an error, so
// CompletedSince counts them like loaded ones.
void TPendingResources::CompleteAll(uint32_t aTick) {
    for (auto& items : FItems)
        for (auto& [id, item] : items)
            if (!item.Completed) {
                item.Completed = true;
                item.CompletedTick = aTick;
            }
}

bool TPendingResources::AnyExternalPending() const {
    // Pending items of the Text kind don't count here.
    return Pending(TKind::Style) > 0 || Pending(TKind::Image) > 0 || Pending(TKind::SubDoc) > 0;
}

bool TPendingResources::Remove(TKind aKind, int64_t aID) {
    return FItems[Index(aKind)].erase(aID) > 0;
}

void TPendingResources::SetDrawnSubDoc(int64_t aID) {
    auto& items = FItems[Index(TKind::SubDoc)];
    // An unknown id is ignored, so no item is created by marking it drawn.
    if (const auto found = items.find(aID); found != items.end())
        found->second.Drawn = true;
}

void TPendingResources::ResetDrawnSubDoc() {
    for (auto& [id, item] : FItems[Index(TKind::SubDoc)])
        item.Drawn = false;
}

int32_t TPendingResources::DrawnSubDocCount() const {
    int32_t count = 0;
    for (const auto& [id, item] : FItems[Index(TKind::SubDoc)])
        count += item.Drawn ? 1 : 0;
    return count;
}

bool TPendingResources::HasDrawPendingSubDocs() const {
    // A failed sub-document is not waited for, but one still loading is, since completion is not
    // asked about.
    for (const auto& [id, item] : FItems[Index(TKind::SubDoc)])
        if (!item.Drawn && !item.Error)
            return true;
    return false;
}

void TPendingResources::GetAllPropertiesAsText(TFastStringList& aNames, TFastStringList& aValues) const {
    // Adds to both lists together, which keeps each name and its value at the same index.
    const auto add = [&](const char* aName, int32_t aValue) {
        aNames.Add(QStringLiteral("PendingResources.") + QLatin1StringView(aName));
        aValues.Add(QString::number(aValue));
    };
    add("ImageCount", Count(TKind::Image));
    add("TextCount", Count(TKind::Text));
    add("StyleCount", Count(TKind::Style));
    add("SubDocCount", Count(TKind::SubDoc));
    // Sheet addresses are asked for as their sheet arrives, so none ever waits here.
    add("URIStylesCount", 0);
    add("CompletedImages", CompletedCount(TKind::Image));
    add("CompletedTexts", CompletedCount(TKind::Text));
    add("CompletedStyles", CompletedCount(TKind::Style));
    add("CompletedSubDocs", CompletedCount(TKind::SubDoc));
    add("DrawnSubDocs", DrawnSubDocCount());
}
