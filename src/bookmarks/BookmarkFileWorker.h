#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "bookmarks/BookmarkFileNode.h"
#include "bookmarks/XBELBookmarkFile.h"
#include "core/BaseThread.h"

enum class TBookmarkFileFormat { XBEL, NetscapeHTML, FirefoxJSON, SpeedDialXBEL };

// What a worker does: read a file into nodes below an import folder, or write nodes below RootID
// to a file; for the speed dial, its entries instead of nodes.
struct TBookmarkFileJob {
    enum class TKind { Import, Export };
    TKind Kind = TKind::Import;
    TBookmarkFileFormat Format = TBookmarkFileFormat::XBEL;
    QString Path;
    QString ImportFolderName;
    TBookmarkFileNodes Nodes;
    int32_t RootID = 0;
    std::vector<TSpeedDialFileEntry> SpeedDial;
};

// Reads or writes one bookmark file off the window's thread. The owner starts it, waits for it and
// then reads the outcome. An export replaces the file only once it is written whole, so a failed
// export leaves the old file as it was. Firefox backups are only read.
class TBookmarkFileWorker final : public TBaseThread {
public:
    explicit TBookmarkFileWorker(TBookmarkFileJob aJob) : FJob(std::move(aJob)) {}

    // Valid once the thread has finished.
    [[nodiscard]] bool Succeeded() const { return FSucceeded; }
    // The nodes an import read; empty after a failure.
    [[nodiscard]] const TBookmarkFileNodes& Imported() const { return FJob.Nodes; }
    [[nodiscard]] const std::vector<TSpeedDialFileEntry>& ImportedSpeedDial() const { return FJob.SpeedDial; }

protected:
    void Execute() override;

private:
    [[nodiscard]] bool Import();
    [[nodiscard]] bool Export() const;

    TBookmarkFileJob FJob;
    bool FSucceeded = false;
};
