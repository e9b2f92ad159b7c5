// Start-up decisions: the single-instance table, the parameter text, the style choice and the
// folders removed at the end of a run.

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QStringList>
#include <QtEndian>

#include <gtest/gtest.h>

#include "app/CorvaluneMainFrm.h"
#include "app/ParameterHandOver.h"
#include "app/Startup.h"
#include "core/DataFolder.h"

using namespace Qt::StringLiterals;

namespace {

struct TInstanceCase {
    const char* Name;
    TMutexOutcome Outcome;
    bool HasParameters;
    TInstanceDecision Expected;
};

// The rows pair the three outcomes with both values of the flag, 3 x 2 = 6. The parameters change
// the decision only when the mutex is held elsewhere: without them the second copy runs beside the
// first, with them it hands over. An owned mutex means RunFirst and a failed one Quit, whatever
// the command line holds.
TEST(StartupTest, SingleInstanceDecisionFollowsTheMutexAndTheParameters) {
    const TInstanceCase cases[] = {
        {"FirstWithoutParameters", TMutexOutcome::Owned, false, TInstanceDecision::RunFirst},
        {"FirstWithParameters", TMutexOutcome::Owned, true, TInstanceDecision::RunFirst},
        {"SecondWithoutParametersRunsBeside", TMutexOutcome::HeldElsewhere, false,
         TInstanceDecision::RunBeside},
        {"SecondWithParametersHandsOver", TMutexOutcome::HeldElsewhere, true, TInstanceDecision::HandOver},
        {"FailedMutexWithParametersQuits", TMutexOutcome::Failed, true, TInstanceDecision::Quit},
        {"FailedMutexWithoutParametersQuits", TMutexOutcome::Failed, false, TInstanceDecision::Quit},
    };
    for (const TInstanceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DecideInstance(c.Outcome, c.HasParameters), c.Expected);
    }
}

struct TParametersCase {
    const char* Name;
    QStringList Parameters;
    QString Text;
};

// A list of n parameters gives n - 1 carriage returns, and an empty list gives an empty text. The
// last row, "a b" and "/w", shows that a blank is neither a separator nor a reason for quotes.
TEST(StartupTest, ParametersAreJoinedByCarriageReturnsOnly) {
    const TParametersCase cases[] = {
        {"None", {}, QString()},
        {"OneCarriesNoCarriageReturn",
         {QStringLiteral("https://a.example/")},
         QStringLiteral("https://a.example/")},
        {"TwoOneCharacterEach", {QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a\rb")},
        {"BlanksStayInsideAParameter",
         {QStringLiteral("a b"), QStringLiteral("/w")},
         QStringLiteral("a b\r/w")},
    };
    for (const TParametersCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(GetParametersText(c.Parameters), c.Text);
    }
}

TEST(StartupTest, TwoOneCharacterParametersTravelAsSixBytesUnderTheTag) {
    const QString text = GetParametersText({QStringLiteral("a"), QStringLiteral("b")});
    // QString counts UTF-16 units of two bytes, so the text "a\rb" is 3 units and 6 bytes.
    const QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const QByteArray request = EncodeCopyDataRequest(ParametersCopyDataTag, bytes);
    // This has to stop the test on failure, because the reads below go eight bytes into the
    // request and would run past a shorter one.
    ASSERT_EQ(request.size(), CopyDataHeaderSize + 6);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(request.constData()), 0xCACACACAU);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(request.constData() + 4), 6U);
    // The length is given because the literal holds zero bytes; without it the array would end
    // after the first "a".
    EXPECT_EQ(request.mid(CopyDataHeaderSize), QByteArray("a\0\r\0b\0", 6));
}

// Each call lacks something: the server name, the text, or a socket at the path given.
TEST(StartupTest, SendingNeedsAServerAndAText) {
    EXPECT_FALSE(SendParametersMessage(QString(), QStringLiteral("a")));
    EXPECT_FALSE(SendParametersMessage(QStringLiteral("/nonexistent/corvalune-socket"), QString()));
    EXPECT_FALSE(SendParametersMessage(QStringLiteral("/nonexistent/corvalune-socket"), QStringLiteral("a")));
}

struct TStyleCase {
    const char* Name;
    QString Setting;
    QString Requested;
    QString Active;
    // The window colour the application has afterwards; Qt's own when invalid.
    QColor Window;
};

TEST(StartupTest, TheStyleSettingIsTrimmedAndAKnownStyleIsAppliedToTheApplication) {
    // A style changes the whole application, so the palette is kept before the first row, to
    // compare with and to restore.
    const QPalette ownPalette = QApplication::palette();
    const TStyleCase cases[] = {
        {"EmptyMeansOnyxBlue", QString(), u"Onyx Blue"_s, u"Onyx Blue"_s, QColor(0x2b, 0x31, 0x3b)},
        {"BlanksOnlyMeansOnyxBlue", u"   "_s, u"Onyx Blue"_s, u"Onyx Blue"_s, QColor(0x2b, 0x31, 0x3b)},
        {"AnotherStyleOfTheProgram", u" Glacier Light"_s, u"Glacier Light"_s, u"Glacier Light"_s, {}},
        {"WindowsInLowerCaseWithBlanks", u"  windows "_s, u"windows"_s, u"Windows"_s, {}},
        {"UnknownStyleKeepsTheLook", u" Carbon "_s, u"Carbon"_s, u"Windows"_s, {}},
    };
    for (const TStyleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TStartupStyle style = ApplyStartupStyle(c.Setting);
        // RequestedName is the trimmed setting in its own spelling, or the default name for a
        // blank one; ActiveName is the style in force. So "  windows " gives "windows" and
        // "Windows", and " Carbon " gives "Carbon" and "Windows".
        EXPECT_EQ(style.RequestedName, c.Requested);
        EXPECT_EQ(style.ActiveName, c.Active);
        const bool applied = style.ActiveName != u"Windows"_s;
        EXPECT_EQ(qApp->styleSheet().isEmpty(), !applied);
        // The Glacier Light row has no colour but a style applied, so neither branch looks at its
        // palette.
        if (c.Window.isValid()) {
            EXPECT_EQ(QApplication::palette().color(QPalette::Window), c.Window);
        } else if (!applied) {
            EXPECT_EQ(QApplication::palette().color(QPalette::Window), ownPalette.color(QPalette::Window));
        }
        // Both are application-wide and would carry over into the next row and into later tests of
        // the process.
        qApp->setStyleSheet(QString());
        QApplication::setPalette(ownPalette);
    }
}

struct TCleanupCase {
    const char* Name;
    TInstallationMode Mode;
    bool DeleteTempUserData;
};

TEST(StartupTest, OnlyAReadOnlyPortableCopyDropsItsTemporaryProfile) {
    const TCleanupCase cases[] = {
        {"Installed", TInstallationMode::Installed, false},
        {"Portable", TInstallationMode::Portable, false},
        {"ReadOnlyPortable", TInstallationMode::ReadOnlyPortable, true},
    };
    for (const TCleanupCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TEndOfRunCleanup cleanup = MarkTempFoldersForDeletion(c.Mode);
        EXPECT_EQ(cleanup.DeleteTempUserData, c.DeleteTempUserData);
        // The cache folder is marked in each of the three modes, so it needs no column in the
        // table.
        EXPECT_TRUE(cleanup.DeleteTempCache);
    }
}

} // namespace
