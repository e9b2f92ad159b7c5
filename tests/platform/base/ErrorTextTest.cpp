/*
 * Checks the text that plat::SysErrorMessage gives for a system error code: the message, then the
 * code in parentheses as eight hexadecimal digits. One parameterised test body runs once per table
 * row, so covering another code takes just another row.
 */
#include <cerrno>

#include <QString>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "platform/base/ErrorText.h"

namespace {

struct TErrorCase {
    // Becomes the test name's suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    int Code;
    QString Expected;
};

// The test program runs in the C locale, whose texts these are.
const TErrorCase kErrorCases[] = {
    {"NoSuchFile", ENOENT, QStringLiteral("No such file or directory (0x00000002)")},
    {"UpperCaseHex", EACCES, QStringLiteral("Permission denied (0x0000000D)")},
    {"Success", 0, QStringLiteral("Success (0x00000000)")},
    {"UnknownCode", 0x1234ABCD, QStringLiteral("Unknown error 305441741 (0x1234ABCD)")},
    {"NegativeCode", -1, QStringLiteral("Unknown error -1 (0xFFFFFFFF)")},
};

class ErrorTextTest : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(ErrorTextTest, GivesTheSystemTextAndTheCodeInHex) {
    EXPECT_EQ(plat::SysErrorMessage(GetParam().Code), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Codes, ErrorTextTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
