#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <QString>
#include <QStringList>

#include "engine/document/DevToolsAnswers.h"

class TImageFrame;
class TNode;

// What a frame shows in the DOM inspector of the page above it, which is the only page the
// inspector asks: its node tree, resources, images and statistics, its own frames' included.
struct TFrameRows {
    QString Address;
    std::unique_ptr<TInspectorTreeItem> Tree;
    QStringList Resources;
    QStringList Images;
    std::vector<std::shared_ptr<const TImageFrame>> ImageFrames;
    QStringList StatisticsNames;
    QStringList StatisticsValues;
};

// A frame's rows placed below its host: the host element's internal id in the document above, read
// on that document's thread (which renumbers its nodes while the frame's thread makes the rows).
struct THostedFrameRows {
    int32_t HostID = TInspectorTreeItem::NoID;
    std::shared_ptr<const TFrameRows> Rows;
};

// A sub-document's rows, made on its own engine thread whenever it becomes idle and read by the
// document above on its own engine thread.
class TFrameDevToolsRows {
public:
    void Set(std::shared_ptr<const TFrameRows> aRows);
    [[nodiscard]] std::shared_ptr<const TFrameRows> Get() const;

    // The rows of a document for its inspector source aSource (own lists filled): its tree and
    // statistics made, then everything its frames (aFrames) show added.
    [[nodiscard]] static std::shared_ptr<const TFrameRows> Make(const TDevToolsAnswers::TSource& aSource,
                                                                const QString& aAddress);
    // Copies the rows of aFrames into aSource: each frame's tree below its host's item, captioned
    // with its address and naming no node of this page (choosing it shows no details); its
    // resources and images after the page's own; its statistics after a row naming the frame.
    static void AddTo(TDevToolsAnswers::TSource& aSource, std::vector<THostedFrameRows> aFrames);

private:
    mutable std::mutex FRowsCS;
    std::shared_ptr<const TFrameRows> FRows;
};
