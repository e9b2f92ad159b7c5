// The requests whose service the program names none for: each says it is off and never succeeds.
#include <functional>
#include <mutex>

#include <QStringList>

#include <gtest/gtest.h>

#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubThreadFactory.h"
#include "broker/jobs/JobAddresses.h"
#include "support/FakeResourceOwner.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// The warnings logged while it lives.
class TLogCapture {
public:
    TLogCapture() {
        const std::lock_guard lock(Lock);
        Lines.clear();
        FPrevious = qInstallMessageHandler(&Handler);
    }
    ~TLogCapture() { qInstallMessageHandler(FPrevious); }
    TLogCapture(const TLogCapture&) = delete;
    TLogCapture& operator=(const TLogCapture&) = delete;

    [[nodiscard]] static QStringList Taken() {
        const std::lock_guard lock(Lock);
        return Lines;
    }

private:
    static void Handler(QtMsgType, const QMessageLogContext&, const QString& aText) {
        const std::lock_guard lock(Lock);
        Lines.append(aText);
    }

    inline static std::mutex Lock;
    inline static QStringList Lines;
    QtMessageHandler FPrevious = nullptr;
};

TEST(JobServicesOff, RequestsWithoutAPublishedServiceSayTheyAreOffAndQueueNothing) {
    TDownloadManager hub(nullptr, nullptr, {.JobAddresses = TJobAddresses::Published()});
    TFakeResourceOwner form(TResourceOwner::TOwnerClass::Form, 0, 0, 0, 0);
    TFakeResourceOwner panel(TResourceOwner::TOwnerClass::TabContentsPanel, 0, 1, 0, 0);
    struct TCase {
        const char* Name;
        QString Logged;
        std::function<bool()> Request;
    };
    const TCase cases[] = {
        {.Name = "version check",
         .Logged = u"The version check is off"_s,
         .Request = [&] { return hub.Jobs().LoadVersion(1); }},
        {.Name = "dictionary download",
         .Logged = u"The dictionary download is off"_s,
         .Request = [&] { return hub.LoadDictionary(&form, u"English (United States)"_s); }},
        {.Name = "external address",
         .Logged = u"The external address query is off"_s,
         .Request = [&] { return hub.ExternalIP_LoadResource(&panel) != 0; }},
        {.Name = "phishing list",
         .Logged = u"The phishing list download is off"_s,
         .Request = [&] { return hub.Jobs().LoadPhishTankUpdate(1); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLogCapture log;
        EXPECT_FALSE(c.Request());
        const QStringList lines = TLogCapture::Taken();
        EXPECT_TRUE(lines.size() == 1 && lines.front().startsWith(c.Logged))
            << lines.join(u'|').toStdString();
    }
    EXPECT_EQ(hub.Jobs().RequestCount(), 0);
    EXPECT_EQ(hub.Jobs().PanelRequestCount(), 0);
    EXPECT_EQ(hub.LastVersionCheck(), 0) << "an unasked version check stamps nothing";
}

} // namespace
