#pragma once

#include <cstdint>

#include <QString>

// Where a followed link opens, by its target name (compared case-sensitively): the page itself, a
// frame's engine thread (the document the link is in, or its parent), or a new tab.
enum class TLinkRoute : uint8_t {
    Page,         // the top-level document is replaced, as a new history entry
    EngineSelf,   // the engine thread loads it into the document the link is in
    EngineParent, // the engine thread loads it into that document's parent
    NewTab,       // a new tab in front
};

struct TLinkRouteInput {
    QString Target;
    // The link is in the top-level document of the page.
    bool InTopDocument = true;
    // The page has a frame of that name.
    bool FrameNamed = false;
};

[[nodiscard]] TLinkRoute RouteLink(const TLinkRouteInput& aInput);

// The address checks of followed links. Needs the global scheme table.
class TLinkAddressRules {
public:
    // A new tab opens only complete addresses of cid, data, file, ftp, http and https.
    [[nodiscard]] static bool MayOpenInNewTab(const QString& aURI);
    // A remote page never reaches the local files: a file address is followed only from a page
    // that is itself a local file (or from no page, as a typed address).
    [[nodiscard]] static bool MayFollow(const QString& aFromURI, const QString& aToURI);
    // A scheme the engine loads itself; anything else belongs to an outside program.
    [[nodiscard]] static bool IsEngineScheme(const QString& aURI);
};
