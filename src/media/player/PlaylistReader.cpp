#include "media/player/PlaylistReader.h"

#include <algorithm>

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
            inSection = line.mid(1, line.size() - 2).trimmed().compare(aSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inSection || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed().toLower();
        if (!values.contains(key))
            values.insert(key, line.mid(equals + 1).trimmed());
    }
    return values;
}

int32_t IntegerOrZero(const QString& aText) {
    bool ok = false;
    const int32_t value = aText.toInt(&ok);
    return ok ? value : 0;
}

// The highest n of the "FileN" keys: entries above it cannot exist, however many the file claims.
int32_t HighestFileNumber(const QHash<QString, QString>& aValues) {
    int32_t highest = 0;
    for (auto it = aValues.cbegin(); it != aValues.cend(); ++it) {
        if (it.key().startsWith(u"file"))
            highest = std::max(highest, IntegerOrZero(it.key().mid(4)));
    }
    return highest;
}

int32_t MillisecondsToSeconds(int32_t aMilliseconds) {
    // Halves away from zero.
    const int64_t ms = aMilliseconds;
    return static_cast<int32_t>(ms >= 0 ? (ms + 500) / 1000 : (ms - 500) / 1000);
}

QString FirstNonEmpty(std::initializer_list<const QString*> aCandidates) {
    for (const QString* candidate : aCandidates) {
        if (!candidate->isEmpty())
            return *candidate;
    }
    return {};
}

} // namespace

TPlaylistKind TPlaylistReader::KindOfContentType(const QString& aContentType) {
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
    const QString suffix = QFileInfo(aFileName).suffix();
    if (suffix.isEmpty())
        return {};
    return ExtToContentType(QStringLiteral(".") + suffix, QString());
}

QString TPlaylistReader::DecodePlaylistText(const QByteArray& aData) {
    const auto encoding = QStringConverter::encodingForData(aData);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8), QStringConverter::Flag::Default);
    return decoder.decode(aData);
}

QStringList TPlaylistReader::SplitLines(const QString& aText) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = aText.split(lineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool TPlaylistReader::LoadM3UPlaylist(TPlaylist& aList, const QStringList& aLines, const QString& aFileName,
                                      TPlaylistOrigin aOrigin) {
    const QString base = PlaylistBasePath(aFileName);
    aList.ClearPlaylist();
    for (const QString& line : aLines) {
        // Comments and extended information alike; lines are not trimmed.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (IsValidURI(line)) {
            if (AllowedEntry(line, aOrigin))
                static_cast<void>(aList.AddPlaylistItem(line, line, 0));
            continue;
        }
        if (aOrigin == TPlaylistOrigin::Network)
            continue;
        const QString path = ResolveEntryPath(line, base);
        static_cast<void>(aList.AddPlaylistItem(path, EntryFileName(path), 0));
    }
    return aList.PlaylistCount() > 0;
}

bool TPlaylistReader::LoadPLSPlaylist(TPlaylist& aList, const QStringList& aLines, const QString& aFileName,
                                      TPlaylistOrigin aOrigin) {
    const QString base = PlaylistBasePath(aFileName);
    aList.ClearPlaylist();
    const QHash<QString, QString> values = IniSection(aLines, QStringLiteral("playlist"));
    const int32_t count =
        std::min(IntegerOrZero(values.value(QStringLiteral("numberofentries"))), HighestFileNumber(values));
    for (int32_t i = 1; i <= count; ++i) {
        const QString number = QString::number(i);
        QString file = values.value(QStringLiteral("file") + number);
        const QString title = values.value(QStringLiteral("title") + number);
        if (file.isEmpty() || title.isEmpty())
            continue;
        if (!AllowedEntry(file, aOrigin))
            continue;
        if (!IsValidURI(file))
            file = ResolveEntryPath(file, base);
        const int32_t length = IntegerOrZero(values.value(QStringLiteral("length") + number));
        static_cast<void>(aList.AddPlaylistItem(file, title, length < 1 ? 0 : length));
    }
    return aList.PlaylistCount() > 0;
}

bool TPlaylistReader::LoadXSPFPlaylist(TPlaylist& aList, const TXSPFPlaylist& aPlaylist,
                                       TPlaylistOrigin aOrigin) {
    aList.ClearPlaylist();
    bool added = false;
    for (int k = 0; k < aPlaylist.TrackCount(); ++k) {
        const TXSPFTrack& track = *aPlaylist.Track(k);
        QString album;
        if (!track.Album.isEmpty())
            album = track.Album + QStringLiteral(" (") +
                    QString::number(track.TrackNum > 0 ? track.TrackNum : k) + u')';
        const QString name = FirstNonEmpty({&track.Title, &track.Annotation, &album, &track.Creator,
                                            &aPlaylist.Title, &aPlaylist.Creator, &aPlaylist.Annotation});
        for (qsizetype i = 0; i < track.LocationCount(); ++i) {
            const QString location = track.GetLocation(i);
            if (location.isEmpty() || !AllowedEntry(location, aOrigin))
                continue;
            added = aList.AddPlaylistItem(location, name, MillisecondsToSeconds(track.Duration)) || added;
        }
    }
    return added;
}

bool TPlaylistReader::LoadSMILPlaylist(TPlaylist& aList, const TSMILFile& aFile, TPlaylistOrigin aOrigin) {
    aList.ClearPlaylist();
    const QString base = aFile.BasePath();
    bool added = false;
    for (int i = 0; i < aFile.SequenceCount(); ++i) {
        const TSMILItem& item = *aFile.Item(i);
        QString source = item.Source;
        if (source.isEmpty() || !AllowedEntry(source, aOrigin))
            continue;
        QString fileName;
        if (!IsValidURI(source)) {
            source = ResolveEntryPath(source, base);
            fileName = EntryFileName(source);
        }
        const QString name = FirstNonEmpty({&item.Title, &item.LongDesc, &item.Alt, &item.Abstract_,
                                            &fileName, &aFile.Title, &aFile.BodyTitle, &aFile.SmilTitle});
        added = aList.AddPlaylistItem(source, name, item.Duration()) || added;
    }
    return added;
}

bool TPlaylistReader::LoadPlaylistFromFile(TPlaylist& aList, const QString& aFileName,
                                           const QString& aContentType) {
    const TPlaylistKind kind =
        KindOfContentType(aContentType.isEmpty() ? ContentTypeOfFile(aFileName) : aContentType);
    switch (kind) {
    case TPlaylistKind::M3U:
    case TPlaylistKind::PLS: {
        QFile file(aFileName);
        if (file.size() > TPlaylistXmlDocument::MaxBytes || !file.open(QIODevice::ReadOnly))
            return false;
        const QStringList lines = SplitLines(DecodePlaylistText(file.readAll()));
        return kind == TPlaylistKind::M3U ? LoadM3UPlaylist(aList, lines, aFileName)
                                          : LoadPLSPlaylist(aList, lines, aFileName);
    }
    case TPlaylistKind::XSPF: {
        TXSPFPlaylist playlist;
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
                                           const QString& aContentType, TPlaylistOrigin aOrigin) {
    switch (KindOfContentType(aContentType)) {
    case TPlaylistKind::M3U:
        return LoadM3UPlaylist(aList, SplitLines(aText), QString(), aOrigin);
    case TPlaylistKind::PLS:
        return LoadPLSPlaylist(aList, SplitLines(aText), QString(), aOrigin);
    case TPlaylistKind::XSPF: {
        TXSPFPlaylist playlist;
        return playlist.LoadFromString(aText) && LoadXSPFPlaylist(aList, playlist, aOrigin);
    }
    case TPlaylistKind::WPL: {
        TSMILFile smil;
        return smil.LoadFromString(aText) && LoadSMILPlaylist(aList, smil, aOrigin);
    }
    case TPlaylistKind::None:
        break;
    }
    return false;
}
