#pragma once

#include <QString>

#include "shell/ServerBookmarkManager.h"
#include "support/SpinUntil.h"

// Reads (aImport) or writes an XBEL file through aManager's file thread and waits for the end:
// true when the job started and succeeded.
inline bool RunServerBookmarkFileJob(TServerBookmarkManager& aManager, bool aImport, const QString& aPath) {
    bool ended = false;
    bool succeeded = false;
    aManager.OnFileJobDone = [&](bool, bool aSucceeded) {
        ended = true;
        succeeded = aSucceeded;
    };
    const bool started = aImport ? aManager.StartImport(aPath) : aManager.StartExport(aPath);
    const bool done = started && SpinUntil([&] { return ended; });
    aManager.OnFileJobDone = nullptr;
    return done && succeeded;
}
