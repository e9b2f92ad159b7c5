/*
 * Checks what plat::LogSwallowedError writes through Qt's logging inside a catch block, outside
 * one, and for a category that does not let warnings through. TCapturedLog installs Record as the
 * message handler, Record appends to gLogged, and the tests read gLogged while the capture lives.
 * Handler and list are shared by the whole process, so a second capture inside the same test would
 * wipe the messages of the first.
 */
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <QLoggingCategory>
#include <QString>

#include <gtest/gtest.h>

#include "platform/base/SwallowedError.h"
#include "support/Printers.h"

namespace {

// The last argument is the lowest level that gets through: this category passes warnings, while
// the next one drops them and passes critical messages.
Q_LOGGING_CATEGORY(lcTestSwallowed, "corvalune.test.swallowed", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTestSilenced, "corvalune.test.silenced", QtCriticalMsg)

struct TLogged {
    QtMsgType Type;
    QString Category;
    QString Text;
};

// A global, because Qt's message handler is a plain function pointer and cannot carry an object
// along.
std::vector<TLogged> gLogged;

void Record(QtMsgType aType, const QMessageLogContext& aContext, const QString& aText) {
    gLogged.push_back({aType, QString::fromLatin1(aContext.category), aText});
}

// Catches what the helper writes for the life of a test, and puts the previous handler back.
class TCapturedLog {
public:
    // qInstallMessageHandler returns the handler it replaces, which the destructor needs. Clearing
    // the list keeps messages of an earlier test out.
    TCapturedLog() : FPrevious(qInstallMessageHandler(Record)) { gLogged.clear(); }
    ~TCapturedLog() { qInstallMessageHandler(FPrevious); }
    // A copy would put the previous handler back twice, the first time while the other capture is
    // still in use.
    TCapturedLog(const TCapturedLog&) = delete;
    TCapturedLog& operator=(const TCapturedLog&) = delete;

private:
    QtMessageHandler FPrevious;
};

void SwallowAndLog(const std::function<void()>& aThrow) {
    try {
        aThrow();
    } catch (...) {
        // The helper is given only the category, so it has to be called inside the handler, where
        // the exception is still the current one.
        plat::LogSwallowedError(lcTestSwallowed());
    }
}

struct TSwallowCase {
    const char* Name;
    std::function<void()> Throw;
    QString ExpectedText;
};

const TSwallowCase kSwallowCases[] = {
    {.Name = "StandardErrorGivesItsText",
     .Throw = [] { throw std::runtime_error("disk full"); },
     .ExpectedText = QStringLiteral("disk full")},
    {.Name = "DerivedStandardErrorGivesItsText",
     .Throw = [] { throw std::out_of_range("index 7"); },
     .ExpectedText = QStringLiteral("index 7")},
    {.Name = "OutOfMemoryIsNamed",
     .Throw = [] { throw std::bad_alloc(); },
     .ExpectedText = QStringLiteral("std::bad_alloc")},
    {.Name = "NonStandardErrorIsUnknown",
     .Throw = [] { throw 42; },
     .ExpectedText = QStringLiteral("unknown error")},
};

class SwallowedErrorTest : public ::testing::TestWithParam<TSwallowCase> {};

TEST_P(SwallowedErrorTest, WarnsInTheCategoryWithThePlaceAndTheError) {
    TCapturedLog log;
    SwallowAndLog(GetParam().Throw);
    // Must be an ASSERT: with an empty list the lines below would read past its end.
    ASSERT_EQ(gLogged.size(), 1U);
    EXPECT_EQ(gLogged[0].Type, QtWarningMsg);
    EXPECT_EQ(gLogged[0].Category, QStringLiteral("corvalune.test.swallowed"));
    // The place is the handler's function, not the helper.
    EXPECT_TRUE(gLogged[0].Text.contains(QStringLiteral("SwallowAndLog"))) << gLogged[0].Text.toStdString();
    // Only the end is compared, which leaves the wording before the error's text free to change.
    EXPECT_TRUE(gLogged[0].Text.endsWith(GetParam().ExpectedText)) << gLogged[0].Text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Errors, SwallowedErrorTest, ::testing::ValuesIn(kSwallowCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(SwallowedErrorLogTest, WritesNothingWhenTheCategoryIsSilenced) {
    TCapturedLog log;
    try {
        throw std::runtime_error("hidden");
    } catch (...) {
        plat::LogSwallowedError(lcTestSilenced());
    }
    EXPECT_TRUE(gLogged.empty());
}

TEST(SwallowedErrorLogTest, OutsideAHandlerRecordsThePlaceWithoutFailing) {
    TCapturedLog log;
    plat::LogSwallowedError(lcTestSwallowed());
    ASSERT_EQ(gLogged.size(), 1U);
    EXPECT_TRUE(gLogged[0].Text.endsWith(QStringLiteral("no error in flight")))
        << gLogged[0].Text.toStdString();
}

} // namespace
