/*
 * Carries a frame's inspector rows up to the document above it. Make builds a snapshot, Set and
 * Get exchange it as a shared pointer to const data under a lock, and AddTo merges it into the
 * upper document's source. Lists are appended at once, while trees and statistics wait in
 * callbacks that Make itself runs, so the rows of nested frames climb one level at a time.
 */
#include "engine/document/FrameDevToolsRows.h"

using namespace Qt::StringLiterals;

namespace {

// Searches depth first, the item itself before its children, and answers null when no item has the
// id. The pointer is borrowed from the tree.
TInspectorTreeItem* ItemOfID(TInspectorTreeItem& aItem, int32_t aInternalID) {
    if (aItem.InternalID == aInternalID)
        return &aItem;
    for (const auto& child : aItem.Children)
        if (TInspectorTreeItem* found = ItemOfID(*child, aInternalID))
            return found;
    return nullptr;
}

// The ids of a frame's tree are those of its own document: on this page they name nothing.
void ForgetIDs(TInspectorTreeItem& aItem) {
    aItem.InternalID = TInspectorTreeItem::NoID;
    aItem.LineID = TInspectorTreeItem::NoID;
    for (const auto& child : aItem.Children)
        ForgetIDs(*child);
}

void AddTrees(TInspectorTreeItem& aRoot, const std::vector<THostedFrameRows>& aFrames) {
    for (const auto& [hostID, frame] : aFrames) {
        if (frame->Tree == nullptr)
            continue;
        // A host that is not found doesn't lose its frame: the tree then goes below the root.
        TInspectorTreeItem* host = ItemOfID(aRoot, hostID);
        // The snapshot is shared and const, so each call hangs its own copy into the caller's
        // tree.
        std::unique_ptr<TInspectorTreeItem> tree = frame->Tree->Clone();
        // Must come before the tree is attached: otherwise the search for a later host with id 7
        // could stop at an item 7 inside this frame.
        ForgetIDs(*tree);
        tree->Caption = u"#document "_s + frame->Address;
        (host != nullptr ? *host : aRoot).Children.push_back(std::move(tree));
    }
}

void AddStatistics(QStringList& aNames, QStringList& aValues, const std::vector<THostedFrameRows>& aFrames) {
    for (const auto& [hostID, frame] : aFrames) {
        aNames.append(u"Frame"_s);
        aValues.append(frame->Address);
        aNames.append(frame->StatisticsNames);
        aValues.append(frame->StatisticsValues);
    }
}

} // namespace

void TFrameDevToolsRows::Set(std::shared_ptr<const TFrameRows> aRows) {
    const std::lock_guard guard(FRowsCS);
    FRows = std::move(aRows);
}

std::shared_ptr<const TFrameRows> TFrameDevToolsRows::Get() const {
    const std::lock_guard guard(FRowsCS);
    return FRows;
}

std::shared_ptr<const TFrameRows> TFrameDevToolsRows::Make(const TDevToolsAnswers::TSource& aSource,
                                                           const QString& aAddress) {
    auto rows = std::make_shared<TFrameRows>();
    rows->Address = aAddress;
    // Without a document the tree stays null, which AddTrees skips, and the statistics stay empty;
    // the address and lists are still filled.
    if (aSource.Document != nullptr) {
        rows->Tree = TDevToolsAnswers::HTMLTreeOf(*aSource.Document);
        // Runs once the page's own tree exists, since the frames' hosts are looked up in it.
        if (aSource.ExtendTree)
            aSource.ExtendTree(*rows->Tree);
        TDevToolsAnswers::StatisticsOf(*aSource.Document, rows->StatisticsNames, rows->StatisticsValues);
        if (aSource.ExtendStatistics)
            aSource.ExtendStatistics(rows->StatisticsNames, rows->StatisticsValues);
    }
    rows->Resources = aSource.ResourceAddresses;
    rows->Images = aSource.ImageAddresses;
    rows->ImageFrames = aSource.ImageFrames;
    return rows;
}

void TFrameDevToolsRows::AddTo(TDevToolsAnswers::TSource& aSource, std::vector<THostedFrameRows> aFrames) {
    if (aFrames.empty())
        return;
    // Reads the frames before the vector is moved from below.
    for (const auto& [hostID, frame] : aFrames) {
        aSource.ResourceAddresses.append(frame->Resources);
        aSource.ImageAddresses.append(frame->Images);
        aSource.ImageFrames.insert(aSource.ImageFrames.end(), frame->ImageFrames.begin(),
                                   frame->ImageFrames.end());
    }
    // Both callbacks hold this one vector, so the rows outlive the call and stay alive as long as
    // either callback does.
    auto shared = std::make_shared<const std::vector<THostedFrameRows>>(std::move(aFrames));
    aSource.ExtendTree = [shared](TInspectorTreeItem& aRoot) { AddTrees(aRoot, *shared); };
    aSource.ExtendStatistics = [shared](QStringList& aNames, QStringList& aValues) {
        AddStatistics(aNames, aValues, *shared);
    };
}
