// libFuzzer target for the media player's playlist readers: the first byte picks the kind (M3U,
// PLS, XSPF or WPL) and whether the playlist came from the network; the rest is its text. A
// network playlist must keep only web entries, every entry must have a path, and the XML readers
// must refuse any document that declares a DTD.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QXmlStreamReader>

#include "core/tables/GlobalLookupLists.h"
#include "media/player/Playlist.h"
#include "media/player/PlaylistReader.h"
#include "media/player/SMILFile.h"
#include "media/player/SMILItem.h"
#include "media/player/XSPFPlaylist.h"

namespace {

const char* const ContentTypes[] = {"audio/x-mpegurl", "audio/x-scpls", "application/xspf+xml",
                                    "application/vnd.ms-wpl"};

void Check(bool aCondition) {
    if (!aCondition)
        std::abort();
}

// Whether the document declares a DTD, as an XML reader sees it (not text in a comment or an
// instruction that merely looks like one).
bool DeclaresDTD(const QByteArray& aData) {
    QXmlStreamReader reader(aData);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::DTD)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*aArgc*/, char*** /*aArgv*/) {
    CreateGlobalLookupLists(QString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    if (aSize == 0)
        return 0;
    const uint8_t selector = aData[0];
    const QByteArray bytes(reinterpret_cast<const char*>(aData + 1), static_cast<qsizetype>(aSize - 1));
    const QString text = TPlaylistReader::DecodePlaylistText(bytes);
    const TPlaylistOrigin origin = (selector & 4) != 0 ? TPlaylistOrigin::Network : TPlaylistOrigin::Local;
    const QString contentType = QString::fromLatin1(ContentTypes[selector & 3]);

    TPlaylist list;
    const bool read = TPlaylistReader::LoadPlaylistFromText(list, text, contentType, origin);
    Check(read == (list.PlaylistCount() > 0));
    for (int i = 0; i < list.PlaylistCount(); ++i) {
        TPlayListItem item;
        Check(list.CopyPlaylistItem(i, item));
        Check(!item.FilePath.isEmpty());
        Check(item.FileLength >= 0);
        if (origin == TPlaylistOrigin::Network) {
            const QString scheme = QUrl(item.FilePath).scheme().toLower();
            Check(scheme == u"http" || scheme == u"https");
        }
    }

    const bool declaresDTD = DeclaresDTD(text.toUtf8());
    TXSPFPlaylist xspf;
    if (xspf.LoadFromString(text))
        Check(!declaresDTD);
    TSMILFile smil;
    if (smil.LoadFromString(text)) {
        Check(!declaresDTD);
        for (int i = 0; i < smil.SequenceCount(); ++i)
            Check(smil.Item(i)->Duration() >= 0);
    }
    Check(TSMILItem::ParseDuration(text.left(64)) >= 0);
    return 0;
}
