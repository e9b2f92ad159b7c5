#include "platform/cef/ChromiumPreferences.h"

#include <algorithm>

#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "platform/cef/CefDictionaryValue.h"
#include "platform/cef/CefListValue.h"
#include "platform/cef/CefValue.h"

namespace plat {
namespace {

QString BoolText(bool aValue) {
    return aValue ? QStringLiteral("True") : QStringLiteral("False");
}

QString ListText(const ICefListValue& aList);

// The lines as one comma text: a line with a blank, a comma or a quote is quoted, its quotes doubled.
QString CommaText(const QStringList& aLines) {
    QStringList items;
    for (const QString& line : aLines) {
        const bool quote = std::any_of(line.cbegin(), line.cend(), [](QChar aChar) {
            return aChar.unicode() <= ' ' || aChar == QLatin1Char(',') || aChar == QLatin1Char('"');
        });
        if (!quote) {
            items.append(line);
            continue;
        }
        QString quoted = line;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        items.append(QLatin1Char('"') + quoted + QLatin1Char('"'));
    }
    return items.join(QLatin1Char(','));
}

// The lines of a dictionary's entries, each name prefixed by aPrefix.
void DumpDictionary(const ICefDictionaryValue& aDictionary, const QString& aPrefix, QStringList& aLines);

QString ItemText(TCefValueType aType, const ICefValue& aValue) {
    switch (aType) {
    case TCefValueType::VTYPE_NULL:
        return QStringLiteral("-null-");
    case TCefValueType::VTYPE_BOOL:
        return BoolText(aValue->GetBool());
    case TCefValueType::VTYPE_INT:
        return QString::number(aValue->GetInt());
    case TCefValueType::VTYPE_DOUBLE:
        return QString::number(aValue->GetDouble(), 'g');
    case TCefValueType::VTYPE_STRING:
        return aValue->GetString();
    case TCefValueType::VTYPE_BINARY:
        return QStringLiteral("-binary-");
    case TCefValueType::VTYPE_DICTIONARY: {
        QStringList lines;
        DumpDictionary(aValue->GetDictionary(), QString(), lines);
        return CommaText(lines);
    }
    case TCefValueType::VTYPE_LIST:
        return CommaText({ListText(aValue->GetList())});
    case TCefValueType::VTYPE_INVALID:
        break;
    }
    return QStringLiteral("-invalid-");
}

QString ListText(const ICefListValue& aList) {
    QStringList items;
    for (size_t i = 0; i < aList->GetSize(); ++i)
        items.append(ItemText(aList->GetType(i), aList->GetValue(i)));
    return QStringLiteral("(%1){%2}").arg(aList->GetSize()).arg(items.join(QLatin1Char(',')));
}

void DumpDictionary(const ICefDictionaryValue& aDictionary, const QString& aPrefix, QStringList& aLines) {
    QStringList keys;
    static_cast<void>(aDictionary->GetKeys(&keys));
    for (const QString& key : keys) {
        const QString name = aPrefix.isEmpty() ? key : aPrefix + QLatin1Char('.') + key;
        const TCefValueType type = aDictionary->GetType(key);
        if (type == TCefValueType::VTYPE_DICTIONARY) {
            DumpDictionary(aDictionary->GetDictionary(key), name, aLines);
            continue;
        }
        const QString value = type == TCefValueType::VTYPE_LIST ? ListText(aDictionary->GetList(key))
                                                                : ItemText(type, aDictionary->GetValue(key));
        aLines.append(name.isEmpty() ? value : name + QStringLiteral(" : ") + value);
    }
}

ICefDictionaryValue Child(const ICefDictionaryValue& aParent, const QString& aKey) {
    if (!aParent->HasKey(aKey))
        aParent->SetDictionary(aKey, TCefDictionaryValue::New());
    return aParent->GetDictionary(aKey);
}

// Google's own host of a country or the world: google.<domain> or www.google.<domain>.
bool IsGoogleHost(const QString& aHost) {
    QStringView host(aHost);
    if (host.startsWith(u"www."))
        host = host.mid(4);
    if (!host.startsWith(u"google.") || host.size() <= 7)
        return false;
    // The rest is a public suffix such as com, de or co.uk: no further label of Google's.
    const QStringView suffix = host.mid(7);
    return suffix.count(u'.') <= 1 && !suffix.startsWith(u'.') && !suffix.endsWith(u'.');
}

bool IsYouTubeHost(const QString& aHost) {
    const QStringList labels = aHost.split(u'.');
    // youtube.<domain> and its sub-domains, youtube-nocookie and YouTube's interfaces at googleapis.
    for (qsizetype i = 0; i + 1 < labels.size(); ++i) {
        if (labels.at(i) == u"youtube" || labels.at(i) == u"youtube-nocookie")
            return labels.size() - i <= 3;
    }
    return aHost == u"youtubei.googleapis.com" || aHost == u"youtube.googleapis.com";
}

} // namespace

QUrl TSafeSearchRules::ForceGoogleSafeSearch(const QUrl& aUrl) {
    const QString scheme = aUrl.scheme();
    if (scheme != u"http" && scheme != u"https")
        return aUrl;
    if (!IsGoogleHost(aUrl.host().toLower()))
        return aUrl;
    const QString path = aUrl.path();
    static const QStringList SearchPaths = {QString(),
                                            QStringLiteral("/"),
                                            QStringLiteral("/search"),
                                            QStringLiteral("/webhp"),
                                            QStringLiteral("/custom"),
                                            QStringLiteral("/images")};
    if (!SearchPaths.contains(path))
        return aUrl;
    QStringList kept;
    for (const QString& item : aUrl.query(QUrl::FullyEncoded).split(u'&', Qt::SkipEmptyParts)) {
        const QString key = item.section(u'=', 0, 0);
        if (key != u"safe" && key != u"ssui")
            kept.append(item);
    }
    kept.append(QStringLiteral("safe=active"));
    kept.append(QStringLiteral("ssui=on"));
    QUrl forced = aUrl;
    forced.setQuery(kept.join(u'&'), QUrl::TolerantMode);
    return forced;
}

QByteArray TSafeSearchRules::YouTubeRestrictHeader(const QUrl& aUrl, int32_t aMode) {
    if (aMode != YouTubeRestrictModerate && aMode != YouTubeRestrictStrict)
        return {};
    if (!IsYouTubeHost(aUrl.host().toLower()))
        return {};
    return aMode == YouTubeRestrictStrict ? QByteArrayLiteral("Strict") : QByteArrayLiteral("Moderate");
}

bool TChromiumPreferences::HyperlinkAuditing() const {
    const std::lock_guard<std::mutex> lock(FLock);
    return FHyperlinkAuditing;
}

void TChromiumPreferences::SetHyperlinkAuditing(bool aValue) {
    Write(FHyperlinkAuditing, aValue);
}

bool TChromiumPreferences::SpellChecking() const {
    const std::lock_guard<std::mutex> lock(FLock);
    return FSpellChecking;
}

void TChromiumPreferences::SetSpellChecking(bool aValue) {
    Write(FSpellChecking, aValue);
}

QString TChromiumPreferences::SpellCheckerDicts() const {
    const std::lock_guard<std::mutex> lock(FLock);
    return FSpellCheckerDicts;
}

void TChromiumPreferences::SetSpellCheckerDicts(const QString& aValue) {
    Write(FSpellCheckerDicts, aValue);
}

QString TChromiumPreferences::AcceptLanguageList() const {
    const std::lock_guard<std::mutex> lock(FLock);
    return FAcceptLanguageList;
}

void TChromiumPreferences::SetAcceptLanguageList(const QString& aValue) {
    Write(FAcceptLanguageList, aValue);
}

TCefWebRTCHandlingPolicy TChromiumPreferences::WebRTCIPHandlingPolicy() const {
    const std::lock_guard<std::mutex> lock(FLock);
    return FWebRTCIPHandlingPolicy;
}

void TChromiumPreferences::SetWebRTCIPHandlingPolicy(TCefWebRTCHandlingPolicy aValue) {
    Write(FWebRTCIPHandlingPolicy, aValue);
}

bool TChromiumPreferences::SafeSearch() const {
    const std::lock_guard<std::mutex> lock(FLock);
    return FSafeSearch;
}

void TChromiumPreferences::SetSafeSearch(bool aValue) {
    Write(FSafeSearch, aValue);
}

int32_t TChromiumPreferences::YouTubeRestrict() const {
    const std::lock_guard<std::mutex> lock(FLock);
    return FYouTubeRestrict;
}

void TChromiumPreferences::SetYouTubeRestrict(int32_t aValue) {
    Write(FYouTubeRestrict, aValue);
}

bool TChromiumPreferences::PrintingEnabled() const {
    const std::lock_guard<std::mutex> lock(FLock);
    return FPrintingEnabled;
}

void TChromiumPreferences::SetPrintingEnabled(bool aValue) {
    Write(FPrintingEnabled, aValue);
}

bool TChromiumPreferences::UpdatePending() const {
    const std::lock_guard<std::mutex> lock(FLock);
    return FUpdatePending;
}

void TChromiumPreferences::Apply(QWebEngineProfile& aProfile) {
    const std::lock_guard<std::mutex> lock(FLock);
    FUpdatePending = false;
    aProfile.settings()->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, FHyperlinkAuditing);
    aProfile.setSpellCheckEnabled(FSpellChecking);
    const QStringList dictionaries = SplitCommaText(FSpellCheckerDicts);
    if (!dictionaries.isEmpty())
        aProfile.setSpellCheckLanguages(dictionaries);
    if (!FAcceptLanguageList.isEmpty())
        aProfile.setHttpAcceptLanguage(FAcceptLanguageList);
    if (FWebRTCIPHandlingPolicy != TCefWebRTCHandlingPolicy::hpDefault)
        aProfile.settings()->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly,
                                          FWebRTCIPHandlingPolicy !=
                                              TCefWebRTCHandlingPolicy::hpDefaultPublicAndPrivateInterfaces);
}

ICefDictionaryValue TChromiumPreferences::Read(const QWebEngineProfile& aProfile) {
    const ICefDictionaryValue root = TCefDictionaryValue::New();
    const QWebEngineSettings* settings = aProfile.settings();
    root->SetBool(QStringLiteral("enable_a_ping"),
                  settings->testAttribute(QWebEngineSettings::HyperlinkAuditingEnabled));
    Child(root, QStringLiteral("browser"))
        ->SetBool(QStringLiteral("enable_spellchecking"), aProfile.isSpellCheckEnabled());
    const ICefListValue dictionaries = TCefListValue::New();
    const QStringList languages = aProfile.spellCheckLanguages();
    dictionaries->SetSize(static_cast<size_t>(languages.size()));
    for (qsizetype i = 0; i < languages.size(); ++i)
        dictionaries->SetString(static_cast<size_t>(i), languages.at(i));
    Child(root, QStringLiteral("spellcheck"))->SetList(QStringLiteral("dictionaries"), dictionaries);
    Child(root, QStringLiteral("intl"))
        ->SetString(QStringLiteral("accept_languages"), aProfile.httpAcceptLanguage());
    Child(root, QStringLiteral("webrtc"))
        ->SetString(QStringLiteral("ip_handling_policy"),
                    settings->testAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly)
                        ? QStringLiteral("default_public_interface_only")
                        : QStringLiteral("default"));
    return root;
}

QStringList TChromiumPreferences::Dump(const ICefDictionaryValue& aRoot) {
    QStringList lines;
    if (aRoot != nullptr)
        DumpDictionary(aRoot, QString(), lines);
    return lines;
}

QStringList TChromiumPreferences::SplitCommaText(const QString& aText) {
    QStringList items;
    QString item;
    bool quoted = false;
    const auto flush = [&] {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty())
            items.append(trimmed);
        item.clear();
    };
    for (const QChar c : aText) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            flush();
        else
            item.append(c);
    }
    flush();
    return items;
}

} // namespace plat
