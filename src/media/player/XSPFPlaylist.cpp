/*
 * Copies the element tree of an XSPF document into the playlist's fields and its list of tracks.
 * Parse sends a trackList element to ReadTrackList and the other children to SetPlaylistField;
 * each track is filled by SetTrackField and kept when HasContents finds something in it. Element
 * names are compared as written, prefix and letter case included, and unknown ones are ignored.
 */
#include "media/player/XSPFPlaylist.h"

#include <QRegularExpression>

namespace {

// An optional sign followed by decimal digits, else 0.
int32_t IntOrZero(const QString& aText) {
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    if (!number.match(aText).hasMatch())
        return 0;
    bool ok = false;
    const int32_t value = aText.toInt(&ok);
    // A number of the right form can still be too large: "3000000000" does not fit an int32_t and
    // gives 0.
    return ok ? value : 0;
}

bool SetPlaylistField(TXSPFPlaylist& aList, const QString& aName, const QString& aText) {
    // fields and names are paired by index, so an entry added to one needs its partner at the same
    // place in the other. A repeated element overwrites the earlier text.
    QString TXSPFPlaylist::*const fields[] = {
        &TXSPFPlaylist::Title, &TXSPFPlaylist::Creator,  &TXSPFPlaylist::Annotation,
        &TXSPFPlaylist::Info,  &TXSPFPlaylist::Location, &TXSPFPlaylist::Identifier,
        &TXSPFPlaylist::Image, &TXSPFPlaylist::Date,     &TXSPFPlaylist::License,
        &TXSPFPlaylist::Link,  &TXSPFPlaylist::Meta};
    const char* const names[] = {"title", "creator", "annotation", "info", "location", "identifier",
                                 "image", "date",    "license",    "link", "meta"};
    for (size_t i = 0; i < std::size(names); ++i) {
        if (aName == QLatin1String(names[i])) {
            aList.*fields[i] = aText;
            return true;
        }
    }
    return false;
}

void SetTrackField(TXSPFTrack& aTrack, const QString& aName, const QString& aText) {
    // Paired by index as in SetPlaylistField. Location is not in the tables because a track may
    // have several, which are appended in document order.
    QString TXSPFTrack::*const fields[] = {&TXSPFTrack::Identifier, &TXSPFTrack::Title, &TXSPFTrack::Creator,
                                           &TXSPFTrack::Annotation, &TXSPFTrack::Info,  &TXSPFTrack::Image,
                                           &TXSPFTrack::Album,      &TXSPFTrack::Link,  &TXSPFTrack::Meta};
    const char* const names[] = {"identifier", "title", "creator", "annotation", "info",
                                 "image",      "album", "link",    "meta"};
    for (size_t i = 0; i < std::size(names); ++i) {
        if (aName == QLatin1String(names[i])) {
            aTrack.*fields[i] = aText;
            return;
        }
    }
    if (aName == u"location")
        aTrack.AddLocation(aText);
    else if (aName == u"trackNum")
        aTrack.TrackNum = IntOrZero(aText);
    else if (aName == u"duration")
        aTrack.Duration = IntOrZero(aText);
}

// A track number or duration of 0 or less does not count, so a track with nothing else is dropped.
bool HasContents(const TXSPFTrack& aTrack) {
    if (aTrack.LocationCount() > 0 || aTrack.TrackNum > 0 || aTrack.Duration > 0)
        return true;
    for (const QString* text : {&aTrack.Identifier, &aTrack.Title, &aTrack.Creator, &aTrack.Annotation,
                                &aTrack.Info, &aTrack.Image, &aTrack.Album, &aTrack.Link, &aTrack.Meta}) {
        if (!text->isEmpty())
            return true;
    }
    return false;
}

} // namespace

const TXSPFTrack* TXSPFPlaylist::Track(int aIdx) const {
    return aIdx >= 0 && aIdx < TrackCount() ? FTrackList[static_cast<size_t>(aIdx)].get() : nullptr;
}

bool TXSPFPlaylist::Parse(const TPlaylistXmlDocument::TNode& root) {
    if (root.Name != u"playlist")
        return false;
    Namespace = root.NamespaceUri;
    Version = root.Attribute(u"version");
    bool result = false;
    for (const auto& child : root.Children) {
        if (child->Name == u"trackList")
            result = ReadTrackList(*child);
        else
            SetPlaylistField(*this, child->Name, child->Text());
    }
    return result;
}

bool TXSPFPlaylist::ReadTrackList(const TPlaylistXmlDocument::TNode& aNode) {
    if (FHasTrackList)
        return false;
    // Set before the tracks are looked at, so even an empty list uses up the object's one read.
    FHasTrackList = true;
    // An empty list is a valid playlist without tracks; a list whose elements yield no track
    // answers false.
    if (aNode.Children.empty())
        return true;
    bool added = false;
    for (const auto& trackNode : aNode.Children) {
        if (trackNode->Name != u"track" || trackNode->Children.empty())
            continue;
        auto track = std::make_unique<TXSPFTrack>();
        for (const auto& field : trackNode->Children)
            SetTrackField(*track, field->Name, field->Text());
        if (HasContents(*track)) {
            FTrackList.push_back(std::move(track));
            added = true;
        }
    }
    return added;
}
