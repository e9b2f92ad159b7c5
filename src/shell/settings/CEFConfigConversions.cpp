/*
 * Maps stored Chromium settings to list items and back, and converts bridge, dictionary and host
 * texts. The functions keep no settings between calls. For a host file, ReadTextLines yields
 * lines, AddHostsFileLines or AddPlainListLines pick the names, and AddSortedHost keeps the list
 * sorted and free of duplicates.
 */
#include "shell/settings/CEFConfigConversions.h"

#include <algorithm>

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "shell/settings/HTTPConfigConversions.h"

namespace CEFConfigConversions {

using HTTPConfigConversions::IndexOr0;

int32_t ProxyTypeItem(int32_t aValue) {
    // This way is not reversible for values above 100: 150 shows item 4, which ProxyTypeValue
    // turns into 100.
    if (IsTorProxy(aValue))
        return TorProxyItem;
    return IndexOr0(aValue, TorProxyItem);
}

int32_t ProxyTypeValue(int32_t aItem) {
    return aItem == TorProxyItem ? TorProxyType : IndexOr0(aItem, TorProxyItem);
}

bool IsTorProxy(int32_t aValue) {
    return aValue >= TorProxyType;
}

TTorSwitch TorSwitchFor(int32_t aOldType, int32_t aNewType) {
    // Tor-ness, not the number: 150 and 100 both go through the same running client.
    const bool wasTor = IsTorProxy(aOldType);
    const bool isTor = IsTorProxy(aNewType);
    // From 2 to 100 is Start, from 150 to 3 is Shutdown, from 0 to 3 is None.
    if (wasTor == isTor)
        return TTorSwitch::None;
    return isTor ? TTorSwitch::Start : TTorSwitch::Shutdown;
}

int32_t WebRTCQuickSetting(int32_t aPolicy, int32_t aMultipleRoutes, int32_t aNonProxiedUDP) {
    if (aPolicy == 0 && aMultipleRoutes == 0 && aNonProxiedUDP == 0)
        return WebRTCDefault;
    if (aPolicy == 3 && aMultipleRoutes == 2 && aNonProxiedUDP == 2)
        return WebRTCStopIPLeak;
    return WebRTCCustom;
}

int32_t FontSizeIndex(int32_t aSize) {
    // Size 7 is item 1 and size 20 is item 14; 6 or 21 shows the default.
    return aSize >= 7 && aSize <= 20 ? aSize - 6 : 0;
}

int32_t FontSizeValue(int32_t aIndex) {
    return aIndex >= 1 && aIndex <= 14 ? aIndex + 6 : 0;
}

QString BridgesText(const QString& aStored) {
    QString text = aStored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Drops one line end only, the one StoredBridges puts after the last line, so blank lines
    // typed before it survive.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

QString StoredBridges(const QString& aText) {
    // Splitting an empty text gives one empty line, which would be stored as a lone CR LF.
    if (aText.isEmpty())
        return QString();
    QString stored;
    for (const QString& line : aText.split(u'\n'))
        stored += line + QStringLiteral("\r\n");
    return stored;
}

QStringList SplitDictionaryList(const QString& aText) {
    QStringList result;
    QString current;
    bool quoted = false;
    // Empty entries are skipped, so a comma followed by a blank separates once: en, "de DE" gives
    // en and de DE.
    const auto flush = [&] {
        const QString entry = current.trimmed();
        if (!entry.isEmpty())
            result.append(entry);
        current.clear();
    };
    for (const QChar c : aText) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u',' || c == u' '))
            flush();
        else
            current.append(c);
    }
    // The last entry has no separator behind it.
    flush();
    return result;
}

QString HostEntry(const QString& aText) {
    return aText.trimmed().toLower();
}

bool AddSortedHost(QStringList& aSorted, const QString& aName) {
    const auto less = [](const QString& aLeft, const QString& aRight) {
        return aLeft.compare(aRight, Qt::CaseInsensitive) < 0;
    };
    // Needs aSorted in the order of this same comparison; the place found holds either the equal
    // name or the first greater one.
    const auto place = std::lower_bound(aSorted.begin(), aSorted.end(), aName, less);
    if (place != aSorted.end() && place->compare(aName, Qt::CaseInsensitive) == 0)
        return false;
    aSorted.insert(place, aName);
    return true;
}

void AddHostsFileLines(QStringList& aSorted, const QStringList& aLines) {
    static const QRegularExpression separators(QStringLiteral("[ \\t]+"));
    for (const QString& raw : aLines) {
        QString line = raw.toLower();
        const qsizetype comment = line.indexOf(u'#');
        if (comment >= 0)
            line.truncate(comment);
        const QStringList fields = line.split(separators, Qt::SkipEmptyParts);
        if (fields.size() < 2)
            continue;
        const QString& address = fields.front();
        if (address != u"127.0.0.1" && address != u"10.0.0.1" && address != u"0.0.0.0")
            continue;
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const QString& name = fields[i];
            if (name != u"localhost" && name != u"local")
                AddSortedHost(aSorted, name);
        }
    }
}

void AddPlainListLines(QStringList& aSorted, const QStringList& aLines) {
    for (const QString& line : aLines) {
        const QString name = HostEntry(line);
        if (!name.isEmpty())
            AddSortedHost(aSorted, name);
    }
}

bool ReadTextLines(const QString& aFileName, QStringList& aLines) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    // readAll returns what it got even when reading breaks off, so the error is asked for
    // separately; aLines is untouched on failure.
    if (file.error() != QFileDevice::NoError)
        return false;
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(data);
    QStringDecoder decoder(marked.value_or(QStringConverter::System));
    const QString text = decoder.decode(data);
    // CR LF comes first in the pattern, or the pair would count as two line ends.
    aLines = text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")));
    return true;
}

bool WritePlainList(const QString& aFileName, const QStringList& aNames) {
    // The target is replaced only by commit, so a failed write leaves the old file in place.
    QSaveFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QStringEncoder encoder(QStringConverter::System);
    QString text;
    for (const QString& name : aNames)
        text += name + QStringLiteral("\r\n");
    const QByteArray data = encoder.encode(text);
    return file.write(data) == data.size() && file.commit();
}

} // namespace CEFConfigConversions
