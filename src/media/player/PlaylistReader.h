#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TPlaylist;
class TSMILFile;
class TXSPFPlaylist;

// The playlist kinds the player reads, chosen by content type.
enum class TPlaylistKind { None, M3U, PLS, XSPF, WPL };

// Where a playlist came from. A playlist fetched from the network keeps only http and https
// entries, so that a page cannot make the player open local files or other schemes.
enum class TPlaylistOrigin { Local, Network };

// Reads M3U, M3U8, PLS, XSPF and WPL playlists into a TPlaylist, replacing what it held. Each reader
// answers whether the list has entries; entries added before a failure stay.
class TPlaylistReader {
public:
    static TPlaylistKind KindOfContentType(const QString& aContentType);
    // The content type of a playlist file by its extension; empty when unknown.
    static QString ContentTypeOfFile(const QString& aFileName);
    // The kind a playlist text shows in its first lines (an #EXTM3U header, a [playlist] section,
    // an XSPF or a WPL document); None for anything else.
    static TPlaylistKind KindOfText(const QString& aText);
    // The kind of a file: by aContentType, else by its extension, else by its first bytes.
    static TPlaylistKind KindOfFile(const QString& aFileName, const QString& aContentType = {});
    // The kind of a fetched text: by the type its server gave, else by the address's extension,
    // else by the text itself.
    static TPlaylistKind KindOfFetched(const QString& aContentType, const QString& aAddress,
                                       const QString& aText);
    // The content type that stands for a kind; empty for None.
    static QString ContentTypeOfKind(TPlaylistKind aKind);
    // The M3U and PLS readers leave lengths to be measured; XSPF and WPL give their own.
    static bool MeasuresLengths(TPlaylistKind aKind) {
        return aKind == TPlaylistKind::M3U || aKind == TPlaylistKind::PLS;
    }

    // Text of a playlist file: by its byte-order mark, else UTF-8.
    static QString DecodePlaylistText(const QByteArray& aData);
    // Lines ending at CR, LF or CR LF.
    static QStringList SplitLines(const QString& aText);

    // aFileName is the playlist file, or the address a fetched playlist came from; relative
    // entries resolve against its folder.
    [[nodiscard]] static bool LoadM3UPlaylist(TPlaylist& aList, const QStringList& aLines,
                                              const QString& aFileName,
                                              TPlaylistOrigin aOrigin = TPlaylistOrigin::Local);
    [[nodiscard]] static bool LoadPLSPlaylist(TPlaylist& aList, const QStringList& aLines,
                                              const QString& aFileName,
                                              TPlaylistOrigin aOrigin = TPlaylistOrigin::Local);
    // aBase as for ResolveXSPFLocation; the file's folder when empty. A track with several
    // locations gives one entry: its first usable location.
    [[nodiscard]] static bool LoadXSPFPlaylist(TPlaylist& aList, const TXSPFPlaylist& aPlaylist,
                                               TPlaylistOrigin aOrigin = TPlaylistOrigin::Local,
                                               const QString& aBase = {});
    [[nodiscard]] static bool LoadSMILPlaylist(TPlaylist& aList, const TSMILFile& aFile,
                                               TPlaylistOrigin aOrigin = TPlaylistOrigin::Local,
                                               const QString& aBase = {});

    // The reader of the file's kind (see KindOfFile); false for other kinds.
    [[nodiscard]] static bool LoadPlaylistFromFile(TPlaylist& aList, const QString& aFileName,
                                                   const QString& aContentType = {});
    // Playlist text handed over or fetched, its kind as KindOfFetched; entries resolve against
    // aAddress, the address it came from (against nothing when empty).
    [[nodiscard]] static bool LoadPlaylistFromText(TPlaylist& aList, const QString& aText,
                                                   const QString& aContentType, TPlaylistOrigin aOrigin,
                                                   const QString& aAddress = {});
};
