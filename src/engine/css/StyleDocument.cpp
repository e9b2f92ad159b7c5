#include "engine/css/StyleDocument.h"

#include "engine/css/ValueParsers.h"

TStyleDocument::TStyleDocument(TCSSOwnerDocument aOwner, const QString& aBaseURI)
    : FOwner(std::move(aOwner)) {
    FBaseURI.SetURI(aBaseURI);
}

bool TStyleDocument::TakeSheet() {
    if (FSheets >= MaxSheets)
        return false;
    ++FSheets;
    return true;
}

bool TStyleDocument::TakeRule() {
    if (FRules >= MaxRules)
        return false;
    ++FRules;
    return true;
}

TRuleMedia TStyleDocument::ReadMedia(const QString& aList, const TRuleMedia& aOuter) {
    constexpr auto initial = static_cast<int32_t>(MediaCode::Initial);
    const QString list = aList.trimmed();
    TRuleMedia media {static_cast<int32_t>(StrToMediaTypes(list)), aOuter.Condition};
    if (TMediaQueryList::IsQueryText(list)) {
        // The queries decide the type themselves.
        media.Types = static_cast<int32_t>(MediaCode::All);
        if (static_cast<int32_t>(FConditions.size()) < MaxMediaConditions) {
            auto condition = std::make_shared<TMediaCondition>(list, aOuter.Condition);
            condition->Evaluate(Environment());
            FConditions.push_back(condition);
            media.Condition = std::move(condition);
        } else {
            media.Condition = std::make_shared<TMediaCondition>(QStringLiteral("not all"), nullptr);
        }
    }
    if (aOuter.Types != initial)
        media.Types = media.Types == initial ? aOuter.Types : (media.Types & aOuter.Types);
    return media;
}

bool TStyleDocument::SetMediaViewport(float aWidth, float aHeight, float aPixelRatio) {
    FMedia.Width = aWidth;
    FMedia.Height = aHeight;
    FMedia.PixelRatio = aPixelRatio;
    return EvaluateMedia();
}

bool TStyleDocument::EvaluateMedia() {
    bool changed = false;
    const TMediaEnvironment environment = Environment();
    for (const auto& condition : FConditions)
        changed = condition->Evaluate(environment) || changed;
    return changed;
}

TMediaEnvironment TStyleDocument::Environment() const {
    TMediaEnvironment environment = FMedia;
    environment.Type = static_cast<uint32_t>(MediaType);
    return environment;
}
