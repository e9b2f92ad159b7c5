/*
 * Joins a media query list with the conditions around it and remembers the joint result.
 */
#include "engine/css/MediaCondition.h"

#include <utility>

TMediaCondition::TMediaCondition(const QString& aText, std::shared_ptr<const TMediaCondition> aOuter)
    : FList(aText), FOuter(std::move(aOuter)) {}

bool TMediaCondition::Evaluate(const TMediaEnvironment& aEnvironment) {
    const bool holds = (FOuter == nullptr || FOuter->Holds()) && FList.Matches(aEnvironment);
    // Stores the new result and compares it with the old one. FHolds starts false, so a first
    // result of true counts as a change.
    return std::exchange(FHolds, holds) != holds;
}

QString TMediaCondition::Text() const {
    return FOuter != nullptr ? FOuter->Text() + QStringLiteral(" / ") + FList.Text() : FList.Text();
}
