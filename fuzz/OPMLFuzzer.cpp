// libFuzzer target for the OPML reader of the feed store's import: any bytes read into a folder
// tree. A refused file must leave the folder untouched; a read one holds only http(s)
// subscriptions with a host, and no deeper nesting than the reader accepts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QUrl>

#include "storage/messages/FeedOPML.h"

namespace {

constexpr int DeepestAccepted = 32;

void CheckFolder(const TFeedFolder& aFolder, int aDepth) {
    if (aDepth > DeepestAccepted)
        std::abort();
    for (const TFeedSubscription& subscription : aFolder.FSubscriptions) {
        const QUrl url(subscription.Link);
        const QString scheme = url.scheme().toLower();
        if ((scheme != u"http" && scheme != u"https") || url.host().isEmpty() || subscription.name.isEmpty())
            std::abort();
    }
    for (const TFeedFolder& folder : aFolder.FSubFolders)
        CheckFolder(folder, aDepth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const QByteArray bytes(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    TFeedFolder folder;
    folder.FName = QStringLiteral("untouched");
    const TFeedFolder before = folder;
    if (!ReadOPMLFeedTree(bytes, QStringLiteral("Imported"), 45000.5, folder)) {
        if (!(folder == before))
            std::abort();
        return 0;
    }
    CheckFolder(folder, 0);
    return 0;
}
