#pragma once

#include <array>
#include <cstdint>

#include <QString>

// The web search services the search edit offers, by the index the hub stores as its selected
// search engine, and the address of a query for each. Every service is reached over HTTPS; the
// host of each row is a setting of the caller. The first row, the program's own search service,
// has no host until one is given, and gives no address until then.
class TSearchEngineTable {
public:
    static constexpr int32_t EngineCount = 9;

    TSearchEngineTable();

    // Empty outside 0 .. EngineCount - 1.
    [[nodiscard]] QString Host(int32_t aEngine) const;
    // Ignored outside 0 .. EngineCount - 1.
    void SetHost(int32_t aEngine, const QString& aHost);

    // The query, trimmed of spaces and control characters at both ends, as the row's query
    // parameter encoded in UTF-8. Empty for an index outside the table or a row without a host.
    [[nodiscard]] QString SearchQueryURL(int32_t aEngine, const QString& aQuery) const;

private:
    std::array<QString, EngineCount> FHosts;
};
