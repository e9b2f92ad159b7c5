// A form submission a shown document leaves for its window: the window loads the answer into the
// page as a new history entry, a GET with its query and a POST with the data set as its body in
// the form's code page, which the loopback peer records; a followed link names the page it came
// from only when the settings send the referrer.
#include <map>
#include <memory>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/FormDataSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentHub.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/elements/FormElements.h"
#include "engine/view/DocPanel.h"
#include "support/DocumentHubRun.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 60000;

class DocPanelSubmitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateMimeTypeLists();
        CreateGlobalLookupLists(QString());
        Folder = std::make_unique<QTemporaryDir>();
        Peer = std::make_unique<TPeerProcess>();
        StartError = Peer->Start(TestPath(DOCUMENT_PEER_SCRIPT), {u"--record"_s, RecordPath()});
        Run = std::make_unique<TDocumentHubRun>();
        if (StartError.isEmpty())
            StartError = Run->Start(LimitMs);
    }
    static void TearDownTestSuite() {
        Run.reset();
        Peer.reset();
        Folder.reset();
        FreeGlobalLookupLists();
    }
    void SetUp() override {
        ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString();
        Panel = std::make_unique<THTMLDocPanel>();
        Panel->resize(320, 240);
        Panel->SetHub(Run->Link.get());
        Panel->Events().OnDocProcessed = [this] { ++Processed; };
        Panel->show();
    }

    [[nodiscard]] static QString RecordPath() { return Folder->filePath(u"record.jsonl"_s); }
    [[nodiscard]] static QString URL(const QString& aPath) {
        return u"http://127.0.0.1:%1%2"_s.arg(Peer->Port(u"http"_s)).arg(aPath);
    }
    // The last request the peer recorded as "METHOD target type body"; empty for none.
    [[nodiscard]] static QString LastRequest() {
        QFile file(RecordPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        const QJsonObject o = QJsonDocument::fromJson(lines.back()).object();
        return o[u"method"_s].toString() + u' ' + o[u"target"_s].toString() + u' ' + o[u"type"_s].toString() +
               u' ' + QString::fromLatin1(QByteArray::fromHex(o[u"body"_s].toString().toLatin1()));
    }
    [[nodiscard]] bool WaitProcessed() {
        const int before = Processed;
        return SpinUntil([&] { return Processed > before; }, LimitMs);
    }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline std::unique_ptr<TDocumentHubRun> Run;
    static inline QString StartError;
    std::unique_ptr<THTMLDocPanel> Panel;
    int Processed = 0;
};

TEST_F(DocPanelSubmitTest, ASubmissionLoadsItsAnswerIntoThePage) {
    struct TCase {
        const char* Name;
        int32_t LinkAction;
        const char16_t* Path;
        int32_t CodePage; // of the form's page
        const char16_t* Request;
    };
    const TCase cases[] = {
        {"GET", FormLinkAction::Get, u"/echo/get?q=caf%C3%A9", 65001, u"GET /echo/get?q=caf%C3%A9  "},
        {"POST in windows-1252", FormLinkAction::Post, u"/echo/post", 1252,
         u"POST /echo/post application/x-www-form-urlencoded q=caf%E9+au+lait"},
        {"POST in UTF-8", FormLinkAction::Post, u"/echo/utf8", 65001,
         u"POST /echo/utf8 application/x-www-form-urlencoded q=caf%C3%A9+au+lait"},
    };
    static_cast<void>(Panel->LoadFromURI(URL(u"/plain"_s), false));
    ASSERT_TRUE(WaitProcessed());
    int32_t entries = Panel->SelectedHistory()->Count();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLinkActionInfo action;
        action.LinkAction = c.LinkAction;
        action.URI = URL(QString::fromUtf16(c.Path));
        if (c.LinkAction == FormLinkAction::Post) {
            action.ContentType = u"application/x-www-form-urlencoded"_s;
            action.FormDataSetList = std::make_unique<TFormDataSetList>();
            action.FormDataSetList->AddFormDataSet(u"q"_s, u"caf\u00e9 au lait"_s, 0);
            action.CodePage = c.CodePage;
        }
        // As a submit control leaves it: the document tells its window, which takes it.
        Panel->Document()->SetLinkAction(action);
        ASSERT_TRUE(WaitProcessed());
        EXPECT_EQ(LastRequest(), QString::fromUtf16(c.Request));
        EXPECT_EQ(Panel->DocumentURI(), action.URI);
        EXPECT_EQ(Panel->SelectedHistory()->Count(), ++entries);
    }
}

// The page's files stay out of reach of a remote form, whatever its method.
TEST_F(DocPanelSubmitTest, ARemoteFormNeverPostsToALocalFile) {
    static_cast<void>(Panel->LoadFromURI(URL(u"/plain"_s), false));
    ASSERT_TRUE(WaitProcessed());
    TLinkActionInfo action;
    action.LinkAction = FormLinkAction::Post;
    action.URI = u"file:///etc/passwd"_s;
    action.FormDataSetList = std::make_unique<TFormDataSetList>();
    EXPECT_FALSE(Panel->FollowLink({action.URI, QString(), true, false, &action}));
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/plain"_s));
    EXPECT_EQ(Panel->SelectedHistory()->Count(), 1);
}

// The referrer the window hands the hub with each page it loads (which the hub sends only when the
// settings say so); the rest of the road is the real hub's.
class TRefererWatch final : public TDocumentHub {
public:
    explicit TRefererWatch(TDocumentHub& aHub) : FHub(aHub) {}

    [[nodiscard]] bool IsReady() const override { return FHub.IsReady(); }
    [[nodiscard]] uint32_t GetNextDocID() override { return FHub.GetNextDocID(); }
    [[nodiscard]] bool LoadText(const QString& aURI, const QString& aReferer, THubDocument* aDocument,
                                TResourceElement*& aElement) override {
        Referers[aURI] = aReferer;
        return FHub.LoadText(aURI, aReferer, aDocument, aElement);
    }
    [[nodiscard]] bool LoadStyle(const TURI& aURI, const TURI& aReferer, THubDocument* aDocument,
                                 TResourceElement*& aElement) override {
        return FHub.LoadStyle(aURI, aReferer, aDocument, aElement);
    }
    [[nodiscard]] bool LoadImage(const QString& aURI, const TURI& aReferer, const TURI& aBase,
                                 THubDocument* aDocument, bool aIsBackground, bool aIsObject,
                                 TResourceElement*& aElement) override {
        return FHub.LoadImage(aURI, aReferer, aBase, aDocument, aIsBackground, aIsObject, aElement);
    }
    void RemoveDocFromResources(int32_t aDocID) override { FHub.RemoveDocFromResources(aDocID); }

    // By page address; the interface thread writes and reads it.
    std::map<QString, QString> Referers;

private:
    TDocumentHub& FHub;
};

// A followed link names the page it came from only with the window's switch on, which the tab
// takes from the settings; a typed address names none.
TEST_F(DocPanelSubmitTest, AFollowedLinkNamesItsPageOnlyWhenTheSettingsSendTheReferrer) {
    TRefererWatch watch(*Run->Link);
    Panel->SetHub(&watch);
    const struct {
        bool Send;
        const char16_t* Path;
    } cases[] = {{true, u"/echo/sent"}, {false, u"/echo/withheld"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Send);
        THTMLDocPanel::TConfig config = Panel->Config();
        config.SendReferer = c.Send;
        Panel->SetConfig(config);
        static_cast<void>(Panel->LoadFromURI(URL(u"/plain"_s), false));
        ASSERT_TRUE(WaitProcessed());
        EXPECT_EQ(watch.Referers[URL(u"/plain"_s)], QString());
        TLinkActionInfo action;
        action.LinkAction = LinkAction::OpenInTarget;
        action.URI = URL(QString::fromUtf16(c.Path));
        Panel->Document()->SetLinkAction(action);
        ASSERT_TRUE(WaitProcessed());
        ASSERT_EQ(watch.Referers.count(action.URI), 1U);
        EXPECT_EQ(watch.Referers[action.URI], c.Send ? URL(u"/plain"_s) : QString());
    }
    Panel.reset();
}

} // namespace
