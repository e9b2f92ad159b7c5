// Building and freeing a tree of 1,000,000 nodes with the engine's node classes, against the same
// shape built with QDomDocument in the same run: nodes per second and heap bytes per node.
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

#include <QDomDocument>
#include <QString>

#include "BenchSupport.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/NodePool.h"

namespace {

// 1000 elements under the root, 999 text nodes under each: 1,000,000 nodes with the root.
constexpr int kElements = 1000;
constexpr int kTextsPerElement = 999;
constexpr int64_t kNodes = 1 + kElements + int64_t(kElements) * kTextsPerElement;

class TBenchText final : public TNodeExt {
public:
    TBenchText(TNode* aDocument, const QString& aText) : TNodeExt(aDocument, QString()) {
        SetNodeValue(aText);
        SetNodeType(NodeType::Text);
    }
};

class TBenchElement final : public TNodeExt {
public:
    TBenchElement(TNode* aDocument, const QString& aTag) : TNodeExt(aDocument, aTag) {
        SetNodeType(NodeType::Element);
    }
};

std::unique_ptr<TNode> BuildEngineTree(const QString& aTag, const QString& aText) {
    auto root = std::make_unique<TBenchElement>(nullptr, aTag);
    for (int e = 0; e < kElements; ++e) {
        TNode* element = root->appendChild(std::make_unique<TBenchElement>(nullptr, aTag));
        for (int t = 0; t < kTextsPerElement; ++t)
            element->appendChild(std::make_unique<TBenchText>(nullptr, aText));
    }
    return root;
}

std::unique_ptr<QDomDocument> BuildDomTree(const QString& aTag, const QString& aText) {
    auto document = std::make_unique<QDomDocument>();
    QDomElement root = document->createElement(aTag);
    document->appendChild(root);
    for (int e = 0; e < kElements; ++e) {
        QDomElement element = document->createElement(aTag);
        root.appendChild(element);
        for (int t = 0; t < kTextsPerElement; ++t)
            element.appendChild(document->createTextNode(aText));
    }
    return document;
}

void BM_EngineTreeBuildAndFree(benchmark::State& aState) {
    const QString tag = QStringLiteral("div");
    const QString text = QStringLiteral("x");
    for (auto _ : aState) {
        std::unique_ptr<TNode> root = BuildEngineTree(tag, text);
        benchmark::DoNotOptimize(root.get());
    }
    aState.SetItemsProcessed(aState.iterations() * kNodes);
}
BENCHMARK(BM_EngineTreeBuildAndFree)->Unit(benchmark::kMillisecond);

void BM_QDomTreeBuildAndFree(benchmark::State& aState) {
    const QString tag = QStringLiteral("div");
    const QString text = QStringLiteral("x");
    for (auto _ : aState) {
        std::unique_ptr<QDomDocument> document = BuildDomTree(tag, text);
        benchmark::DoNotOptimize(document.get());
    }
    aState.SetItemsProcessed(aState.iterations() * kNodes);
}
BENCHMARK(BM_QDomTreeBuildAndFree)->Unit(benchmark::kMillisecond);

// Heap bytes in use while the tree built by aBuild is alive, per node, as the allocator counts them,
// with the node pool's slabs, which it maps itself.
size_t HeapBytesInUse() {
    return mallinfo2().uordblks + TNodePool::MappedBytes();
}

template <typename TBuild> double BytesPerNode(TBuild aBuild) {
    const size_t before = HeapBytesInUse();
    auto tree = aBuild();
    const size_t during = HeapBytesInUse();
    tree.reset();
    return double(during - before) / double(kNodes);
}

} // namespace

int main(int argc, char** argv) {
    // Freed heap pages stay with the process, as the node pool keeps its slabs: without this the
    // heap gives a freed QDomDocument's pages back at once, and each run pays their faults again.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // The first tree grows the heap and pays its page faults; build and free each kind once, so the
    // timed runs compare the trees and not which of them ran first.
    BuildEngineTree(QStringLiteral("div"), QStringLiteral("x")).reset();
    BuildDomTree(QStringLiteral("div"), QStringLiteral("x")).reset();
    return RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
        const QString tag = QStringLiteral("div");
        const QString text = QStringLiteral("x");
        if (const auto times = aReporter.Times("BM_EngineTreeBuildAndFree", "BM_QDomTreeBuildAndFree")) {
            std::printf("engine tree / QDomDocument time ratio (build and free, %lld nodes): %.2f\n",
                        static_cast<long long>(kNodes), times->first / times->second);
            std::printf("nodes per second: engine tree %.0f, QDomDocument %.0f\n",
                        1e3 * double(kNodes) / times->first, 1e3 * double(kNodes) / times->second);
        }
        const double engineBytes = BytesPerNode([&] { return BuildEngineTree(tag, text); });
        const double domBytes = BytesPerNode([&] { return BuildDomTree(tag, text); });
        std::printf("heap bytes per node: engine tree %.1f, QDomDocument %.1f, ratio %.2f\n", engineBytes,
                    domBytes, engineBytes / domBytes);
    });
}
