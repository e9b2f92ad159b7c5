/*
 * Checks that version text becomes four numbers and is formatted back, and that a found runtime
 * version is accepted or refused against the one built for. Each test walks its own table of
 * cases, and the two share no state.
 */
#include <gtest/gtest.h>

#include "platform/cef/FileVersion.h"
#include "support/Printers.h"

namespace {

using plat::TFileVersionInfo;

TEST(FileVersionTest, ParsesWhatTheRuntimeReportsAndFormatsItBack) {
    // Parts left out at the end count as 0, so "6.4.2" gives 6.4.2.0. Blanks around the text are
    // accepted, signs and empty parts are not, and 65535 is the largest part.
    const struct {
        const char* Text;
        bool Ok;
        TFileVersionInfo Expected;
    } cases[] = {
        {"102.0.5005.177", true, {102, 0, 5005, 177}},
        {"6.4.2", true, {6, 4, 2, 0}},
        {" 79.1.3.0 ", true, {79, 1, 3, 0}},
        {"65535.0.0.1", true, {65535, 0, 0, 1}},
        {"65536.0.0.0", false, {}},
        {"1.2.3.4.5", false, {}},
        {"1..2", false, {}},
        {"1.x", false, {}},
        {"-1.0", false, {}},
        {"+1.0", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // Preset to a value that no case expects, so a parser that stored the 1 of "1.x" before
        // failing would be noticed.
        TFileVersionInfo version {9, 9, 9, 9};
        EXPECT_EQ(plat::ParseFileVersion(QString::fromLatin1(c.Text), version), c.Ok);
        const TFileVersionInfo expected = c.Ok ? c.Expected : TFileVersionInfo {9, 9, 9, 9};
        EXPECT_EQ(version, expected) << "a failure leaves the version as it was";
    }
    EXPECT_EQ(plat::FormatFileVersion({102, 0, 5005, 177}), QStringLiteral("102.0.5005.177"));
}

TEST(FileVersionTest, ARuntimeOfTheSameMajorAndNoOlderMinorIsCompatible) {
    // Against 6.4.2 the third part does not count, so 6.4.0 passes, while 6.3.9 fails on its minor
    // number.
    const TFileVersionInfo built {6, 4, 2, 0};
    const struct {
        TFileVersionInfo Found;
        bool Compatible;
    } cases[] = {
        {{6, 4, 2, 0}, true},  {{6, 4, 0, 0}, true},  {{6, 5, 0, 0}, true},
        {{6, 3, 9, 0}, false}, {{7, 4, 2, 0}, false}, {{5, 15, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(plat::FormatFileVersion(c.Found).toStdString());
        EXPECT_EQ(plat::RuntimeVersionCompatible(c.Found, built), c.Compatible);
    }
}

} // namespace
