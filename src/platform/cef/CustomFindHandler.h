#pragma once

#include "platform/cef/CefPageHandler.h"

class QWebEngineFindTextResult;

namespace plat {

// Turns the result of a search in the page into OnFindResult. Qt gives the count and the active
// match only, once per search: the result is always the final one and has no selection rectangle.
class TCustomFindHandler final : public TCefPageHandler {
public:
    using TCefPageHandler::TCefPageHandler;

    void FindResult(int32_t aIdentifier, const QWebEngineFindTextResult& aResult);
};

} // namespace plat
