// Form submissions of the own engine against Chromium's: the same page is served to both by the
// loopback peer, the same text is typed into the same fields and the same button pressed; the peer
// records both requests, which must agree byte for byte (a multipart boundary aside, which each
// sender picks at random). The own engine's request goes through the whole hub.
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FormFixture.h"
#include "broker/hub/DefaultHubThreadFactory.h"
#include "broker/hub/DownloadManager.h"
#include "core/DataFolder.h"
#include "core/FormDataSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentHubLink.h"
#include "engine/document/DocumentMessages.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/elements/InputElement.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/TimedMutex.h"
#include "support/PeerProcess.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging; each wait ends long before.
constexpr int LimitMs = 120000;

// One recorded request: method, target, content type and body.
struct TRequest {
    QString Method;
    QString Target;
    QString Type;
    QByteArray Body;
};

// The requests the peer recorded since the last call, oldest first.
class TRecord {
public:
    explicit TRecord(QString aPath) : FPath(std::move(aPath)) {}
    // The whole file is read anew on each call, and the lines before FTaken are passed over. With
    // one request recorded, the text splits into that line and an empty rest, so FTaken becomes 1;
    // once a second request is there, the next call starts at index 1 and returns that one alone.
    // A file that cannot be opened gives an empty list, which the caller's size check reports.
    [[nodiscard]] std::vector<TRequest> Take() {
        QFile file(FPath);
        std::vector<TRequest> requests;
        if (!file.open(QIODevice::ReadOnly))
            return requests;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (qsizetype i = FTaken; i < lines.size(); ++i) {
            // The piece behind the last line break is empty. It is skipped without moving FTaken,
            // because the next request will be written at that very index.
            if (lines[i].isEmpty())
                continue;
            const QJsonObject o = QJsonDocument::fromJson(lines[i]).object();
            requests.push_back({o[u"method"_s].toString(), o[u"target"_s].toString(), o[u"type"_s].toString(),
                                QByteArray::fromHex(o[u"body"_s].toString().toLatin1())});
            FTaken = i + 1;
        }
        return requests;
    }

private:
    QString FPath;
    qsizetype FTaken = 0;
};

// A request with its multipart boundary replaced by a fixed word.
QString Normalized(const TRequest& aRequest) {
    QString type = aRequest.Type;
    QByteArray body = aRequest.Body;
    const qsizetype at = type.indexOf(u"boundary="_s);
    if (at >= 0) {
        // The search word has 9 characters. Whatever follows it counts as the boundary, so the
        // boundary must be the last parameter of the type and stand without quotes.
        const QByteArray boundary = type.mid(at + 9).toLatin1();
        type = type.left(at + 9) + u"BOUNDARY"_s;
        body.replace(boundary, "BOUNDARY");
    }
    // Latin-1 turns each byte into exactly one character, so differing bytes stay different in the
    // comparison whatever their encoding.
    return aRequest.Method + u' ' + aRequest.Target + u'\n' + type + u'\n' + QString::fromLatin1(body);
}

// The host window of the own engine's documents: draws when asked and confirms each buffer.
class THost {
public:
    THost()
        : Buffer(320, 240, QImage::Format_ARGB32),
          FReceiver([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
              const std::lock_guard guard(FLock);
              if (Document == nullptr || static_cast<int32_t>(aWParam) != Document->DocID())
                  return plat::LRESULT(0);
              if (aMsg == DocMsg::HostDraw)
                  Document->StartDrawing(Document->DocID(), true);
              else if (aMsg == DocMsg::HostDrawn)
                  Document->Refreshed(Document->DocID());
              else if (aMsg == DocMsg::HostIdle || aMsg == DocMsg::HostError)
                  Settled = true;
              return plat::LRESULT(0);
          }) {}
    [[nodiscard]] TDocHost Side() {
        TDocHost host;
        host.Window = FReceiver.Handle();
        host.BackBuffer = &Buffer;
        host.BkgMutex = &Mutex;
        return host;
    }
    static TDocParameters Parameters() {
        TDocParameters parameters;
        parameters.ImageWidth = 320;
        parameters.ImageHeight = 240;
        parameters.UsedPPI = 96;
        parameters.MaxCSSImportLevel = 50;
        parameters.TimerInitialDelay = 200;
        parameters.TimerInterval = 50;
        return parameters;
    }

    TDocument* Document = nullptr;
    bool Settled = false;
    QImage Buffer;
    plat::TTimedMutex Mutex;

private:
    std::mutex FLock;
    // Declared last so that it is built after the members its handler uses and destroyed before
    // them.
    plat::TMessageReceiver FReceiver;
};

// One form page and what the user does in it: text typed into fields, boxes clicked, the button
// that submits.
struct TFormCase {
    const char* Name;
    const char* File; // ".cp1252.html" pages are served and encoded as windows-1252
    QString Form;
    std::vector<std::pair<const char*, QString>> Typed;
    std::vector<const char*> Clicked;
    const char* Submit;
};

class FormSubmissionOracle : public FormFixture {
protected:
    // The order matters: the peer's arguments need the folder, and the hub is started only if the
    // peer runs. An empty StartError afterwards means that both are up.
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateMimeTypeLists();
        CreateGlobalLookupLists(QString());
        Folder = std::make_unique<QTemporaryDir>();
        Peer = std::make_unique<TPeerProcess>();
        StartError =
            Peer->Start(TestPath(DOCUMENT_PEER_SCRIPT),
                        {u"--record"_s, Folder->filePath(u"record.jsonl"_s), u"--pages"_s, Folder->path()});
        if (StartError.isEmpty())
            StartError = StartHub();
    }
    // Takes things down against their order of creation: the link was made from the hub, and the
    // hub's thread factory from the data folder. The temporary folder goes after the peer, which
    // was told to record into it and serve pages from it.
    static void TearDownTestSuite() {
        Link.reset();
        Hub.reset();
        DataFolder.reset();
        Peer.reset();
        Folder.reset();
        FreeGlobalLookupLists();
    }
    void SetUp() override { ASSERT_TRUE(StartError.isEmpty()) << StartError.toStdString(); }

    static QString StartHub() {
        TInstallationEnvironment environment;
        environment.ProgramFolder = Folder->filePath(u"program"_s);
        environment.LocalAppDataFolder = Folder->filePath(u"data"_s);
        DataFolder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = DataFolder->Mode();
        keys.ProtectionKeyFile = Folder->filePath(u"protection.key"_s);
        Hub = std::make_unique<TDownloadManager>(
            nullptr, std::make_unique<TDefaultHubThreadFactory>(*DataFolder, keys),
            TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        // The status may leave STARTING for a failure as well as for READY, so the second
        // comparison is needed to tell them apart; running out of time also counts as a failure.
        if (!SpinUntil([] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, LimitMs) ||
            Hub->Status() != TDownloadManager::DMSTATUS_READY)
            return u"the hub did not start"_s;
        Link = std::make_unique<TDocumentHubLink>(*Hub);
        return {};
    }

    [[nodiscard]] static QString PageURL(const char* aFile) {
        return u"http://127.0.0.1:%1/forms/%2"_s.arg(Peer->Port(u"http"_s)).arg(QString::fromLatin1(aFile));
    }

    // Chromium fills the page in and submits it.
    [[nodiscard]] static QString SubmitInChromium(const TFormCase& aCase) {
        QString script;
        for (const auto& [id, text] : aCase.Typed)
            script +=
                u"document.getElementById('%1').value = %2;"_s.arg(QString::fromLatin1(id))
                    .arg(QString::fromUtf8(QJsonDocument(QJsonArray {text}).toJson(QJsonDocument::Compact))
                             .mid(1)
                             .chopped(1));
        for (const char* id : aCase.Clicked)
            script += u"document.getElementById('%1').click();"_s.arg(QString::fromLatin1(id));
        script += u"document.getElementById('%1').click();"_s.arg(QString::fromLatin1(aCase.Submit));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        // Our own loopback pages only: the browser process needs no sandbox of its own here.
        environment.insert(u"QTWEBENGINE_CHROMIUM_FLAGS"_s, u"--no-sandbox --disable-gpu"_s);
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(TestPath(CHROMIUM_FORM_PROBE_EXE), {PageURL(aCase.File), script});
        if (!probe.waitForStarted(LimitMs) || !probe.waitForFinished(LimitMs)) {
            probe.kill();
            probe.waitForFinished(LimitMs);
            return u"the probe did not end"_s;
        }
        return probe.exitCode() == 0 ? QString()
                                     : u"the probe failed: "_s + QString::number(probe.exitCode());
    }

    // The own engine: the user types and clicks, the form hands its link action to the document,
    // and a new document loads the action's address through the hub, with the form data for POST.
    [[nodiscard]] QString SubmitInOwnEngine(const TFormCase& aCase, int32_t aCodePage) {
        Load(aCase.Form, PageURL(aCase.File), aCodePage);
        for (const auto& [id, text] : aCase.Typed) {
            auto& input = Get<TINPUT_Element>(id);
            input.OnLeftMouseButtonDown(0, {});
            // Sends one key press for each UTF-16 unit. The texts of the cases need one unit per
            // character; a character beyond U+FFFF would arrive as two presses.
            for (const QChar c : text)
                input.OnKeyPress(c.unicode(), 1);
        }
        for (const char* id : aCase.Clicked) {
            Get<TControlElement>(id).OnLeftMouseButtonDown(0, {});
            Document->UnClick();
        }
        auto& submit = Get<TControlElement>(aCase.Submit);
        submit.OnLeftMouseButtonDown(0, {});
        submit.OnLeftMouseButtonUp(0, {});
        // Exactly one action is expected, so a press that submits nothing and one that submits
        // twice both end here.
        if (Document->Actions.size() != 1)
            return u"no submission"_s;
        const TLinkActionInfo& action = Document->Actions[0];
        THost host;
        auto document = std::make_unique<TDocument>(THost::Parameters(), host.Side(), Link.get(), action.URI);
        if (action.FormDataSetList != nullptr)
            document->SetFormSubmission(*action.FormDataSetList, action.ContentType, aCodePage);
        host.Document = document.get();
        document->CreateThreads();
        // The caller reads the peer's record next, so the load, and the request with it, must be
        // over before this returns.
        if (!SpinUntil([&] { return host.Settled; }, LimitMs))
            return u"the answer did not load"_s;
        return {};
    }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    static inline std::unique_ptr<TPeerProcess> Peer;
    static inline std::unique_ptr<TDataFolder> DataFolder;
    static inline std::unique_ptr<TDownloadManager> Hub;
    static inline std::unique_ptr<TDocumentHubLink> Link;
    static inline QString StartError;
};

TEST_F(FormSubmissionOracle, RequestsAgreeWithChromiumByteForByte) {
    // Mixes fields that belong in a submission with some that HTML leaves out: the unchecked box
    // d, the disabled field, the one without a name and the submit button that was not pressed.
    // The hidden value has a space and a plus sign, which URL encoding must keep apart. Clicking
    // r2 moves the radio choice, so r is sent as 2 instead of 1.
    const QString fields =
        u"<input id=q name=q><input type=password id=p name=pw>"
        "<input type=hidden name=h value='x y+z'>"
        "<input type=checkbox id=c name=c value=on><input type=checkbox name=d value=off>"
        "<input type=radio name=r value=1 checked><input type=radio id=r2 name=r value=2>"
        "<input name=dis value=no disabled><input value=nameless>"
        "<input type=submit id=s name=go value=Go><input type=submit name=other value=No>"_s;
    const std::vector<TFormCase> cases = {
        {"GET",
         "get.html",
         u"<form action=/echo/get>"_s + fields + u"</form>"_s,
         {{"q", u"a b&c=d/?\u00e9\u20ac"_s}, {"p", u"s\u00e9cret"_s}},
         {"c", "r2"},
         "s"},
        {"URL-encoded POST in windows-1252",
         "post.cp1252.html",
         u"<form method=post action=/echo/post>"_s + fields + u"</form>"_s,
         {{"q", u"caf\u00e9 \u00fcber+%"_s}, {"p", u"pw"_s}},
         {"c"},
         "s"},
        {"multipart POST",
         "multi.html",
         u"<form method=POST enctype=multipart/form-data action=/echo/multi>"_s + fields +
             u"<input type=file name=upload></form>"_s,
         {{"q", u"line \u00e9\u20ac \"quoted\""_s}, {"p", u"secret"_s}},
         {"r2"},
         "s"},
    };
    // Shared by all cases, because a new TRecord would start at the first line and return the
    // earlier requests again.
    TRecord record(Folder->filePath(u"record.jsonl"_s));
    for (const TFormCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool cp1252 = QString::fromLatin1(c.File).endsWith(u".cp1252.html"_s);
        QFile page(Folder->filePath(QString::fromLatin1(c.File)));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        const QString html = u"<html><head><title>form</title></head><body>"_s + c.Form + u"</body></html>"_s;
        // The markup of these cases is plain ASCII, so both conversions write the same bytes.
        // Latin-1 differs from windows-1252 in the range 0x80 to 0x9F; a euro sign in the markup
        // of such a page would be lost here.
        page.write(cp1252 ? html.toLatin1() : html.toUtf8());
        page.close();

        const QString chromiumError = SubmitInChromium(c);
        ASSERT_TRUE(chromiumError.isEmpty()) << chromiumError.toStdString();
        const std::vector<TRequest> chromium = record.Take();
        ASSERT_EQ(chromium.size(), 1U);

        const QString ownError = SubmitInOwnEngine(c, cp1252 ? 1252 : 65001);
        ASSERT_TRUE(ownError.isEmpty()) << ownError.toStdString();
        const std::vector<TRequest> own = record.Take();
        ASSERT_EQ(own.size(), 1U);
        EXPECT_EQ(Normalized(own[0]).toStdString(), Normalized(chromium[0]).toStdString());
    }
}

// A page of the program's documents sizes its fields from the document's fonts: a field is as wide
// as its "size" in characters.
TEST_F(FormSubmissionOracle, FieldsTakeTheirSizeFromTheDocumentsFonts) {
    QFile page(Folder->filePath(u"sizes.html"_s));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><input id=a size=5><input id=b size=10><input id=s type=submit value=Go>"
               "<input id=t type=submit value='Go further'></body></html>");
    page.close();
    THost host;
    auto document =
        std::make_unique<TDocument>(THost::Parameters(), host.Side(), Link.get(), PageURL("sizes.html"));
    host.Document = document.get();
    document->CreateThreads();
    ASSERT_TRUE(SpinUntil([&] { return host.Settled; }, LimitMs));
    std::map<QString, float> widths;
    WalkChain(static_cast<TNode*>(document.get()), [&](TNode* aNode) {
        if (auto* input = dynamic_cast<TINPUT_Element*>(aNode); input != nullptr)
            widths[input->CssId()] = StyleInfoOf(*input).Computed.width.Value;
        // Descend makes the walk go on into the children; the inputs lie below the html and body
        // elements.
        return TWalkStep::Descend;
    });
    // Must hold before the lookups below, since operator[] would add a missing id with width 0
    // instead of failing.
    ASSERT_EQ(widths.size(), 4U);
    EXPECT_GT(widths[u"a"_s], 20.0F);
    // Five more characters, each at least a few pixels wide.
    EXPECT_GT(widths[u"b"_s] - widths[u"a"_s], 5 * 3.0F);
    // Neither button has a size, so the longer caption alone has to make "Go further" wider than
    // "Go".
    EXPECT_GT(widths[u"t"_s], widths[u"s"_s]);
}

} // namespace
