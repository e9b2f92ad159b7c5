// The hub's copy of its Chromium settings to a Chromium browser: the settings as they stand, the
// name of their character set, the update flag, and nothing without a browser.

#include <optional>

#include <gtest/gtest.h>

#include "broker/settings/HubSettings.h"
#include "core/tables/CharSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

namespace {

using namespace Qt::StringLiterals;

// Stands in for a browser and keeps what the latest call handed over. Calls tells whether it was
// called at all, which has to be known before Config is dereferenced.
class TRecordingTarget final : public TChromiumConfigTarget {
public:
    void TakeBrowserConfig(const TCEFBrowserCfg& aConfig, const QString& aDefaultEncoding,
                           bool aUpdate) override {
        Config = aConfig;
        Encoding = aDefaultEncoding;
        Update = aUpdate;
        ++Calls;
    }

    std::optional<TCEFBrowserCfg> Config;
    QString Encoding;
    bool Update = false;
    int Calls = 0;
};

TEST(ChromiumConfigCopy, TheTargetGetsTheSettingsAndTheNameOfTheirCharacterSet) {
    // Created before CharSetList() is used, and it stays in scope for the whole test because the
    // settings look up the name later.
    const TScopedLookupLists tables;
    const int32_t utf8 = CharSetList()->GetCharSetByName(u"utf-8");
    // Zero is the value for no character set further down, so an index of 0 here would make the
    // encoding check meaningless.
    ASSERT_GT(utf8, 0);
    THubSettings settings;
    ASSERT_TRUE(settings.SetValue(u"CEFProxyType", 3));
    ASSERT_TRUE(settings.SetValue(u"CEFDoNotTrack", false));
    ASSERT_TRUE(settings.SetValue(u"CEFdefault_encoding", utf8));

    TRecordingTarget target;
    settings.CopyCEFWebBrowserConfig(target, true);
    ASSERT_EQ(target.Calls, 1);
    EXPECT_EQ(target.Config->ProxyType, 3);
    EXPECT_FALSE(target.Config->DoNotTrack);
    // Lower-cased because only the name matters here, not the letter case the table uses.
    EXPECT_EQ(target.Encoding.toLower(), u"utf-8"_s);
    EXPECT_TRUE(target.Update);

    // The target still holds "utf-8" and a true flag from the first copy, so the empty name and
    // the false flag below can only come from the second call.
    ASSERT_TRUE(settings.SetValue(u"CEFdefault_encoding", 0));
    settings.CopyCEFWebBrowserConfig(target, false);
    EXPECT_TRUE(target.Encoding.isEmpty()) << "no character set chosen";
    EXPECT_FALSE(target.Update);
}

} // namespace
