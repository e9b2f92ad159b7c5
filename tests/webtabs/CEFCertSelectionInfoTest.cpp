// A Chromium tab's pending request for a client certificate: the selector's lines from real
// certificates made with the openssl tool, and exactly one answer to the engine for each request.
#include "webtabs/CEFCertSelectionInfo.h"

#include <functional>
#include <optional>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/ScopedTimeZone.h"
#include "support/TestCertificates.h"

using namespace Qt::StringLiterals;

namespace {

// A request's callback and what the engine was told: nullopt before any answer, a null
// certificate for none.
struct TAnswer {
    std::optional<QSslCertificate> Given;
    int Count = 0;
    plat::ICefSelectClientCertificateCallback Callback =
        std::make_shared<plat::TCefSelectClientCertificateCallback>(
            [this](const QSslCertificate& aCertificate) {
                Given = aCertificate;
                ++Count;
            });
};

class CEFCertSelectionInfoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Certificates = new TTestCertificates;
        Error = Certificates->Make();
    }
    static void TearDownTestSuite() {
        delete Certificates;
        Certificates = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(Error.isEmpty()) << Error.toStdString(); }

    static QSslCertificate Read(const QString& aName) {
        const QDir folder = QFileInfo(Certificates->CAFile()).dir();
        const QList<QSslCertificate> read = QSslCertificate::fromPath(folder.filePath(aName + u".crt"_s));
        return read.value(0);
    }

    static inline TTestCertificates* Certificates = nullptr;
    static inline QString Error;
};

TEST_F(CEFCertSelectionInfoTest, TheSelectorLinesNameEachCertificateAndItsLocalValidity) {
    const QLocale locale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct TCase {
        const char* Zone;
        QString ExpiredValidity;
    };
    // The expired certificate is valid from 2020-01-01 to 2020-01-02, midnight UTC.
    const TCase cases[] = {
        {"UTC0", u"1/1/20 - 1/2/20"_s},
        {"XST11", u"12/31/19 - 1/1/20"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Zone);
        const TScopedTimeZone zone(c.Zone);
        TCEFCertSelectionInfo info;
        TAnswer answer;
        ASSERT_TRUE(info.CopyFromSelectionInfo(u"bank.test"_s, 4443, false,
                                               {Read(u"expired"_s), QSslCertificate(), Read(u"selfsigned"_s)},
                                               answer.Callback));
        QStringList names {u"kept"_s};
        QStringList issuers {u"kept"_s};
        QStringList validities {u"kept"_s};
        ASSERT_TRUE(info.CopyToStringLists(names, issuers, validities));
        // A null certificate is no row.
        EXPECT_EQ(names, (QStringList {u"kept"_s, u"expired"_s, u"localhost"_s}));
        EXPECT_EQ(issuers, (QStringList {u"kept"_s, u"Corvalune Test CA"_s, u"localhost"_s}));
        ASSERT_EQ(validities.size(), 3);
        EXPECT_EQ(validities.at(1), c.ExpiredValidity);
        EXPECT_EQ(info.Host(), u"bank.test"_s);
        EXPECT_EQ(info.Port(), 4443);
    }
    QLocale::setDefault(locale);
}

TEST_F(CEFCertSelectionInfoTest, EachRequestGetsOneAnswer) {
    const QSslCertificate trusted = Read(u"trusted"_s);
    const QSslCertificate expired = Read(u"expired"_s);
    ASSERT_FALSE(trusted.isNull());
    ASSERT_FALSE(expired.isNull());
    struct TCase {
        const char* Name;
        std::function<bool(TCEFCertSelectionInfo&)> Answer;
        bool Answered;
        QSslCertificate Given;
    };
    const TCase cases[] = {
        {"chosen", [](TCEFCertSelectionInfo& aInfo) { return aInfo.Select(1); }, true, expired},
        {"none", [](TCEFCertSelectionInfo& aInfo) { return aInfo.Select(); }, true, QSslCertificate()},
        {"index past the end", [](TCEFCertSelectionInfo& aInfo) { return aInfo.Select(2); }, false, {}},
        {"negative index", [](TCEFCertSelectionInfo& aInfo) { return aInfo.Select(-1); }, false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCEFCertSelectionInfo info;
        TAnswer answer;
        ASSERT_TRUE(
            info.CopyFromSelectionInfo(u"bank.test"_s, 443, false, {trusted, expired}, answer.Callback));
        EXPECT_EQ(c.Answer(info), c.Answered);
        EXPECT_EQ(answer.Count, c.Answered ? 1 : 0);
        if (c.Answered)
            EXPECT_EQ(answer.Given, c.Given);
        // Clearing answers an unanswered request with none, and an answered one not again.
        info.Clear();
        EXPECT_EQ(answer.Count, 1);
        EXPECT_EQ(answer.Given, c.Answered ? c.Given : QSslCertificate());
        EXPECT_FALSE(info.Select()) << "nothing is held any more";
        EXPECT_TRUE(info.Host().isEmpty());
    }
}

TEST_F(CEFCertSelectionInfoTest, ARequestReplacedBeforeItsAnswerGoesOnWithoutACertificate) {
    TCEFCertSelectionInfo info;
    TAnswer first;
    TAnswer second;
    ASSERT_TRUE(info.CopyFromSelectionInfo(u"a.test"_s, 443, false, {Read(u"trusted"_s)}, first.Callback));
    EXPECT_FALSE(info.CopyFromSelectionInfo(u"b.test"_s, 443, false, {}, second.Callback))
        << "offers nothing to choose";
    EXPECT_EQ(first.Count, 1);
    EXPECT_EQ(first.Given, QSslCertificate());
    EXPECT_TRUE(info.Select());
    EXPECT_EQ(second.Count, 1);
}

} // namespace
