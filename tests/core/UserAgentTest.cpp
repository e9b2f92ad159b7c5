#include "core/UserAgent.h"

#include <QString>

#include <gtest/gtest.h>

#include "core/CEFAppConfig.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

TEST(UserAgent, ProductTexts) {
    EXPECT_EQ(GetProductToken(), u"Corvalune/1.8.4"_s);
    EXPECT_EQ(GetProductNameAndVersion(), u"Corvalune 1.8.4"_s);
}

TEST(UserAgent, EachEngineAnnouncesItselfWithItsOwnAgent) {
    ASSERT_EQ(GlobalCEFApp(), nullptr);
    const QString own = u"Mozilla/5.0 (X11; Linux x86_64; rv:1.8) Corvalune/1.8.4"_s;
    const QString chromium = u"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) "
                             u"Chrome/79.0.3945.88 Safari/537.36 Corvalune/1.8.4"_s;
    struct Case {
        const char* Name;
        int32_t Kind;
        QString Expected;
    };
    const Case cases[] = {
        {"OwnEngine", 0, own},
        // Linux has no system-wide agent to add the token to.
        {"IEEngine", 1, own},
        {"Chromium", 2, chromium},
        {"KindThreeIsOwn", 3, own},
        {"NegativeKindIsOwn", -1, own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(GetUserAgentString(c.Kind), c.Expected);
    }
    EXPECT_FALSE(BuildChromeUserAgent().contains(u"WOW64"));
}

TEST(UserAgent, TheTokenGoesIntoTheLastParenthesisOfASystemAgent) {
    struct Case {
        const char* Name;
        QString System;
        QString Expected;
    };
    const Case cases[] = {
        {"InsideLastParenthesis", u"Mozilla/5.0 (Windows NT 10.0; WOW64; Trident/7.0; rv:11.0) like Gecko"_s,
         u"Mozilla/5.0 (Windows NT 10.0; WOW64; Trident/7.0; rv:11.0; Corvalune/1.8.4) like Gecko"_s},
        {"TwoParentheses", u"A (x) B (y) C"_s, u"A (x) B (y; Corvalune/1.8.4) C"_s},
        {"NoParenthesisAppends", u"Agent/1.0"_s, u"Agent/1.0 Corvalune/1.8.4"_s},
        {"AlreadyNamedStaysAsItIs", u"Mozilla/5.0 (X11; Corvalune/0.9)"_s,
         u"Mozilla/5.0 (X11; Corvalune/0.9)"_s},
        {"NameComparedWithCase", u"x (corvalune)"_s, u"x (corvalune; Corvalune/1.8.4)"_s},
        {"EmptyGivesOwnAgent", QString(), BuildOwnUserAgent()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(GetSystemUserAgentWithToken(c.System), c.Expected);
    }
}

// Creates the process's Chromium options for one test and frees them after it.
class WithGlobalCEFApp {
public:
    WithGlobalCEFApp() { CreateGlobalCEFApp({}); }
    ~WithGlobalCEFApp() { DestroyGlobalCEFApp(); }
    WithGlobalCEFApp(const WithGlobalCEFApp&) = delete;
    WithGlobalCEFApp& operator=(const WithGlobalCEFApp&) = delete;
};

TEST(UserAgent, TheLoadedRuntimesVersionReplacesTheBuiltInOne) {
    EXPECT_EQ(GetChromeVersionStr(), u"79.0.3945.88"_s);
    const WithGlobalCEFApp app;
    ASSERT_NE(GlobalCEFApp(), nullptr);
    struct Case {
        const char* Name;
        QString Loaded;
        QString Expected;
    };
    const Case cases[] = {
        {"NotLoadedYet", QString(), u"79.0.3945.88"_s},
        {"MajorZero", u"0.0.0.0"_s, u"79.0.3945.88"_s},
        {"NotANumber", u"x.1"_s, u"79.0.3945.88"_s},
        {"Loaded", u"118.0.5993.220"_s, u"118.0.5993.220"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GlobalCEFApp()->ChromeVersion = c.Loaded;
        EXPECT_EQ(GetChromeVersionStr(), c.Expected);
        EXPECT_TRUE(
            GetUserAgentString(2).contains(u"Chrome/"_s + c.Expected + u" Safari/537.36 Corvalune/1.8.4"_s));
    }
}

} // namespace
