#pragma once

#include <cstdint>
#include <functional>

#include <QString>

namespace plat {
class TCefContextMenuParams;
class TChromium;
} // namespace plat

// What the page's own context-menu items do, for the Chromium tab and its pop-up windows alike:
// each command reaches its owner through a hook, so the two differ only in where a link opens,
// how a mail is written and whether the speed dial is there. GUI thread.
class TCEFMenuCommands {
public:
    struct THooks {
        // Opens aURI by the engine's disposition; aPrivate asks for a private tab.
        std::function<void(const QString& aURI, int32_t aDisposition, bool aPrivate)> Open;
        // Fetches aAddress into a file, proposing aName.
        std::function<void(const QString& aAddress, const QString& aName)> Save;
        std::function<void()> ShowDevTools;
        // One of the menu's three zoom commands.
        std::function<void(int32_t aCommand)> Zoom;
        std::function<void()> SwitchFullScreen;
        std::function<void()> SaveAsImage;
        std::function<void()> SearchInPage;
        // Writes a mail to aURI ("mailto:").
        std::function<void(const QString& aURI)> SendEmail;
        // Empty where the menu has no speed dial.
        std::function<void(int32_t aPosition)> AddToSpeedDial;
        // The selected search engine's address for aQuery; empty without one.
        std::function<QString(const QString& aQuery)> SearchQueryURL;
        std::function<QString(int32_t aIndex)> Text;
        // The menu's title text is a saved address's second choice of name.
        bool TitleNamesSaves {true};
    };

    // Carries out aCommand on what the menu was opened over; aBrowser (may be null) mutes the page
    // and fetches a picture for the clipboard. False for a command that is not the owner's.
    [[nodiscard]] static bool Run(const plat::TCefContextMenuParams& aParams, int32_t aCommand,
                                  plat::TChromium* aBrowser, const THooks& aHooks);
};
