/*
 * Maps Windows face names to font families through SubstituteFontFamily and compares them with a
 * table, then asks Qt whether the family is really there. The result therefore depends on the
 * fonts installed on the machine as well as on the code.
 */
#include "platform/gui/FontSubstitutes.h"

#include <QFont>
#include <QFontInfo>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace plat;

namespace {

struct TSubstituteCase {
    const char* Name;
    QString Face;
    QString Family;
};

// Besides plain names, the rows cover a face in other letter case with spaces around it, and one
// that needs no substitute and must come back unchanged.
const TSubstituteCase SubstituteCases[] = {
    {.Name = "Tahoma", .Face = QStringLiteral("Tahoma"), .Family = QStringLiteral("DejaVu Sans")},
    {.Name = "ShellDialog", .Face = QStringLiteral("MS Shell Dlg"), .Family = QStringLiteral("DejaVu Sans")},
    {.Name = "Arial", .Face = QStringLiteral("Arial"), .Family = QStringLiteral("Liberation Sans")},
    {.Name = "TimesNewRoman",
     .Face = QStringLiteral("Times New Roman"),
     .Family = QStringLiteral("Liberation Serif")},
    {.Name = "CourierNew",
     .Face = QStringLiteral("Courier New"),
     .Family = QStringLiteral("Liberation Mono")},
    {.Name = "LetterCaseAndSpacesIgnored",
     .Face = QStringLiteral(" courier NEW "),
     .Family = QStringLiteral("Liberation Mono")},
    {.Name = "InstalledFaceKeptAsItIs",
     .Face = QStringLiteral("DejaVu Serif"),
     .Family = QStringLiteral("DejaVu Serif")},
};

class FontSubstitutes : public ::testing::TestWithParam<TSubstituteCase> {};

// The substitute must be what fontconfig really gives, or text would be measured in another face.
TEST_P(FontSubstitutes, NameAnInstalledFamily) {
    const TSubstituteCase& row = GetParam();
    const QString family = SubstituteFontFamily(row.Face);
    EXPECT_EQ(family, row.Family);
    // QFontInfo reports the font that was matched, not the one requested, so a missing family
    // shows up here under another name.
    EXPECT_EQ(QFontInfo(QFont(family)).family(), row.Family) << "not installed: run scripts/install-deps.sh";
}

INSTANTIATE_TEST_SUITE_P(Table, FontSubstitutes, ::testing::ValuesIn(SubstituteCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
