/*
 * Turns an engine index and the typed words into a search address. Rows holds the fixed path and
 * parameter name, FHosts the replaceable host, and both are read with the same index. The
 * constructor copies the default hosts, and from then on the host comes from FHosts alone.
 */
#include "ui/SearchEngineTable.h"

#include "core/URI.h"
#include "platform/base/CodePage.h"

namespace {

struct TEngineRow {
    const char16_t* DefaultHost;
    const char16_t* Path; // with any fixed query
    const char16_t* QueryKey;
};

// A row's position is the engine's index, so moving a row changes what a stored index selects.
// EngineCount must match the number of rows: too few rows would leave null pointers at the end of
// the array.
constexpr std::array<TEngineRow, TSearchEngineTable::EngineCount> Rows {{
    {u"", u"/search", u"q"},
    {u"www.google.com", u"/search", u"q"},
    {u"www.bing.com", u"/search", u"q"},
    {u"yandex.com", u"/search", u"text"},
    {u"www.baidu.com", u"/s?ie=utf-8", u"wd"},
    {u"search.yahoo.com", u"/search", u"p"},
    {u"duckduckgo.com", u"/", u"q"},
    {u"www.startpage.com", u"/do/search", u"query"},
    {u"www.qwant.com", u"/", u"q"},
}};

bool InTable(int32_t aEngine) {
    return aEngine >= 0 && aEngine < TSearchEngineTable::EngineCount;
}

// Cuts everything up to and including U+0020 at both ends, so tabs and line breaks go too, while
// blanks between words stay. For three spaces first climbs to 3 and meets last, which gives an
// empty text.
QString TrimmedQuery(const QString& aQuery) {
    qsizetype first = 0;
    qsizetype last = aQuery.size();
    while (first < last && aQuery.at(first).unicode() <= u' ')
        ++first;
    while (last > first && aQuery.at(last - 1).unicode() <= u' ')
        --last;
    return aQuery.mid(first, last - first);
}

} // namespace

TSearchEngineTable::TSearchEngineTable() {
    for (size_t i = 0; i < Rows.size(); ++i)
        FHosts[i] = QString::fromUtf16(Rows[i].DefaultHost);
}

QString TSearchEngineTable::Host(int32_t aEngine) const {
    return InTable(aEngine) ? FHosts[size_t(aEngine)] : QString();
}

void TSearchEngineTable::SetHost(int32_t aEngine, const QString& aHost) {
    if (InTable(aEngine))
        FHosts[size_t(aEngine)] = aHost;
}

QString TSearchEngineTable::SearchQueryURL(int32_t aEngine, const QString& aQuery) const {
    if (!InTable(aEngine) || FHosts[size_t(aEngine)].isEmpty())
        return {};
    const TEngineRow& row = Rows[size_t(aEngine)];
    TURI uri;
    uri.SetURI(QStringLiteral("https://") + FHosts[size_t(aEngine)] + QString::fromUtf16(row.Path));
    uri.AddQuery(QString::fromUtf16(row.QueryKey), TrimmedQuery(aQuery), int32_t(plat::CP_UTF8));
    return uri.URI();
}
