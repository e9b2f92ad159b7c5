#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QStringList>

#include "engine/document/DevToolsData.h"

class TDocumentFontNames;
class TImageFrame;
class TDocumentStyle;
class TNode;
class TNodeExt;

// What a document answers the DOM inspector: requests 1 to 9 (the node tree, statistics, the two
// rule trees, resources, images, the details of a rule-path entry, of a rule and of a node). Trees
// and node details go to the inspector host; tables wait in the document's two result lists until
// the window takes them. Each answer is posted to the inspector window with the document's id;
// a request whose data could not be made is not answered. Requests run on the engine thread, the
// taking of the lists on the interface thread.
class TDevToolsAnswers {
public:
    // Requests and their answers to the inspector window (wParam the document's id).
    static constexpr int32_t HTMLTree = 1;
    static constexpr int32_t Statistics = 2;
    static constexpr int32_t RuleSearchTree = 3;
    static constexpr int32_t RulePathTree = 4;
    static constexpr int32_t Resources = 5;
    static constexpr int32_t Images = 6;
    static constexpr int32_t RulePathDetails = 7;
    static constexpr int32_t RuleSearchDetails = 8;
    static constexpr int32_t NodeDetails = 9;
    static constexpr plat::UINT FirstAnswer = 0x81A0;
    [[nodiscard]] static constexpr plat::UINT AnswerOf(int32_t aRequest) {
        constexpr plat::UINT answers[] = {0,      0x81A0, 0x81A1, 0x81A2, 0x81A3,
                                          0x81A4, 0x81A5, 0x81A6, 0x81A7, 0x81A8};
        return aRequest >= 1 && aRequest <= 9 ? answers[aRequest] : 0;
    }

    // What the document lends a request.
    struct TSource {
        TNode* Document = nullptr;
        TDocumentStyle* Style = nullptr;
        const TDocumentFontNames* Fonts = nullptr;
        // The addresses of the document's own text, style sheets and images, and of its images.
        QStringList ResourceAddresses;
        QStringList ImageAddresses;
        // The frame each image shows, in the order of its address; null for one not decoded.
        std::vector<std::shared_ptr<const TImageFrame>> ImageFrames;
        TInspectorHost* Host = nullptr;
        int32_t DocID = 0;
        // Receives the internal id of the node whose details were made (request 9).
        int32_t* DetailedNodeID = nullptr;
        // The document's own rows, after its element's when the document itself is chosen.
        std::function<void(QStringList& aNames, QStringList& aValues)> DocumentProperties;
        // What its frames add to the node tree and to the statistics.
        std::function<void(TInspectorTreeItem& aRoot)> ExtendTree;
        std::function<void(QStringList& aNames, QStringList& aValues)> ExtendStatistics;
    };

    // Makes the data of aRequest and posts its answer; false when nothing was made.
    bool Answer(int32_t aRequest, const TSource& aSource);
    // Hands the result lists over and empties them; false when the lock was busy.
    bool TakeResults(QStringList& aNames, QStringList& aValues);
    // The frames of the last images answer, taken.
    [[nodiscard]] std::vector<std::shared_ptr<const TImageFrame>> TakeImageFrames();

    [[nodiscard]] static std::unique_ptr<TInspectorTreeItem> HTMLTreeOf(TNode& aDocument);
    static void StatisticsOf(TNode& aDocument, QStringList& aNames, QStringList& aValues);
    // The node below aDocument with that internal id; nullptr for none.
    [[nodiscard]] static TNodeExt* NodeOfID(TNode& aDocument, int32_t aInternalID);

private:
    void SetResults(QStringList aNames, QStringList aValues);

    std::mutex FResultsCS;
    QStringList FNames;
    QStringList FValues;
    std::vector<std::shared_ptr<const TImageFrame>> FImageFrames;
};
