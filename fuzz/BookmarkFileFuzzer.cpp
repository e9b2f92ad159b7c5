// libFuzzer target for the bookmark file readers. The first byte picks the reader (XBEL, bookmarks
// HTML, speed-dial XBEL, Firefox JSON), the rest is the file. A read list must be numbered in file order with
// every parent an earlier folder, positions counting from 0 under each parent, no folder deeper
// than the reader accepts and only importable addresses; written out and read again it must give
// the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <unordered_map>

#include <QByteArray>

#include "bookmarks/FirefoxBookmarkFile.h"
#include "bookmarks/NetscapeBookmarkFile.h"
#include "bookmarks/XBELBookmarkFile.h"

namespace {

const QString ImportFolder = QStringLiteral("Imported");

void Check(bool aCondition) {
    if (!aCondition)
        std::abort();
}

void CheckNodes(const TBookmarkFileNodes& aNodes) {
    Check(!aNodes.empty());
    Check(aNodes[0].ID == 1 && aNodes[0].ParentID == -1 && aNodes[0].IsFolder &&
          aNodes[0].Title == ImportFolder);
    std::unordered_map<int32_t, int> depthOfFolder {{1, 0}};
    std::unordered_map<int32_t, int32_t> nextPosition;
    for (size_t i = 1; i < aNodes.size(); ++i) {
        const TBookmarkFileNode& node = aNodes[i];
        Check(node.ID == static_cast<int32_t>(i + 1));
        const auto parent = depthOfFolder.find(node.ParentID);
        Check(parent != depthOfFolder.end());
        Check(node.Position == nextPosition[node.ParentID]++);
        Check(node.Added >= 0 && node.Modified >= 0);
        if (node.IsFolder) {
            Check(node.Address.isEmpty());
            Check(parent->second < MaxBookmarkFolderDepth);
            depthOfFolder[node.ID] = parent->second + 1;
        } else {
            Check(IsImportableBookmarkAddress(node.Address) && !node.Title.isEmpty());
        }
    }
}

template <typename TRead, typename TWrite>
void CheckFormat(const QByteArray& aFile, TRead aRead, TWrite aWrite) {
    const std::optional<TBookmarkFileNodes> nodes = aRead(aFile, ImportFolder);
    if (!nodes)
        return;
    CheckNodes(*nodes);
    const std::optional<TBookmarkFileNodes> again = aRead(aWrite(*nodes, 1), ImportFolder);
    Check(again.has_value() && *again == *nodes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    if (aSize == 0)
        return 0;
    const QByteArray file(reinterpret_cast<const char*>(aData) + 1, static_cast<qsizetype>(aSize - 1));
    switch (aData[0] % 4) {
    case 0:
        CheckFormat(file, ReadXBELBookmarks, WriteXBELBookmarks);
        break;
    case 1:
        CheckFormat(file, ReadNetscapeBookmarks, WriteNetscapeBookmarks);
        break;
    case 3:
        if (const auto nodes = ReadFirefoxBookmarks(file, ImportFolder))
            CheckNodes(*nodes);
        break;
    default:
        if (const auto entries = ReadSpeedDialXBEL(file)) {
            for (size_t i = 0; i < entries->size(); ++i)
                Check((*entries)[i].Position == static_cast<int32_t>(i) &&
                      IsImportableBookmarkAddress((*entries)[i].Address));
            const auto again = ReadSpeedDialXBEL(WriteSpeedDialXBEL(*entries));
            Check(again.has_value() && *again == *entries);
        }
        break;
    }
    return 0;
}
