/*
 * Passes each result of a text search to the owner with its match count and active match, with no
 * selection rectangle and always as final.
 */
#include "platform/cef/CustomFindHandler.h"

#include <QWebEngineFindTextResult>

namespace plat {

void TCustomFindHandler::FindResult(int32_t aIdentifier, const QWebEngineFindTextResult& aResult) {
    const ICefBrowser browser = Browser();
    Forward("TCustomFindHandler.OnFindResult", [&](IChromiumEvents& aEvents) {
        aEvents.Internal_OnFindResult(browser, aIdentifier, aResult.numberOfMatches(), nullptr,
                                      aResult.activeMatch(), true);
    });
}

} // namespace plat
