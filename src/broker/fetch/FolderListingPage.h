#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The page shown for a folder of a file or FTP address: its entries, folders first, then by name,
// each linked to its own address. Names come from a disk or a server and may hold markup, so every
// name is escaped and every link percent-encoded.
class TFolderListingPage {
public:
    struct TEntry {
        QString Name;
        bool Folder = false;
        // Bytes; negative when unknown.
        int64_t Size = -1;
        // Invalid when unknown.
        QDateTime Modified;
    };

    static const QString ContentType;

    // aTitle names the folder; aBaseLink is its address, ending in "/", already encoded.
    [[nodiscard]] static QByteArray Build(const QString& aTitle, const QString& aBaseLink,
                                          std::vector<TEntry> aEntries, bool aHasParent);
};
