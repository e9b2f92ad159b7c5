#pragma once

#include <QString>

#include "core/BrowserConfigRecords.h"

// A Chromium browser as the hub's configuration copy reaches it: the Chromium layer stands above
// the hub, so the hub hands its settings over and the browser's side turns them into its options.
class TChromiumConfigTarget {
public:
    TChromiumConfigTarget(const TChromiumConfigTarget&) = delete;
    TChromiumConfigTarget& operator=(const TChromiumConfigTarget&) = delete;

    // aDefaultEncoding is the name of the settings' character set, empty for none; with aUpdate
    // the browser applies the options to its live page and profile at once.
    virtual void TakeBrowserConfig(const TCEFBrowserCfg& aConfig, const QString& aDefaultEncoding,
                                   bool aUpdate) = 0;

protected:
    TChromiumConfigTarget() = default;
    // The hub only borrows a target.
    virtual ~TChromiumConfigTarget() = default;
};
