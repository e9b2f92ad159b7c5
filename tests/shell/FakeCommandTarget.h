/*
 * Answers each question about the tab in front from public fields that a test sets beforehand, and
 * notes the commands sent to it for the test to compare afterwards.
 */
#pragma once

// The tab in front as a test sets it: its kind, and the commands that reached it.

#include <cstdint>
#include <utility>
#include <vector>

#include "shell/BrowserCommandTarget.h"

class TFakeCommandTarget final : public TBrowserCommandTarget {
public:
    enum class TPage { None, Chromium, OwnEngine, Mail, MediaWindowed, MediaFullScreen };

    // Both engines count as browsers, but the questions about CEF, developer tools and zoom say
    // yes to Chromium alone.
    [[nodiscard]] bool SelectedPageIsBrowser() const override {
        return Page == TPage::Chromium || Page == TPage::OwnEngine;
    }
    [[nodiscard]] bool SelectedPageIsCEFBrowser() const override { return Page == TPage::Chromium; }
    [[nodiscard]] bool SelectedPageCanShowDevTools() const override { return Page == TPage::Chromium; }
    [[nodiscard]] bool SelectedPageCanZoom() const override { return Page == TPage::Chromium; }
    // A windowed player does not count here; it answers no to all the page questions.
    [[nodiscard]] bool SelectedPageIsMediaPlayer() const override { return Page == TPage::MediaFullScreen; }
    [[nodiscard]] bool CanRunCommand(TBrowserCommand /*aCommand*/) const override {
        return PanelTakesCommands;
    }
    [[nodiscard]] bool RunCommand(TBrowserCommand aCommand, int32_t aParam) override {
        // Noted before the answer is given, so a command is listed even when Reached is false.
        Commands.emplace_back(aCommand, aParam);
        return Reached;
    }

    TPage Page = TPage::None;
    // What CanRunCommand and RunCommand answer.
    bool PanelTakesCommands = true;
    bool Reached = true;
    std::vector<std::pair<TBrowserCommand, int32_t>> Commands;
};
