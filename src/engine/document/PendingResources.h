#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "engine/document/DocStatus.h"

class TFastStringList;

// The resources a document waits for, by kind, each with the timer tick at which it was registered
// and completed, and what their completions ask of the pipeline. The main text and the document's own
// parse use the id -1. Guarded by the document's resource lock.
class TPendingResources {
public:
    enum class TKind : uint8_t { Text, Style, Image, SubDoc };

    // An id already registered is not added twice.
    void Add(TKind aKind, int64_t aID, uint32_t aTick);
    // False for an id that was never registered. A second completion keeps the first one's tick
    // and error.
    bool Complete(TKind aKind, int64_t aID, uint32_t aTick, bool aError);
    // Forgets an item, as a sub-document that goes away; false for an unknown id.
    bool Remove(TKind aKind, int64_t aID);
    [[nodiscard]] bool Registered(TKind aKind, int64_t aID) const;
    // Registered and not completed.
    [[nodiscard]] int32_t Pending(TKind aKind) const;
    [[nodiscard]] int32_t Count(TKind aKind) const;
    [[nodiscard]] int32_t CompletedCount(TKind aKind) const;
    // Completed without an error at or after aTick, the tick of the last decision.
    [[nodiscard]] bool CompletedSince(TKind aKind, uint32_t aTick) const;
    // Sub-documents drawn into the page: an item is drawn once marked, until the marks are reset.
    void SetDrawnSubDoc(int64_t aID);
    void ResetDrawnSubDoc();
    [[nodiscard]] int32_t DrawnSubDocCount() const;
    // Some sub-document is neither drawn nor failed.
    [[nodiscard]] bool HasDrawPendingSubDocs() const;
    // The inspector's lines: the counts of each kind, then of the completed ones and drawn frames.
    void GetAllPropertiesAsText(TFastStringList& aNames, TFastStringList& aValues) const;
    // Marks every registered item completed.
    void CompleteAll(uint32_t aTick);

    // A style sheet, image or sub-document is waiting. Sheet addresses that imports put off are
    // asked for by the style itself as each sheet arrives, so they are never left waiting here.
    [[nodiscard]] bool AnyExternalPending() const;

    uint8_t Action = DocAction::None;
    // True while every image completed since the last decision was a background image.
    bool CompletedImagesBkg = true;
    // An image or frame of an OBJECT element completed since the last decision.
    bool CompletedRsrcsObj = false;

    // Raises the action; never lowers it.
    void RaiseAction(uint8_t aAction) {
        if (aAction > Action)
            Action = aAction;
    }

private:
    struct TItem {
        uint32_t Tick = 0;
        uint32_t CompletedTick = 0;
        bool Completed = false;
        bool Error = false;
        bool Drawn = false;
    };
    std::array<std::map<int64_t, TItem>, 4> FItems;
};
