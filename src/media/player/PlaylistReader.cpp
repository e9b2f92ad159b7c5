/*
 * Recognises a playlist's format from its content type, name or text, and fills a TPlaylist from
 * it. M3U and PLS are handled as split lines, while XSPF and WPL are first parsed into objects of
 * their own. Each loader then clears the list, resolves the entries against a base, drops those
 * AllowedEntry refuses for the origin, picks a name to show and answers whether the list got any
 * entry.
 */
#include "media/player/PlaylistReader.h"

#include <algorithm>

#include <optional>

#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include "core/MailValueHelpers.h"
#include "core/tables/ExtensionContentTypes.h"
#include "media/player/Playlist.h"
#include "media/player/PlaylistPaths.h"
#include "media/player/PlaylistXmlDocument.h"
#include "media/player/SMILFile.h"
#include "media/player/XSPFPlaylist.h"

namespace {

// Entries of a local playlist pass as they are. For another origin the entry must be an http or
// https address, so a fetched list cannot bring in a local path or another scheme. Call it with
// the resolved entry, because a relative one has no scheme yet.
bool AllowedEntry(const QString& aEntry, TPlaylistOrigin aOrigin) {
    if (aOrigin == TPlaylistOrigin::Local)
        return true;
    const QString scheme = QUrl(aEntry).scheme().toLower();
    return IsValidURI(aEntry) && (scheme == u"http" || scheme == u"https");
}

// The keys of one INI section, lower-cased, with their values; sections and keys compare without
// case, and the first value of a key wins.
QHash<QString, QString> IniSection(const QStringList& aLines, const QString& aSection) {
    QHash<QString, QString> values;
    bool inSection = false;
    for (const QString& raw : aLines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // Each header switches collecting on or off, so a section that occurs twice
            // contributes keys from both places.
            inSection = line.mid(1, line.size() - 2).trimmed().compare(aSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // A line that starts with "=" has no key and is skipped. The split is at the first "=", so
        // an address with a query keeps its own equals signs in the value.
        if (!inSection || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed().toLower();
        if (!values.contains(key))
            values.insert(key, line.mid(equals + 1).trimmed());
    }
    return values;
}

// Text that is not a whole number in the int range counts as 0, the same as a missing value.
int32_t IntegerOrZero(const QString& aText) {
    bool ok = false;
    const int32_t value = aText.toInt(&ok);
    return ok ? value : 0;
}

// The highest n of the "FileN" keys: entries above it cannot exist, however many the file claims.
int32_t HighestFileNumber(const QHash<QString, QString>& aValues) {
    int32_t highest = 0;
    for (auto it = aValues.cbegin(); it != aValues.cend(); ++it) {
        // Keys come lower-cased from IniSection. "file12" counts as 12, while the rest of
        // "filename" is no number, gives 0 and leaves the maximum alone.
        if (it.key().startsWith(u"file"))
            highest = std::max(highest, IntegerOrZero(it.key().mid(4)));
    }
    return highest;
}

// Moves half a second away from zero before the truncating division: 1499 gives 1, 1500 gives 2
// and -1500 gives -2. The 64-bit copy keeps that addition from overflowing near the int32_t
// limits.
int32_t MillisecondsToSeconds(int32_t aMilliseconds) {
    // Halves away from zero.
    const int64_t ms = aMilliseconds;
    return static_cast<int32_t>(ms >= 0 ? (ms + 500) / 1000 : (ms - 500) / 1000);
}

// What an "#EXTINF:length attributes,title" line tells about the entry after it. The attributes
// (key="value", as IPTV lists write them) may hold commas inside their quotes.
struct TExtInf {
    int32_t Length = 0;
    QString Title;
};

// Answers nullopt for a line with another tag, which lets the caller tell plain comments from
// entry information. In '#EXTINF:12.6 group="a,b",Song' the comma inside the quotes is passed
// over, so the title is "Song" and 12.6 rounds to a length of 13.
std::optional<TExtInf> ParseExtInf(const QString& aLine) {
    static const QString tag = QStringLiteral("#EXTINF:");
    if (!aLine.startsWith(tag, Qt::CaseInsensitive))
        return std::nullopt;
    const QString rest = aLine.mid(tag.size());
    qsizetype comma = -1;
    bool quoted = false;
    // Stops at the first comma outside quotes. If a quote is never closed, a comma after it does
    // not count, and the line yields a length without a title.
    for (qsizetype i = 0; i < rest.size() && comma < 0; ++i) {
        if (rest[i] == u'"')
            quoted = !quoted;
        else if (rest[i] == u',' && !quoted)
            comma = i;
    }
    const QString head = (comma < 0 ? rest : rest.left(comma)).trimmed();
    TExtInf info;
    bool ok = false;
    // Lengths may have a fraction; -1 marks a stream.
    const double seconds = head.section(u' ', 0, 0).toDouble(&ok);
    // Values below 1 leave the length at 0, which means unknown. The upper bound keeps the rounded
    // value inside int32_t, since converting a larger double is undefined; "nan" and "inf" fail
    // the comparisons too.
    if (ok && seconds >= 1 && seconds < 2147483647.0)
        info.Length = static_cast<int32_t>(seconds + 0.5);
    if (comma >= 0)
        info.Title = rest.mid(comma + 1).trimmed();
    return info;
}

// The first line that is neither empty nor blank.
QString FirstLine(const QString& aText) {
    // Cuts at "\n" alone; trimmed() then takes off the "\r" of a Windows line end.
    qsizetype start = 0;
    while (start < aText.size()) {
        qsizetype end = aText.indexOf(u'\n', start);
        if (end < 0)
            end = aText.size();
        const QString line = aText.mid(start, end - start).trimmed();
        if (!line.isEmpty())
            return line;
        start = end + 1;
    }
    return {};
}

// The name of the first element of an XML text, past its declaration, comments and instructions.
QString RootElementName(const QString& aText) {
    // The name must follow the bracket directly, so "<?xml", "<!DOCTYPE" and "<!--" do not match.
    static const QRegularExpression root(QStringLiteral("<([A-Za-z_][-A-Za-z0-9_.:]*)"));
    qsizetype from = 0;
    while (from < aText.size()) {
        const QRegularExpressionMatch match = root.match(aText, from);
        if (!match.hasMatch())
            return {};
        const qsizetype at = match.capturedStart();
        // Inside a comment: go on after it.
        const qsizetype comment = aText.lastIndexOf(QStringLiteral("<!--"), at);
        // The nearest opener before the match encloses it when its end lies beyond the match. In
        // "<!-- <a> --><b>" the match at 5 lies before the "-->" at 9, so the search resumes at 12
        // and returns "b".
        if (comment >= 0 && aText.indexOf(QStringLiteral("-->"), comment) > at) {
            from = aText.indexOf(QStringLiteral("-->"), comment) + 3;
            continue;
        }
        return match.captured(1);
    }
    return {};
}

// Counts characters in KindOfText but bytes in KindOfFile, so a file without a known type is
// judged from its first 4096 bytes at most.
constexpr qsizetype SniffedChars = 4096;

// The order of the candidates is the order of preference. They are passed as pointers, so none may
// be null and only the chosen string is copied.
QString FirstNonEmpty(std::initializer_list<const QString*> aCandidates) {
    for (const QString* candidate : aCandidates) {
        if (!candidate->isEmpty())
            return *candidate;
    }
    return {};
}

} // namespace

TPlaylistKind TPlaylistReader::KindOfContentType(const QString& aContentType) {
    // Drops parameters such as "; charset=utf-8", which would make the comparisons below fail.
    const QString type = aContentType.section(u';', 0, 0).trimmed().toLower();
    // The desktop's type database names M3U files by the HLS type.
    if (type == u"application/x-mpegurl" || type == u"audio/x-mpegurl" ||
        type == u"application/vnd.apple.mpegurl" || type == u"audio/mpegurl")
        return TPlaylistKind::M3U;
    if (type == u"audio/x-scpls" || type == u"application/pls+xml")
        return TPlaylistKind::PLS;
    if (type == u"application/xspf+xml")
        return TPlaylistKind::XSPF;
    if (type == u"application/vnd.ms-wpl")
        return TPlaylistKind::WPL;
    return TPlaylistKind::None;
}

QString TPlaylistReader::ContentTypeOfFile(const QString& aFileName) {
    // Takes what follows the last dot, so "list.old.m3u" is looked up as ".m3u".
    const QString suffix = QFileInfo(aFileName).suffix();
    if (suffix.isEmpty())
        return {};
    return ExtToContentType(QStringLiteral(".") + suffix, QString());
}

TPlaylistKind TPlaylistReader::KindOfText(const QString& aText) {
    QString head = aText.left(SniffedChars);
    // A byte order mark is not white space, so trimming would leave it in front of the first line
    // and the checks below would miss their tags.
    if (head.startsWith(QChar(0xFEFF)))
        head.remove(0, 1);
    const QString first = FirstLine(head);
    if (first.startsWith(QStringLiteral("#EXTM3U"), Qt::CaseInsensitive))
        return TPlaylistKind::M3U;
    if (first.compare(QStringLiteral("[playlist]"), Qt::CaseInsensitive) == 0)
        return TPlaylistKind::PLS;
    // Both kinds left are XML, so other text is turned away before the search for markup.
    if (!first.startsWith(u'<'))
        return TPlaylistKind::None;
    // Windows Media Player starts its SMIL lists with this instruction; other SMIL is no playlist.
    if (head.contains(QStringLiteral("<?wpl")))
        return TPlaylistKind::WPL;
    // The name is compared with its case and with any prefix, so neither "Playlist" nor
    // "x:playlist" counts.
    return RootElementName(head) == u"playlist" ? TPlaylistKind::XSPF : TPlaylistKind::None;
}

TPlaylistKind TPlaylistReader::KindOfFile(const QString& aFileName, const QString& aContentType) {
    TPlaylistKind kind = KindOfContentType(aContentType);
    // The file name is consulted only when no content type was given; a given type that is not a
    // playlist type leads straight to the file's text.
    if (kind == TPlaylistKind::None && aContentType.isEmpty())
        kind = KindOfContentType(ContentTypeOfFile(aFileName));
    if (kind != TPlaylistKind::None)
        return kind;
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return TPlaylistKind::None;
    return KindOfText(DecodePlaylistText(file.read(SniffedChars)));
}

TPlaylistKind TPlaylistReader::KindOfFetched(const QString& aContentType, const QString& aAddress,
                                             const QString& aText) {
    // Evidence is weighed in order: the server's content type, the suffix of the address, then the
    // text itself. The HTML test has to come before the suffix, or an error page answered for an
    // address ending in ".m3u" could pass as a playlist.
    const TPlaylistKind kind = KindOfContentType(aContentType);
    if (kind != TPlaylistKind::None)
        return kind;
    // A page is what servers answer for an address they have no playlist at.
    const QString type = aContentType.section(u';', 0, 0).trimmed().toLower();
    if (type == u"text/html" || type == u"application/xhtml+xml")
        return TPlaylistKind::None;
    // Taking only the path leaves out the query, so "/list.pls?id=1" still has the suffix "pls".
    const TPlaylistKind byName = KindOfContentType(ContentTypeOfFile(QUrl(aAddress).path()));
    return byName != TPlaylistKind::None ? byName : KindOfText(aText);
}

// KindOfContentType maps each type returned here back to the same kind; None gives an empty
// string.
QString TPlaylistReader::ContentTypeOfKind(TPlaylistKind aKind) {
    switch (aKind) {
    case TPlaylistKind::M3U:
        return QStringLiteral("audio/x-mpegurl");
    case TPlaylistKind::PLS:
        return QStringLiteral("audio/x-scpls");
    case TPlaylistKind::XSPF:
        return QStringLiteral("application/xspf+xml");
    case TPlaylistKind::WPL:
        return QStringLiteral("application/vnd.ms-wpl");
    case TPlaylistKind::None:
        break;
    }
    return {};
}

QString TPlaylistReader::DecodePlaylistText(const QByteArray& aData) {
    // Without a byte order mark to go by, the data is read as UTF-8, and bytes that are not valid
    // UTF-8 become replacement characters.
    const auto encoding = QStringConverter::encodingForData(aData);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8), QStringConverter::Flag::Default);
    return decoder.decode(aData);
}

QStringList TPlaylistReader::SplitLines(const QString& aText) {
    // "\r\n" is tried first, so a Windows line end makes one break rather than two with an empty
    // line between them.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = aText.split(lineEnd);
    // A final line break leaves one empty part behind it. Only that part is removed; empty lines
    // before it stay for the loaders to skip.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool TPlaylistReader::LoadM3UPlaylist(TPlaylist& aList, const QStringList& aLines, const QString& aFileName,
                                      TPlaylistOrigin aOrigin) {
    // For a fetched list aFileName is its address, and the part up to the last "/" becomes the
    // base.
    const QString base = PlaylistBasePath(aFileName);
    aList.ClearPlaylist();
    // The extended information of the entry that follows it.
    std::optional<TExtInf> info;
    for (const QString& line : aLines) {
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'#')) {
            // A second "#EXTINF" replaces the first, while other "#" lines leave the information
            // alone, so further tags may stand between it and its entry.
            if (auto parsed = ParseExtInf(line))
                info = std::move(parsed);
            continue;
        }
        // Lines are not trimmed.
        const QString entry = ResolvePlaylistEntry(line, base);
        const TExtInf shown = info.value_or(TExtInf {});
        // Cleared before the origin check, so that the title and length of a refused entry do not
        // pass to the next one.
        info.reset();
        if (!AllowedEntry(entry, aOrigin))
            continue;
        static_cast<void>(aList.AddPlaylistItem(
            entry, shown.Title.isEmpty() ? EntryDisplayName(entry) : shown.Title, shown.Length));
    }
    return aList.PlaylistCount() > 0;
}

bool TPlaylistReader::LoadPLSPlaylist(TPlaylist& aList, const QStringList& aLines, const QString& aFileName,
                                      TPlaylistOrigin aOrigin) {
    const QString base = PlaylistBasePath(aFileName);
    aList.ClearPlaylist();
    const QHash<QString, QString> values = IniSection(aLines, QStringLiteral("playlist"));
    // Entries above the highest "FileN" cannot exist, however many the file claims; a file that
    // does not say how many it holds has as many as it names.
    const int32_t highest = HighestFileNumber(values);
    const QString declared = values.value(QStringLiteral("numberofentries"));
    // With 1000 entries declared but only File1 to File3 present, the loop ends at 3. A declared
    // count that is not a number becomes 0 and leaves the list empty.
    const int32_t count = declared.isEmpty() ? highest : std::min(IntegerOrZero(declared), highest);
    for (int32_t i = 1; i <= count; ++i) {
        const QString number = QString::number(i);
        const QString file = values.value(QStringLiteral("file") + number);
        // Numbers may have gaps: a missing one is passed over and does not end the loop.
        if (file.isEmpty())
            continue;
        const QString entry = ResolvePlaylistEntry(file, base);
        if (!AllowedEntry(entry, aOrigin))
            continue;
        // The title is optional in the format.
        QString title = values.value(QStringLiteral("title") + number);
        if (title.isEmpty())
            title = EntryDisplayName(entry);
        // A missing, unreadable or negative length is stored as 0, the mark for an unknown length.
        const int32_t length = IntegerOrZero(values.value(QStringLiteral("length") + number));
        static_cast<void>(aList.AddPlaylistItem(entry, title, length < 1 ? 0 : length));
    }
    return aList.PlaylistCount() > 0;
}

bool TPlaylistReader::LoadXSPFPlaylist(TPlaylist& aList, const TXSPFPlaylist& aPlaylist,
                                       TPlaylistOrigin aOrigin, const QString& aBase) {
    aList.ClearPlaylist();
    // The caller's base wins; the document's own BasePath serves when none is passed.
    const QString base = aBase.isEmpty() ? aPlaylist.BasePath() : aBase;
    bool added = false;
    for (int k = 0; k < aPlaylist.TrackCount(); ++k) {
        const TXSPFTrack& track = *aPlaylist.Track(k);
        // Several locations are alternatives for one track, which is rendered once: from the
        // first that exists here, else the first usable one.
        QString chosen;
        for (qsizetype i = 0; i < track.LocationCount(); ++i) {
            const QString location = track.GetLocation(i).trimmed();
            if (location.isEmpty())
                continue;
            const QString entry = ResolveXSPFLocation(location, base);
            if (!AllowedEntry(entry, aOrigin))
                continue;
            if (chosen.isEmpty())
                chosen = entry;
            // Only local paths are looked up on disk; addresses are not probed. With an address
            // first and an existing file second, the file replaces the address and ends the
            // search.
            if (!IsValidURI(entry) && QFileInfo::exists(entry)) {
                chosen = entry;
                break;
            }
        }
        if (chosen.isEmpty())
            continue;
        // Stays empty for a track without an album, so FirstNonEmpty passes over it instead of
        // showing a bare number in brackets.
        QString album;
        if (!track.Album.isEmpty())
            album = track.Album + QStringLiteral(" (") +
                    QString::number(track.TrackNum > 0 ? track.TrackNum : k) + u')';
        // The track's own name comes before the playlist's, which every track would share.
        const QString fileName = EntryDisplayName(chosen);
        const QString name =
            FirstNonEmpty({&track.Title, &track.Annotation, &album, &track.Creator, &fileName,
                           &aPlaylist.Title, &aPlaylist.Creator, &aPlaylist.Annotation});
        // The call stands left of "||" so that it runs for every chosen track. With the operands
        // swapped, the first success would short-circuit the rest and the list would end up with
        // one entry.
        added = aList.AddPlaylistItem(chosen, name, MillisecondsToSeconds(track.Duration)) || added;
    }
    return added;
}

// Follows the same course as LoadXSPFPlaylist, but an item has a single source, resolved by the
// rules for M3U and PLS entries. The item's own texts are preferred to its file name, and that to
// the titles of the whole file.
bool TPlaylistReader::LoadSMILPlaylist(TPlaylist& aList, const TSMILFile& aFile, TPlaylistOrigin aOrigin,
                                       const QString& aBase) {
    aList.ClearPlaylist();
    const QString base = aBase.isEmpty() ? aFile.BasePath() : aBase;
    bool added = false;
    for (int i = 0; i < aFile.SequenceCount(); ++i) {
        const TSMILItem& item = *aFile.Item(i);
        if (item.Source.isEmpty())
            continue;
        const QString source = ResolvePlaylistEntry(item.Source, base);
        if (!AllowedEntry(source, aOrigin))
            continue;
        // An address leaves this empty, so an item without texts of its own is then named after
        // the file's titles.
        const QString fileName = IsValidURI(source) ? QString() : EntryFileName(source);
        const QString name = FirstNonEmpty({&item.Title, &item.LongDesc, &item.Alt, &item.Abstract_,
                                            &fileName, &aFile.Title, &aFile.BodyTitle, &aFile.SmilTitle});
        added = aList.AddPlaylistItem(source, name, item.Duration()) || added;
    }
    return added;
}

bool TPlaylistReader::LoadPlaylistFromFile(TPlaylist& aList, const QString& aFileName,
                                           const QString& aContentType) {
    const TPlaylistKind kind = KindOfFile(aFileName, aContentType);
    switch (kind) {
    case TPlaylistKind::M3U:
    case TPlaylistKind::PLS: {
        QFile file(aFileName);
        // The size is checked before readAll, so an oversized file is refused without being read
        // into memory.
        if (file.size() > TPlaylistXmlDocument::MaxBytes || !file.open(QIODevice::ReadOnly))
            return false;
        const QStringList lines = SplitLines(DecodePlaylistText(file.readAll()));
        return kind == TPlaylistKind::M3U ? LoadM3UPlaylist(aList, lines, aFileName)
                                          : LoadPLSPlaylist(aList, lines, aFileName);
    }
    case TPlaylistKind::XSPF: {
        TXSPFPlaylist playlist;
        // The loader, which clears the list, runs only after the document was read, so a failed
        // read keeps the earlier entries.
        return playlist.LoadFromFile(aFileName) && LoadXSPFPlaylist(aList, playlist);
    }
    case TPlaylistKind::WPL: {
        TSMILFile smil;
        return smil.LoadFromFile(aFileName) && LoadSMILPlaylist(aList, smil);
    }
    case TPlaylistKind::None:
        break;
    }
    return false;
}

bool TPlaylistReader::LoadPlaylistFromText(TPlaylist& aList, const QString& aText,
                                           const QString& aContentType, TPlaylistOrigin aOrigin,
                                           const QString& aAddress) {
    // The address helps to find the kind and then serves as the base. The line loaders cut it down
    // to its folder; the other two get it whole, since resolving a relative reference drops what
    // follows the last "/" of its path.
    switch (KindOfFetched(aContentType, aAddress, aText)) {
    case TPlaylistKind::M3U:
        return LoadM3UPlaylist(aList, SplitLines(aText), aAddress, aOrigin);
    case TPlaylistKind::PLS:
        return LoadPLSPlaylist(aList, SplitLines(aText), aAddress, aOrigin);
    case TPlaylistKind::XSPF: {
        TXSPFPlaylist playlist;
        return playlist.LoadFromString(aText) && LoadXSPFPlaylist(aList, playlist, aOrigin, aAddress);
    }
    case TPlaylistKind::WPL: {
        TSMILFile smil;
        return smil.LoadFromString(aText) && LoadSMILPlaylist(aList, smil, aOrigin, aAddress);
    }
    case TPlaylistKind::None:
        break;
    }
    return false;
}
