/*
 * Compares the referrer computed for pairs of page and target addresses with the expected text.
 * The same origin gets the full address without user data and fragment, another origin gets the
 * origin alone, and a step from https to http, or a file or data page, sends nothing.
 */
#include "broker/road/RefererPolicy.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/URI.h"
#include "support/ScopedLookupLists.h"

namespace {

struct TRefererCase {
    const char* Page;
    const char* Target;
    const char* Sent;
};

TEST(RefererPolicy, StrictOriginWhenCrossOrigin) {
    const TScopedLookupLists tables;
    // Port 443 on https equals no port, so that page counts as the same origin, while 8443 makes
    // another one. Host case is ignored: A.TEST matches a.test and is sent in lower case.
    const std::vector<TRefererCase> cases {
        {"https://a.test/dir/page.html?q=1#top", "https://a.test/img.png",
         "https://a.test/dir/page.html?q=1"},
        {"https://user:pw@a.test/p", "https://a.test/i.png", "https://a.test/p"},
        {"https://a.test/dir/page.html", "https://b.test/img.png", "https://a.test/"},
        {"https://a.test:8443/page", "https://a.test/img.png", "https://a.test:8443/"},
        {"https://a.test:443/page", "https://a.test/img.png", "https://a.test/page"},
        {"http://a.test/page", "http://a.test:8080/img.png", "http://a.test/"},
        {"https://a.test/page", "http://a.test/img.png", ""},
        {"https://a.test/page", "http://b.test/img.png", ""},
        {"http://a.test/page", "https://a.test/img.png", "http://a.test/"},
        {"http://A.TEST/page", "http://a.test/img.png", "http://a.test/page"},
        {"file:///home/u/page.html", "http://b.test/img.png", ""},
        {"data:text/html,x", "http://b.test/img.png", ""},
    };
    for (const TRefererCase& c : cases) {
        TURI page;
        page.SetURI(QString::fromLatin1(c.Page));
        TURI target;
        target.SetURI(QString::fromLatin1(c.Target));
        EXPECT_EQ(StrictOriginWhenCrossOriginReferer(page, target), QString::fromLatin1(c.Sent))
            << c.Page << " -> " << c.Target;
    }
}

} // namespace
