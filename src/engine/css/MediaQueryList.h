#pragma once

#include <cstdint>
#include <vector>

#include <QString>

// What media queries are asked against: the document's medium (a media-type bit) and its
// viewport in CSS pixels, scroll bars included, with the device pixels per CSS pixel.
struct TMediaEnvironment {
    uint32_t Type = 0;
    float Width = 0;
    float Height = 0;
    float PixelRatio = 1;
};

// A comma-separated list of media queries with features, as "@media", "@import" and the media
// attribute give them: "screen and (max-width: 800px), print". Each query is an optional "only"
// or "not", a media type or none, and expressions joined by "and"; a query that cannot be read, or
// asks for a feature the engine does not know, holds nowhere, whether negated or not, and leaves
// the others of the list as they are.
class TMediaQueryList {
public:
    explicit TMediaQueryList(const QString& aText);

    // A list that needs the reader of queries: parentheses, "and", "only" or "not" in it. A plain
    // list of media names is read as bits of media types instead.
    [[nodiscard]] static bool IsQueryText(const QString& aText);

    [[nodiscard]] bool Matches(const TMediaEnvironment& aEnvironment) const;
    [[nodiscard]] const QString& Text() const { return FText; }

private:
    struct TExpression {
        QString Feature;  // without its "min-" or "max-"
        int8_t Bound = 0; // -1 for "min-", 1 for "max-", 0 for an exact value
        bool HasValue = false;
        double Value = 0; // a length in CSS pixels, a ratio, a resolution in dppx or a number
        QString Keyword;  // "portrait" or "landscape"
    };
    struct TQuery {
        bool Valid = true;
        bool Negated = false;
        uint32_t Types = 0;
        std::vector<TExpression> Expressions;
    };

    [[nodiscard]] static TQuery ReadQuery(const QString& aText);
    [[nodiscard]] static bool ReadExpression(const QString& aText, TExpression& aExpression);
    [[nodiscard]] static bool Holds(const TExpression& aExpression, const TMediaEnvironment& aEnvironment);

    QString FText;
    std::vector<TQuery> FQueries;
};
