// A page's source and its server's answer as the host window gets them from the document: the
// source text for a text tab, the server information in a window of its own; the main text saved
// to a chosen file or, under a free name made from its address, into a folder; a background image
// saved the same way. Pages and images come from the loopback document peer and a local file.
#include <memory>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/URI.h"
#include "engine/document/Document.h"
#include "engine/view/DocPanel.h"
#include "engine/view/ServerInfoDialog.h"
#include "support/PeerHubRun.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 60000;

// What the peer answers for /styled.
const QByteArray StyledPage = "<html><head><link rel=\"stylesheet\" href=\"/sheet.css\"></head>"
                              "<body><p id=\"t\">styled</p></body></html>";

// What the peer answers for /pics/dot.gif.
const QByteArray DotGIF =
    QByteArray::fromHex("47494638396101000100800000ffffff0000002c00000000010001000002024401003b");

QByteArray Contents(const QString& aFileName) {
    QFile file(aFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DocSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Pages.Start(TestPath(DOCUMENT_PEER_SCRIPT), LimitMs); }
    static void TearDownTestSuite() { Pages.Stop(); }

    void SetUp() override {
        ASSERT_TRUE(Pages.StartError.isEmpty()) << Pages.StartError.toStdString();
        ASSERT_TRUE(Dir.isValid());
        Panel = std::make_unique<THTMLDocPanel>();
        Panel->resize(320, 240);
        Panel->SetHub(Pages.Run->Link.get());
        Panel->Events().OnDocProcessed = [this] { ++Processed; };
        Panel->Events().OnShowSource = [this](const QString& aSource, const QString& aURI) {
            Sources.emplace_back(aSource, aURI);
        };
        Panel->show();
    }

    [[nodiscard]] static QString URL(const QString& aPath) { return Pages.URL(aPath); }

    [[nodiscard]] bool Load(const QString& aAddress) {
        const int before = Processed;
        return !Panel->LoadFromURI(aAddress, false).isEmpty() &&
               SpinUntil([&] { return Processed > before; }, LimitMs);
    }

    // The server information window once it opened; nullptr when it never did.
    [[nodiscard]] TServerInfoDialog* ServerInfo() {
        if (!Panel->ViewServerInfo() ||
            !SpinUntil([&] { return Panel->ServerInfoWindow() != nullptr; }, LimitMs))
            return nullptr;
        return dynamic_cast<TServerInfoDialog*>(Panel->ServerInfoWindow());
    }

    static inline TPeerHubRun Pages;
    QTemporaryDir Dir;
    std::unique_ptr<THTMLDocPanel> Panel;
    int Processed = 0;
    std::vector<std::pair<QString, QString>> Sources;
};

TEST_F(DocSourceTest, TheSourceAndTheServersAnswerReachTheHost) {
    ASSERT_TRUE(Load(URL(u"/styled"_s)));
    ASSERT_TRUE(Panel->ViewSource());
    ASSERT_TRUE(SpinUntil([&] { return !Sources.empty(); }, LimitMs));
    EXPECT_EQ(Sources.front().first, QString::fromUtf8(StyledPage));
    EXPECT_EQ(Sources.front().second, URL(u"/styled"_s));

    const TServerInfoDialog* info = ServerInfo();
    ASSERT_NE(info, nullptr);
    // The peer, Python's HTTP server, names itself and answers in HTTP 1.1.
    EXPECT_TRUE(info->SoftwareName().startsWith(u"BaseHTTP"_s)) << info->SoftwareName().toStdString();
    EXPECT_TRUE(info->Response().contains(u"200"_s)) << info->Response().toStdString();
    EXPECT_EQ(info->Protocol(), u"HTTP v1.1"_s);
    EXPECT_EQ(info->Security(), u"Unencrypted connection."_s);
    EXPECT_TRUE(Panel->ServerInfoWindow()->isModal());
    Panel->ServerInfoWindow()->close();
    EXPECT_TRUE(SpinUntil([&] { return Panel->ServerInfoWindow() == nullptr; }, LimitMs));
}

TEST_F(DocSourceTest, ThePageIsSavedToAChosenFileAndUnderFreeNamesIntoAFolder) {
    ASSERT_TRUE(Load(URL(u"/styled"_s)));
    const TDocument* document = Panel->Document();
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(SpinUntil([&] { return document->DocStatus() == DocStatus::IDLE; }, LimitMs));
    EXPECT_FALSE(document->SaveToFile(QString()));

    const QString chosen = Dir.filePath(u"chosen.html"_s);
    ASSERT_TRUE(document->SaveToFile(chosen));
    EXPECT_EQ(Contents(chosen), StyledPage);

    // Into a folder: named after the address, a second save never over the first.
    const QString folder = Dir.filePath(u"saved"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    QString first;
    QString second;
    ASSERT_TRUE(document->SaveSourceToDirectory(folder, &first));
    ASSERT_TRUE(document->SaveSourceToDirectory(folder, &second));
    EXPECT_NE(first, second);
    for (const QString& saved : {first, second}) {
        EXPECT_EQ(QFileInfo(saved).absolutePath(), QFileInfo(folder).absoluteFilePath());
        EXPECT_TRUE(QFileInfo(saved).fileName().startsWith(u"styled"_s)) << saved.toStdString();
        EXPECT_EQ(Contents(saved), StyledPage);
    }
}

TEST_F(DocSourceTest, ABackgroundImageIsSavedUnderFreeNames) {
    QFile page(Dir.filePath(u"page.html"_s));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write((u"<html><body style=\"background-image: url(%1)\"><p>text</p></body></html>"_s.arg(
                    URL(u"/pics/dot.gif"_s)))
                   .toUtf8());
    page.close();
    TURI uri;
    uri.SetFilePath(page.fileName());
    ASSERT_TRUE(Load(uri.URI()));
    TDocument* document = Panel->Document();
    ASSERT_NE(document, nullptr);
    const TElement* body = document->BODYNode();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(SpinUntil([&] { return TDocument::HasBackgroundImage(*body); }, LimitMs));
    const TElement* html = document->HTMLNode();
    ASSERT_NE(html, nullptr);
    EXPECT_FALSE(TDocument::HasBackgroundImage(*html));
    EXPECT_FALSE(TDocument::SaveBackgroundImage(*html, Dir.path())) << "no image, nothing saved";

    const QString folder = Dir.filePath(u"images"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    QString first;
    QString second;
    ASSERT_TRUE(TDocument::SaveBackgroundImage(*body, folder, &first));
    ASSERT_TRUE(TDocument::SaveBackgroundImage(*body, folder, &second));
    EXPECT_EQ(QFileInfo(first).fileName(), u"dot.gif"_s);
    EXPECT_NE(first, second);
    EXPECT_EQ(Contents(first), DotGIF);
    EXPECT_EQ(Contents(second), DotGIF);
}

} // namespace
