// The running instance's end of the hand-over: what reaches the main window, what is answered, and
// that only the same user is heard.

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

#include "support/SpinUntil.h"
#include "support/TestPath.h"
#include "app/CorvaluneMainFrm.h"
#include "app/ParameterHandOver.h"
#include "app/ParameterServer.h"
#include "app/TabbedBrowser.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabHeader.h"
#include "shell/BrowserTabPage.h"
#include "ui/TabInfo.h"

namespace {

constexpr int LimitMs = 60000;

QByteArray Utf16(const QString& aText) {
    return {reinterpret_cast<const char*>(aText.utf16()), aText.size() * 2};
}

// The addresses of the open tabs, in strip order.
QStringList TabTexts(const TCorvaluneMainFrm& aForm) {
    QStringList texts;
    const TTabbedBrowser* core = aForm.TabbedBrowser();
    const TBrowserTabHeader* header = core != nullptr ? core->TabHeader() : nullptr;
    for (int32_t position = 0; header != nullptr && position <= header->MaxPageIndex(); ++position) {
        const int32_t index = header->SearchTabInfoIndex(position);
        const TTabInfo* info = index >= 0 ? header->TabInfo(index) : nullptr;
        if (info == nullptr || !info->TabVisible())
            continue;
        if (const auto* page =
                qobject_cast<const TBrowserTabPage*>(core->TabBody()->PageOfID(info->PageID())))
            texts.append(page->URI());
    }
    return texts;
}

// The window's own start-up opens the first tabs once its hub is ready; a hand-over that came
// first would see them appear beside its own at a moment of the machine's choosing.
void WaitForStartup(const TCorvaluneMainFrm& aForm) {
    bool ended = false;
    QObject::connect(aForm.TabbedBrowser(), &TTabbedBrowser::StartupEnded, [&ended] { ended = true; });
    ASSERT_TRUE(SpinUntil([&ended] { return ended; }, LimitMs));
}

class ParameterServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        WaitForStartup(FForm);
        ASSERT_TRUE(FFolder.isValid());
        FPath = FFolder.filePath(QStringLiteral("hand-over"));
        FServer = std::make_unique<TParameterServer>(FPath, FForm.Handle(), [this] { ++FTaken; });
        ASSERT_TRUE(FServer->Listen());
    }

    // Sends raw bytes and collects the answer until the server closes the connection.
    QByteArray Exchange(const QByteArray& aRequest) {
        QLocalSocket socket;
        socket.connectToServer(FPath);
        EXPECT_TRUE(SpinUntil([&] { return socket.state() == QLocalSocket::ConnectedState; }, LimitMs));
        socket.write(aRequest);
        QByteArray answer;
        EXPECT_TRUE(SpinUntil(
            [&] {
                answer += socket.readAll();
                return socket.state() == QLocalSocket::UnconnectedState;
            },
            LimitMs));
        return answer + socket.readAll();
    }

    QTemporaryDir FFolder;
    QString FPath;
    TCorvaluneMainFrm FForm;
    std::unique_ptr<TParameterServer> FServer;
    int FTaken = 0;
};

struct TRequestCase {
    const char* Name;
    uint32_t Tag;
    QByteArray Bytes;
    // An empty answer means the connection was dropped unanswered.
    QByteArray Answer;
    QStringList Tabs;
};

const QByteArray AnswerTaken("\x01\x00\x00\x00", 4);
const QByteArray AnswerDefault("\x00\x00\x00\x00", 4);

TEST_F(ParameterServerTest, RequestsReachTheMainWindowAsTheyWereSent) {
    const TRequestCase cases[] = {
        {"TwoAddresses",
         0xCACACACA,
         Utf16(QStringLiteral("https://a.example/\rhttps://b.example/")),
         AnswerTaken,
         {QStringLiteral("https://a.example/"), QStringLiteral("https://b.example/")}},
        // The 18 whole units of the address before "\rc": the odd byte is no character.
        {"OddByteCountDropsTheLastByte",
         0xCACACACA,
         Utf16(QStringLiteral("https://a.example/\rc")).left(37),
         AnswerTaken,
         {QStringLiteral("https://a.example/")}},
        {"OtherTagIsNotTaken", 0x12345678, Utf16(QStringLiteral("https://a.example/")), AnswerDefault, {}},
    };
    for (const TRequestCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCorvaluneMainFrm form;
        WaitForStartup(form);
        const QStringList before = TabTexts(form);
        FServer = std::make_unique<TParameterServer>(FPath, form.Handle(), [this] { ++FTaken; });
        ASSERT_TRUE(FServer->Listen());
        FTaken = 0;
        EXPECT_EQ(Exchange(EncodeCopyDataRequest(c.Tag, c.Bytes)), c.Answer);
        EXPECT_EQ(TabTexts(form), before + c.Tabs);
        EXPECT_EQ(FTaken, c.Answer == AnswerTaken ? 1 : 0);
    }
}

TEST_F(ParameterServerTest, ARequestAboveTheSizeLimitIsDroppedUnanswered) {
    QByteArray header(CopyDataHeaderSize, '\0');
    qToLittleEndian<uint32_t>(0xCACACACA, header.data());
    qToLittleEndian<uint32_t>(MaxCopyDataBytes + 1, header.data() + 4);
    const QStringList before = TabTexts(FForm);
    EXPECT_EQ(Exchange(header), QByteArray());
    EXPECT_EQ(TabTexts(FForm), before);
    EXPECT_EQ(FTaken, 0);
}

// The client runs as a separate program, directly or as the unprivileged user "nobody" (the tests
// run as root, so setpriv can drop to it). The socket is opened to everyone here so that only the
// server's own check can keep the other user out.
struct TPeerCase {
    const char* Name;
    bool OtherUser;
    bool Taken;
};

QStringList& RefusalLog() {
    static QStringList log;
    return log;
}

void RecordRefusals(QtMsgType /*aType*/, const QMessageLogContext& /*aContext*/, const QString& aMessage) {
    if (aMessage.contains(QStringLiteral("refused")))
        RefusalLog().append(aMessage);
}

TEST_F(ParameterServerTest, OnlyTheSameUserMayHandParametersOver) {
    ASSERT_TRUE(QFile::setPermissions(FFolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                          QFile::ReadOther | QFile::ExeOther |
                                                          QFile::ReadGroup | QFile::ExeGroup));
    ASSERT_TRUE(QFile::setPermissions(FPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                                 QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup));
    const TPeerCase cases[] = {
        {"SameUser", false, true},
        {"OtherUser", true, false},
    };
    RefusalLog().clear();
    const QtMessageHandler previous = qInstallMessageHandler(RecordRefusals);
    for (const TPeerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString address = QStringLiteral("https://%1.example/").arg(QLatin1String(c.Name));
        QStringList arguments = {FPath, address};
        QString program = TestPath(PARAMETER_CLIENT_EXE);
        if (c.OtherUser) {
            arguments.prepend(program);
            arguments = QStringList {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                     QStringLiteral("--clear-groups")} +
                        arguments;
            program = QStringLiteral("setpriv");
        }
        QProcess client;
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(program, arguments);
        ASSERT_TRUE(SpinUntil([&] { return client.state() == QProcess::NotRunning; }, LimitMs));
        const QByteArray output = client.readAll();
        EXPECT_TRUE(output.contains(c.Taken ? "taken" : "refused")) << output.constData();
        EXPECT_EQ(TabTexts(FForm).contains(address), c.Taken);
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(FTaken, 1);
    // The other user did reach the socket: the server's own check turned it away.
    EXPECT_EQ(RefusalLog().size(), 1) << RefusalLog().join(u'\n').toStdString();
}

} // namespace
