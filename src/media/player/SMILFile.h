#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "media/player/SMILItem.h"
#include "media/player/XmlPlaylistFile.h"

// A SMIL document (also a Windows Media playlist) read into its titles, head fields and media
// items. A second load into the same object appends its items.
class TSMILFile : public TXmlPlaylistFile {
public:
    int SequenceCount() const { return static_cast<int>(FSequenceList.size()); }
    const TSMILItem* Item(int aIdx) const;

    QString SmilTitle, BodyTitle, HeadTitle, Generator, AverageRating, TotalDuration, ItemCount, Author,
        Title, Copyright;

private:
    bool Parse(const TPlaylistXmlDocument::TNode& aRoot) override;

    std::vector<std::unique_ptr<TSMILItem>> FSequenceList;
};
