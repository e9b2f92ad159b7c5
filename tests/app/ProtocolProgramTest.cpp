// The real program's own-engine and Chromium tabs with a protocol list in the settings store: a
// click on a link of a listed scheme ("mailto:", and "magnet:", which no desktop of the test knows) asks,
// then starts the program the list names with the address as its one argument, shell characters and all. The
// programs are recorder scripts the test writes, which keep the arguments they were given.

#include <optional>
#include <utility>
#include <vector>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "core/tables/NameTableNumbers.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
const QString QuestionTitle = QStringLiteral("Security warning \u2014 Corvalune");
constexpr QRgb MailColour = 0x00FF00;
constexpr QRgb FileColour = 0x0000FF;

// Shell characters a command line would act on: a substitution, a separator, pipes, a background
// mark, quotes and blanks (written encoded, as a page would).
const QString MailAddress =
    QStringLiteral("mailto:ann@example.test?subject=a;b&body=$(touch%20pwned)|`id`'x");
const QString FileAddress = QStringLiteral("magnet:?xt=urn:btih:0123456789abcdef&dn=a;b$(id)|c.iso");

struct TEngineRow {
    const char* Name;
    int32_t Engine; // the settings' engine of new web tabs
};

class ProtocolProgramTest : public TProgramTestBase, public ::testing::WithParamInterface<TEngineRow> {
protected:
    ProtocolProgramTest()
        : TProgramTestBase(
              {.HTTPPeer = true,
               .Screenshots = true,
               .LoggingRules = QStringLiteral("corvalune.app.debug=true\ncorvalune.shell.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        ASSERT_TRUE(FPrograms.isValid());
        ASSERT_TRUE(
            StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), GetParam().Engine));
        ASSERT_NO_FATAL_FAILURE(WriteRecorder(QStringLiteral("mail recorder")));
        ASSERT_NO_FATAL_FAILURE(WriteRecorder(QStringLiteral("file-recorder")));
        ASSERT_TRUE(StoreProtocols({{SchemeNumber::Mailto, Recorder(QStringLiteral("mail recorder"))},
                                    {SchemeNumber::Magnet, Recorder(QStringLiteral("file-recorder"))}}));
        PrepareProgramProcess(FProcess, FEnvironment);
    }
    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    [[nodiscard]] QString Recorder(const QString& aName) const { return FPrograms.filePath(aName); }
    [[nodiscard]] QString Record(const QString& aName) const {
        return FPrograms.filePath(aName + QStringLiteral(".args"));
    }

    // A program that writes its arguments, each ended by a NUL, next to itself, whole or not at all.
    void WriteRecorder(const QString& aName) const {
        QFile script(Recorder(aName));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        const QString record = Record(aName);
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                         .arg(record)
                         .toUtf8());
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // The settings store's protocol list, made before the first start.
    [[nodiscard]] bool StoreProtocols(const std::vector<std::pair<int32_t, QString>>& aPrograms) const {
        const QString folder = FHome.filePath(QStringLiteral("data/Corvalune"));
        if (!QDir().mkpath(folder))
            return false;
        sqlite3* db = nullptr;
        const QByteArray file = QDir(folder).filePath(QStringLiteral("settings.db")).toUtf8();
        bool done =
            sqlite3_open(file.constData(), &db) == SQLITE_OK &&
            sqlite3_exec(
                db, "CREATE TABLE protocols (id INTEGER PRIMARY KEY,prot_scheme INTEGER,prot_path TEXT);",
                nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const auto& [scheme, program] : aPrograms) {
            sqlite3_stmt* statement = nullptr;
            const QByteArray path = program.toUtf8();
            done = done &&
                   sqlite3_prepare_v2(db, "INSERT INTO protocols (prot_scheme, prot_path) VALUES (?, ?);", -1,
                                      &statement, nullptr) == SQLITE_OK &&
                   sqlite3_bind_int(statement, 1, scheme) == SQLITE_OK &&
                   sqlite3_bind_text(statement, 2, path.constData(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                   sqlite3_step(statement) == SQLITE_DONE;
            sqlite3_finalize(statement);
        }
        return sqlite3_close(db) == SQLITE_OK && done;
    }

    // The page: the mail link over the top half, the file link under it.
    [[nodiscard]] QString Page() const {
        const auto link = [](const QString& aAddress, const char* aColour) {
            return QStringLiteral(
                       "<a href=\"%1\" style=\"display:block;height:240px;background:%2\">link</a>")
                .arg(aAddress.toHtmlEscaped(), QLatin1String(aColour));
        };
        const QString markup = QStringLiteral("<body style=\"margin:0\">") + link(MailAddress, "#00ff00") +
                               link(FileAddress, "#0000ff") + QStringLiteral("</body>");
        return QStringLiteral("http://127.0.0.1:%1/html?b=%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(markup)));
    }

    // The middle of aColour's box on the screen, once it shows; null when it never did.
    [[nodiscard]] QPoint WaitForBox(QRgb aColour) {
        const QImage screen = WaitForProgramScreen(
            FProcess,
            [aColour](const QImage& aScreen) {
                return !ColourBox(aScreen, aScreen.rect(), aColour).isNull();
            },
            LimitMs);
        return screen.isNull() ? QPoint() : ColourBox(screen, screen.rect(), aColour).center();
    }

    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }

    // Clicks at aAt, agrees to the question about the program, and gives the arguments aRecorder got.
    [[nodiscard]] std::optional<QStringList> ClickAndAgree(QPoint aAt, const QString& aRecorder) {
        if (!Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(aAt.x()),
                      QString::number(aAt.y())}) ||
            !Xdotool({QStringLiteral("click"), QStringLiteral("1")}))
            return std::nullopt;
        const std::vector<uint32_t> question = FWatcher->WaitForMapped(QuestionTitle, 1, LimitMs);
        if (question.size() != 1 ||
            !Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                      QString::number(question.front())}) ||
            !Xdotool({QStringLiteral("key"), QStringLiteral("alt+y")}))
            return std::nullopt;
        const QDeadlineTimer deadline(LimitMs);
        while (!deadline.hasExpired() && !QFile::exists(Record(aRecorder)))
            FWatcher->Drain(100);
        QFile record(Record(aRecorder));
        if (!record.open(QIODevice::ReadOnly))
            return std::nullopt;
        QStringList arguments = QString::fromUtf8(record.readAll()).split(QChar(u'\0'));
        arguments.removeLast(); // after the last NUL
        return arguments;
    }

    [[nodiscard]] std::string Output() {
        FOutput += FProcess.readAll();
        return FOutput.toStdString();
    }

    QTemporaryDir FPrograms;
    QProcess FProcess;
    QByteArray FOutput;
};

// As the engines hand it on: some write characters encoded that others leave alone.
QString Decoded(const QString& aAddress) {
    return QUrl::fromPercentEncoding(aAddress.toUtf8());
}

TEST_P(ProtocolProgramTest, AListedSchemeStartsTheListedProgramWithTheAddressAsItsOneArgument) {
    FProcess.start(TestPath(CORVALUNE_EXE), {Page()});
    ASSERT_TRUE(FProcess.waitForStarted(LimitMs));
    ASSERT_FALSE(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).empty());
    const QPoint mail = WaitForBox(MailColour);
    ASSERT_FALSE(mail.isNull()) << "the page never showed\n" << Output();
    const QPoint file = WaitForBox(FileColour);
    ASSERT_FALSE(file.isNull()) << Output();

    const std::optional<QStringList> mailArguments = ClickAndAgree(mail, QStringLiteral("mail recorder"));
    ASSERT_TRUE(mailArguments.has_value()) << "the mail program did not start\n" << Output();
    ASSERT_EQ(mailArguments->size(), 1) << mailArguments->join(u'|').toStdString();
    EXPECT_EQ(Decoded(mailArguments->front()), Decoded(MailAddress));

    const std::optional<QStringList> fileArguments = ClickAndAgree(file, QStringLiteral("file-recorder"));
    ASSERT_TRUE(fileArguments.has_value()) << "the magnet program did not start\n" << Output();
    ASSERT_EQ(fileArguments->size(), 1) << fileArguments->join(u'|').toStdString();
    EXPECT_EQ(Decoded(fileArguments->front()), Decoded(FileAddress));
}

INSTANTIATE_TEST_SUITE_P(Engines, ProtocolProgramTest,
                         ::testing::Values(TEngineRow {"OwnEngine", 0}, TEngineRow {"Chromium", 2}),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
