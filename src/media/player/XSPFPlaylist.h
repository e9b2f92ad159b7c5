#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "media/player/XSPFTrack.h"
#include "media/player/XmlPlaylistFile.h"

// An XSPF playlist read into its fields and tracks. Only the first track list is read: a second
// load into the same object fails.
class TXSPFPlaylist : public TXmlPlaylistFile {
public:
    int TrackCount() const { return static_cast<int>(FTrackList.size()); }
    const TXSPFTrack* Track(int aIdx) const;
    bool HasTrackList() const { return FHasTrackList; }

    QString Namespace, Version, Title, Creator, Annotation, Info, Location, Identifier, Image, Date, License,
        Link, Meta;

private:
    bool Parse(const TPlaylistXmlDocument::TNode& aRoot) override;
    bool ReadTrackList(const TPlaylistXmlDocument::TNode& aNode);

    bool FHasTrackList = false;
    std::vector<std::unique_ptr<TXSPFTrack>> FTrackList;
};
