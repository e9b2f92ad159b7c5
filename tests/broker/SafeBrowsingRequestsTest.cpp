// The safe-browsing requests' processing: which answers are read, and the verdict they give.
#include "broker/safebrowsing/SafeBrowsingResourceElement.h"

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

// A 204 means not listed, whatever the content type. A 200 means listed only with a text type, and
// other combinations here are errors. Nothing is fetched: the code, type and body are set by hand
// before ProcessElement runs.
TEST(SecondLookUpRequest, TheStatusCodeGivesTheVerdict) {
    const TScopedLookupLists tables(TScopedLookupLists::TTables::NamesAndMimeTypes);
    struct TCase {
        const char* Why;
        int32_t Code;
        QString ContentType;
        QByteArray Body;
        uint8_t Status;
        bool Threat;
    };
    const TCase cases[] = {
        {"204 without a body: not listed", 204, u"text/plain"_s, {}, TResourceElement::OK, false},
        {"204 of any type: not listed", 204, u"application/json"_s, {}, TResourceElement::OK, false},
        {"200 with a plain text: listed", 200, u"text/plain"_s, "listed", TResourceElement::OK, true},
        {"200 with HTML: listed", 200, u"text/html"_s, "<p>listed</p>", TResourceElement::OK, true},
        {"200 with JSON: not an answer of this service", 200, u"application/json"_s, "{}",
         TResourceElement::PROCESSING_ERROR, false},
        {"another status", 302, u"text/plain"_s, "moved", TResourceElement::PROCESSING_ERROR, false},
    };
    for (const TCase& c : cases) {
        TYandexSBResourceElement element(1);
        element.ServerInfo.ResponseCode = c.Code;
        element.SetContentType(c.ContentType);
        // The rows without a body skip loading, so the element is processed with no contents at
        // all.
        if (!c.Body.isEmpty())
            ASSERT_TRUE(element.LoadFromStream(c.Body));
        element.ProcessElement();
        EXPECT_EQ(element.Status(), c.Status) << c.Why;
        // ThreatFound is false both for "not listed" and for an error, so a caller must look at
        // Status to tell a clear answer from none.
        EXPECT_EQ(element.ThreatFound(), c.Threat) << c.Why;
    }
}

// The element checks the content type first and only then passes the body to the reader, whose
// verdict decides both the status and the threat flag.
TEST(JSONRequest, OnlyAJSONAnswerTheReaderAcceptsCompletesTheRequest) {
    const TScopedLookupLists tables(TScopedLookupLists::TTables::NamesAndMimeTypes);
    // ReaderAccepts is what the reader would say, ReaderCalled whether it is asked. In the HTML
    // row it would accept, so the error there can come only from the type check.
    struct TCase {
        const char* Why;
        QString ContentType;
        bool ReaderAccepts;
        bool ReaderCalled;
        uint8_t Status;
    };
    const TCase cases[] = {
        {"a JSON answer the reader accepts", u"application/json"_s, true, true, TResourceElement::OK},
        {"an answer without a type", u""_s, true, true, TResourceElement::OK},
        {"a JSON answer the reader refuses", u"application/json"_s, false, true,
         TResourceElement::PROCESSING_ERROR},
        {"an HTML answer is not read", u"text/html"_s, true, false, TResourceElement::PROCESSING_ERROR},
    };
    for (const TCase& c : cases) {
        bool called = false;
        // The reader captures local variables by reference, so it may run only within this pass of
        // the loop.
        TJSONResourceElement element(1, TJSONResourceElement::TJSONType::ThreatMatches, "{\"a\":1}",
                                     [&](const QByteArray& aAnswer) {
                                         called = true;
                                         EXPECT_EQ(aAnswer, "{\"matches\":[]}");
                                         // Both members follow the same flag, which is why the
                                         // last check can expect a threat exactly where the status
                                         // is OK.
                                         return TJSONResourceElement::TVerdict {
                                             .Read = c.ReaderAccepts, .ThreatFound = c.ReaderAccepts};
                                     });
        // The body given to the constructor makes this a POST; both are checked before the answer
        // is loaded.
        EXPECT_EQ(element.HTTPMethod(), TResourceElement::MethodPOST);
        EXPECT_EQ(element.POSTData(), "{\"a\":1}");
        element.SetContentType(c.ContentType);
        ASSERT_TRUE(element.LoadFromStream(QByteArray("{\"matches\":[]}")));
        element.ProcessElement();
        EXPECT_EQ(called, c.ReaderCalled) << c.Why;
        EXPECT_EQ(element.Status(), c.Status) << c.Why;
        EXPECT_EQ(element.ThreatFound(), c.Status == TResourceElement::OK) << c.Why;
    }
}

} // namespace
