#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "engine/css/MediaQueryList.h"

// A media query list as it applies to the rules under it: inside the lists of the blocks, imports
// and sheets around it. Its result is kept between evaluations, since rule selection asks it for
// every rule and element while it changes only with the viewport or the medium.
class TMediaCondition {
public:
    TMediaCondition(const QString& aText, std::shared_ptr<const TMediaCondition> aOuter);

    // Evaluates the list against aEnvironment (the outer conditions were evaluated before); true
    // when the result changed.
    bool Evaluate(const TMediaEnvironment& aEnvironment);
    [[nodiscard]] bool Holds() const { return FHolds; }
    // The lists from the outermost in, " / " between them.
    [[nodiscard]] QString Text() const;

private:
    TMediaQueryList FList;
    std::shared_ptr<const TMediaCondition> FOuter;
    bool FHolds = false;
};

// The media a rule or sheet holds for: media-type bits (4096 for any) and the queries with
// features around it (none when there are none).
struct TRuleMedia {
    int32_t Types = 0;
    std::shared_ptr<const TMediaCondition> Condition;
};
