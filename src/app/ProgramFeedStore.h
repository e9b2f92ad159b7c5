#pragma once

#include <QString>

#include "app/ProgramStoreThread.h"
#include "storage/messages/FeedsDBThread.h"

// The program's feed store ("feeds.db" of the data folder): its thread keeps the file, with its
// tables and root folder, that the hub's feed jobs read and write.
class TProgramFeedStore final {
public:
    // aRootName: the translated name of the root folder of a new file.
    TProgramFeedStore(const QString& aPath, const QString& aRootName) : FThread(aPath, aRootName) {}

    [[nodiscard]] bool Ready() const { return FThread.Ready(); }
    // Only while Ready().
    [[nodiscard]] TFeedsDBThread& Store() const { return FThread.Store(); }

private:
    TProgramStoreThread<TFeedsDBThread> FThread;
};
