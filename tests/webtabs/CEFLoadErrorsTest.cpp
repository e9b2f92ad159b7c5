#include "webtabs/CEFLoadErrors.h"

#include <gtest/gtest.h>

namespace {

using plat::TCefTerminationStatus;

// Each text is its number, so a message shows which texts it was made of.
TCEFLoadErrors NumberedTexts() {
    return TCEFLoadErrors([](int32_t aNumber) { return QStringLiteral("<%1>").arg(aNumber); });
}

struct TCodeCase {
    int32_t Code;
    int32_t Text;
};

TEST(CEFLoadErrorsTest, EachCodeHasItsOwnTextOrItsRangesText) {
    const TCodeCase cases[] = {
        {-2, 1502},
        {-11, 1511},
        {-102, 1514},
        {-105, 1517},
        {-114, 1526},
        {-200, 1527},
        {-206, 1533},
        {-208, 1535},
        {-213, 1539},
        {-300, 1540},
        {-312, 1545},
        {-320, 1546},
        {-325, 1551},
        {-400, 1552},
        {-501, 1553},
        // Codes without a text of their own: by the hundreds of their magnitude.
        {-1, 1557},
        {-12, 1557},
        {-115, 1558},
        {-209, 1559},
        {-302, 1560},
        {-399, 1560},
        {-401, 1561},
        {-502, 1562},
        {-600, 1563},
        {-700, 1564},
        {-800, 1565},
        {-900, 1554},
        {-1200, 1554},
    };
    for (const TCodeCase& c : cases) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(TCEFLoadErrors::ErrorTextNumber(c.Code), c.Text);
    }
}

TEST(CEFLoadErrorsTest, AFailedLoadIsToldWithItsTextTheEnginesWordsTheAddressAndTheCode) {
    const auto message = NumberedTexts().LoadError(-102, QStringLiteral("  net::ERR_CONNECTION_REFUSED "),
                                                   QStringLiteral("http://127.0.0.1:9/"));
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->Title, QStringLiteral("<411>"));
    EXPECT_EQ(message->Text, QStringLiteral("<1514>\r\nnet::ERR_CONNECTION_REFUSED\r\n\r\n<1555> :\r\n"
                                            "http://127.0.0.1:9/\r\n\r\n<1556> : -102"));
    // Without the engine's words their line is left out.
    const auto bare = NumberedTexts().LoadError(-105, QString(), QStringLiteral("http://nowhere.invalid/"));
    ASSERT_TRUE(bare.has_value());
    EXPECT_TRUE(bare->Text.startsWith(QStringLiteral("<1517>\r\n\r\n<1555> :"))) << bare->Text.toStdString();
}

TEST(CEFLoadErrorsTest, AnEmptyTranslationFallsBackOnItsRangesText) {
    const TCEFLoadErrors errors(
        [](int32_t aNumber) { return aNumber == 1514 ? QString() : QStringLiteral("<%1>").arg(aNumber); });
    const auto message = errors.LoadError(-102, QString(), QStringLiteral("http://a/"));
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->Text.startsWith(QStringLiteral("<1558>\r\n"))) << message->Text.toStdString();
}

TEST(CEFLoadErrorsTest, AnAbortedLoadAndAnUnknownSchemeAreNotTold) {
    for (const int32_t code : {-3, -302}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(NumberedTexts().LoadError(code, QStringLiteral("x"), QStringLiteral("http://a/")));
    }
}

TEST(CEFLoadErrorsTest, AnEndedRenderProcessIsToldByHowItEnded) {
    const std::pair<TCefTerminationStatus, QString> cases[] = {
        {TCefTerminationStatus::TS_ABNORMAL_TERMINATION, QStringLiteral("<1617>")},
        {TCefTerminationStatus::TS_PROCESS_WAS_KILLED, QStringLiteral("<1618>")},
        {TCefTerminationStatus::TS_PROCESS_CRASHED, QStringLiteral("<1619>")},
    };
    for (const auto& [status, text] : cases) {
        SCOPED_TRACE(static_cast<int>(status));
        const auto message = NumberedTexts().RenderProcessEnded(status);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->Title, QStringLiteral("<1616>"));
        EXPECT_EQ(message->Text, text);
    }
    EXPECT_FALSE(NumberedTexts().RenderProcessEnded(TCefTerminationStatus::TS_PROCESS_OOM));
}

} // namespace
