// Parsing 10 MB of real-world pages to a tree: the engine's parser against libgumbo on the same bytes,
// cold and warm, with the heap bytes each keeps per node (and the engine's style records' share), and
// those of the same tree held by QDomDocument. And a deep tree under many stray end tags against the
// same tree under text.
#include <algorithm>
#include <cstddef>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <malloc.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gumbo.h>

#include <QDomDocument>
#include <QString>

#include "BenchSupport.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/dom/NamedNodeMap.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/NodePool.h"
#include "engine/dom/Style.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/elements/ElementClasses.h"
#include "engine/parser/DocumentProcessor.h"

namespace {

constexpr std::size_t kPageBytes = 10 * 1024 * 1024;
constexpr const char* kDocFolder = "/usr/share/doc";

// The HTML files of the installed documentation, in name order, concatenated and repeated up to
// 10 MB: real pages with their scripts, tables and character references. Empty when no file there
// could be read.
const std::string& Page() {
    static const std::string page = [] {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(kDocFolder, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (error)
                break;
            const std::string extension = it->path().extension().string();
            if (it->is_regular_file(error) && (extension == ".html" || extension == ".htm"))
                files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        // Each file is read once: the repetition below copies what was read, so files that cannot
        // be read or are empty cannot keep it going for ever.
        std::string pages;
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            pages.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (pages.size() >= kPageBytes)
                break;
        }
        std::string text;
        while (!pages.empty() && text.size() < kPageBytes)
            text += pages;
        text.resize(std::min(text.size(), kPageBytes));
        return text;
    }();
    return page;
}

// 5,000 nested DIV elements under 200,000 end tags of an element that is not open (825 KB): each
// such end tag must be dismissed without a walk up the deep tree. aStrayEndTags false gives the
// reference: the same tree under as many bytes of text. (libgumbo is no reference here: it takes
// more than a minute on this input.)
std::string DeepTree(bool aStrayEndTags) {
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "<div>";
    for (int i = 0; i < 200000; ++i)
        text += aStrayEndTags ? "</x>" : "x x ";
    return text;
}

bool SkipWithoutPage(benchmark::State& aState, const std::string& aPage) {
    if (!aPage.empty())
        return false;
    static const std::string message = std::string("no readable HTML file under ") + kDocFolder;
    aState.SkipWithError(message.c_str());
    return true;
}

// Each parse is timed alone by the CPU time of the process that runs it, building and freeing the
// tree, and each side runs the same parses: a cold parse runs in a child process forked for it, on
// the heap of a program that has parsed nothing yet, as the first page after start does; a warm
// parse follows an untimed one on the same heap. The ratios compare medians of several repetitions.
enum class THeap { Cold, Warm };
constexpr int kRepetitions = 5;
constexpr int kParsesPerRepetition = 2;

std::unique_ptr<TDocumentProcessor> EngineParseOnce(const std::string& aPage) {
    // The engine parses UTF-16: decoding the bytes is part of its work.
    auto document = std::make_unique<TDocumentProcessor>(ElementClasses());
    const bool completed = document->ParseString(QString::fromUtf8(aPage.data(), qsizetype(aPage.size())));
    benchmark::DoNotOptimize(completed);
    return document;
}

struct TGumboFree {
    void operator()(GumboOutput* aOutput) const { gumbo_destroy_output(&kGumboDefaultOptions, aOutput); }
};
using TGumboOutput = std::unique_ptr<GumboOutput, TGumboFree>;

TGumboOutput GumboParseOnce(const std::string& aPage) {
    return TGumboOutput(gumbo_parse_with_options(&kGumboDefaultOptions, aPage.data(), aPage.size()));
}

double ProcessCpuSeconds() {
    timespec time {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

template <typename TParse> double TimedParse(const std::string& aPage, TParse aParse) {
    const double start = ProcessCpuSeconds();
    auto tree = aParse(aPage);
    benchmark::DoNotOptimize(tree.get());
    tree.reset();
    return ProcessCpuSeconds() - start;
}

// The seconds of one parse in a child process, sent back through a pipe; negative when it failed.
template <typename TParse> double ColdTimedParse(const std::string& aPage, TParse aParse) {
    std::array<int, 2> pipeEnds {};
    if (pipe(pipeEnds.data()) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const double seconds = TimedParse(aPage, aParse);
        const bool sent = write(pipeEnds[1], &seconds, sizeof seconds) == ssize_t(sizeof seconds);
        _exit(sent ? 0 : 1);
    }
    close(pipeEnds[1]);
    double seconds = -1;
    if (child < 0 || read(pipeEnds[0], &seconds, sizeof seconds) != ssize_t(sizeof seconds))
        seconds = -1;
    close(pipeEnds[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return seconds;
}

template <typename TParse>
void Parse(benchmark::State& aState, const std::string& aPage, THeap aHeap, TParse aParse) {
    if (aHeap == THeap::Warm)
        aParse(aPage).reset();
    for (auto _ : aState) {
        const double seconds =
            aHeap == THeap::Cold ? ColdTimedParse(aPage, aParse) : TimedParse(aPage, aParse);
        if (seconds < 0) {
            aState.SkipWithError("the child process for a cold parse failed");
            break;
        }
        aState.SetIterationTime(seconds);
    }
    aState.SetBytesProcessed(int64_t(aState.iterations()) * int64_t(aPage.size()));
}

void BM_EngineParseCold(benchmark::State& aState) {
    if (!SkipWithoutPage(aState, Page()))
        Parse(aState, Page(), THeap::Cold, EngineParseOnce);
}
void BM_GumboParseCold(benchmark::State& aState) {
    if (!SkipWithoutPage(aState, Page()))
        Parse(aState, Page(), THeap::Cold, GumboParseOnce);
}
void BM_EngineParseWarm(benchmark::State& aState) {
    if (!SkipWithoutPage(aState, Page()))
        Parse(aState, Page(), THeap::Warm, EngineParseOnce);
}
void BM_GumboParseWarm(benchmark::State& aState) {
    if (!SkipWithoutPage(aState, Page()))
        Parse(aState, Page(), THeap::Warm, GumboParseOnce);
}
BENCHMARK(BM_EngineParseCold)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kParsesPerRepetition)
    ->Repetitions(kRepetitions);
BENCHMARK(BM_GumboParseCold)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kParsesPerRepetition)
    ->Repetitions(kRepetitions);
BENCHMARK(BM_EngineParseWarm)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kParsesPerRepetition)
    ->Repetitions(kRepetitions);
BENCHMARK(BM_GumboParseWarm)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kParsesPerRepetition)
    ->Repetitions(kRepetitions);

void BM_EngineParseDeepStrayEndTags(benchmark::State& aState) {
    Parse(aState, DeepTree(true), THeap::Warm, EngineParseOnce);
}
BENCHMARK(BM_EngineParseDeepStrayEndTags)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(kRepetitions);

void BM_EngineParseDeepText(benchmark::State& aState) {
    Parse(aState, DeepTree(false), THeap::Warm, EngineParseOnce);
}
BENCHMARK(BM_EngineParseDeepText)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(kRepetitions);

template <typename TVisit> void ForEachEngineNode(const TNode& aRoot, TVisit aVisit) {
    std::vector<const TNode*> pending {&aRoot};
    while (!pending.empty()) {
        const TNode* node = pending.back();
        pending.pop_back();
        aVisit(*node);
        for (const TNode* child = node->firstChild(); child != nullptr; child = child->nextSibling())
            pending.push_back(child);
    }
}

int64_t CountEngineNodes(const TNode& aRoot) {
    int64_t count = 0;
    ForEachEngineNode(aRoot, [&count](const TNode&) { ++count; });
    return count;
}

// The style records' share of the engine's bytes per node: each element and text node owns one from
// its making, for the style steps that run after the parse, and QDomDocument holds nothing like it.
double StyleRecordBytesPerNode(const std::string& aPage) {
    const std::unique_ptr<TDocumentProcessor> document = EngineParseOnce(aPage);
    int64_t nodes = 0;
    int64_t styled = 0;
    ForEachEngineNode(*document, [&](const TNode& aNode) {
        ++nodes;
        const auto* node = dynamic_cast<const TNodeExt*>(&aNode);
        if (node != nullptr && node->Style() != nullptr)
            ++styled;
    });
    return double(styled) * double(sizeof(TStyle)) / double(nodes);
}

int64_t CountGumboNodes(const GumboNode* aRoot) {
    int64_t count = 0;
    std::vector<const GumboNode*> pending {aRoot};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        ++count;
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT &&
            node->type != GUMBO_NODE_TEMPLATE)
            continue;
        const GumboVector& children =
            node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            pending.push_back(static_cast<const GumboNode*>(children.data[i]));
    }
    return count;
}

// A fresh copy of aText: QDomDocument's own parser makes one per name and value, so sharing the
// engine's strings would leave them out of QDomDocument's bytes.
QString OwnCopy(const QString& aText) {
    return QString(aText.constData(), aText.size());
}

// The engine's tree of aRoot as a QDomDocument: one QDom node per engine node below the document
// (elements with their attributes, text, comments, CDATA sections and processing instructions;
// what QDomDocument cannot hold as a child, such as the DOCTYPE, becomes an empty text node), so
// both hold the same shape. aNodes counts the QDom nodes, the document included.
std::unique_ptr<QDomDocument> MirrorAsDom(const TNode& aRoot, int64_t& aNodes) {
    // A default-constructed QDomDocument is a null node until its first create call makes it.
    auto document = std::make_unique<QDomDocument>();
    static_cast<void>(document->createTextNode(QString()));
    aNodes = 1;
    std::vector<std::pair<const TNode*, QDomNode>> pending;
    for (const TNode* child = aRoot.firstChild(); child != nullptr; child = child->nextSibling())
        pending.emplace_back(child, *document);
    // Children are taken from the back, so each level is pushed in reverse to keep document order.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        auto [node, parent] = pending.back();
        pending.pop_back();
        QDomNode copy;
        switch (node->nodeType()) {
        case NodeType::Element: {
            QDomElement element = document->createElement(OwnCopy(node->StoredNodeName()));
            if (const TNamedNodeMap* attributes = node->attributes())
                for (const TNode* a = attributes->firstNode(); a != nullptr; a = a->nextSibling())
                    element.setAttribute(OwnCopy(a->nodeName()), OwnCopy(a->nodeValue()));
            copy = element;
            break;
        }
        case NodeType::Comment:
            copy = document->createComment(OwnCopy(node->nodeValue()));
            break;
        case NodeType::CDATASection:
            copy = document->createCDATASection(OwnCopy(node->nodeValue()));
            break;
        case NodeType::ProcessingInstruction:
            copy = document->createProcessingInstruction(OwnCopy(node->StoredNodeName()),
                                                         OwnCopy(node->nodeValue()));
            break;
        default:
            break;
        }
        // A name QDomDocument refuses (an empty one) leaves a text node in the node's place.
        if (copy.isNull())
            copy = document->createTextNode(OwnCopy(node->nodeValue()));
        parent.appendChild(copy);
        ++aNodes;
        const auto level = pending.size();
        for (const TNode* child = node->firstChild(); child != nullptr; child = child->nextSibling())
            pending.emplace_back(child, copy);
        std::reverse(pending.begin() + std::ptrdiff_t(level), pending.end());
    }
    return document;
}

// The bytes the allocator hands out now, with the node pool's slabs, which it maps itself.
size_t HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + TNodePool::MappedBytes();
}

// Heap bytes in use while QDomDocument holds the tree the engine parsed from aPage, per node.
double DomBytesPerNode(const std::string& aPage) {
    const std::unique_ptr<TDocumentProcessor> engine = EngineParseOnce(aPage);
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
    int64_t nodes = 0;
    const std::unique_ptr<QDomDocument> dom = MirrorAsDom(*engine, nodes);
    const size_t during = mallinfo2().uordblks + mallinfo2().hblkhd;
    return double(during - before) / double(nodes);
}

// Heap bytes in use while the tree of aPage is alive, per node of that tree, as the allocator counts
// them. On both sides attributes count in the bytes but not as nodes.
template <typename TParse, typename TCount>
double BytesPerNode(const std::string& aPage, TParse aParse, TCount aCount) {
    malloc_trim(0);
    const size_t before = HeapBytesInUse();
    auto tree = aParse(aPage);
    const size_t during = HeapBytesInUse();
    const int64_t nodes = aCount(tree);
    return double(during - before) / double(nodes);
}

} // namespace

int main(int argc, char** argv) {
    // A warm parse reuses the pages of the one before on both sides: freed heap pages stay with the
    // process, as the node pool keeps its slabs, and large blocks come from the heap rather than
    // from maps of their own that are given back when freed.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    // Every benchmark here sets its own time, the CPU seconds of its parses (see Parse), which the
    // reporter reads as the manual time of the wall-clock column.
    const int result =
        RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [](const TRatioReporter& aReporter) {
            const double megabytes = double(Page().size()) / (1024.0 * 1024.0);
            if (Page().empty())
                std::printf("real pages skipped: no readable HTML file under %s\n", kDocFolder);
            else
                std::printf("pages: %.2f MB\n", megabytes);
            for (const char* heap : {"Cold", "Warm"}) {
                const std::string engine = std::string("BM_EngineParse") + heap;
                const std::string gumbo = std::string("BM_GumboParse") + heap;
                if (const auto times = aReporter.Times(engine, gumbo)) {
                    std::printf("%s: MB per second: engine parser %.1f, libgumbo %.1f\n", heap,
                                1e3 * megabytes / times->first, 1e3 * megabytes / times->second);
                    std::printf("%s: engine parser / libgumbo median time ratio: %.2f\n", heap,
                                times->first / times->second);
                }
            }
            if (!Page().empty()) {
                const double engineBytes = BytesPerNode(Page(), EngineParseOnce, [](const auto& aDocument) {
                    return CountEngineNodes(*aDocument);
                });
                const double gumboBytes = BytesPerNode(Page(), GumboParseOnce, [](const auto& aOutput) {
                    return CountGumboNodes(aOutput->document);
                });
                const double domBytes = DomBytesPerNode(Page());
                const double styleBytes = StyleRecordBytesPerNode(Page());
                std::printf("heap bytes per node of the parsed pages: engine parser %.1f, libgumbo %.1f, "
                            "the same tree in QDomDocument %.1f (engine / QDomDocument %.2f)\n",
                            engineBytes, gumboBytes, domBytes, engineBytes / domBytes);
                std::printf("of the engine's bytes per node, style records %.1f (at their own size); "
                            "without them engine / QDomDocument %.2f\n",
                            styleBytes, (engineBytes - styleBytes) / domBytes);
            }
            if (const auto times =
                    aReporter.Times("BM_EngineParseDeepStrayEndTags", "BM_EngineParseDeepText"))
                std::printf("deep tree: under stray end tags / under text median time ratio: %.2f\n",
                            times->first / times->second);
        });
    FreeGlobalLookupLists();
    return result;
}
