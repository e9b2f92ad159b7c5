/*
 * Runs data:, file: and cid: addresses through a TDownloadManagerChildThread that works with fake
 * hub services, and checks the status, bytes and content type each fetch leaves in its element.
 * The SimpleFetch fixture has one worker per test; its Fetch method queues an element, starts the
 * worker on first use and blocks until the element has ended. The look-up tables and the English
 * texts are static and shared by the tests of a suite, while elements and message documents belong
 * to the single test.
 */
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "FakeFetchWorkerServices.h"
#include "broker/fetch/DownloadManagerChildThread.h"
#include "core/tables/GlobalLookupLists.h"
#include "i18n/BuiltInTexts.h"
#include "resources/ResourceOwner.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/ScopedUITextSource.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging; the fetches end long before.
constexpr int EndLimitMs = 60000;
constexpr int32_t KindText = 2;

// The program's own English texts, for the pages the look-ups write.
class TEnglishTexts final : public TUITextSource {
public:
    [[nodiscard]] QString GetItem(int32_t aIndex) const override {
        return BuiltInText(BuiltInEnglishCode, aIndex);
    }
};

// A message that holds the parts named in Parts, as a mail view does.
class TMessageDocument final : public TResourceOwner {
public:
    explicit TMessageDocument(int32_t aDocID) : FDocID(aDocID) {}
    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == TOwnerClass::Document;
    }
    [[nodiscard]] int32_t DocID() const override { return FDocID; }
    // A missing part returns false and leaves aStream alone, so it can be told from a part that is
    // present but empty.
    [[nodiscard]] bool CopyCIDToStream(const QString& aContentID, QByteArray& aStream) override {
        if (!Parts.contains(aContentID))
            return false;
        aStream = Parts.value(aContentID);
        return true;
    }
    // The keys are bare content IDs, without the "cid:" of the address.
    QMap<QString, QByteArray> Parts;

private:
    int32_t FDocID = 0;
};

// Runs elements through one fetch worker and waits for each to end.
class SimpleFetch : public ::testing::Test {
protected:
    // The derived suites inherit this pair, so the static tables are built and released once for
    // each suite and not for each test.
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        UseTexts.emplace(&Texts);
    }
    static void TearDownTestSuite() {
        // Released in the reverse order of the set-up.
        UseTexts.reset();
        Tables.reset();
    }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    // The returned reference stays valid during later fetches: Elements holds pointers, so growing
    // the vector does not move the element itself. aPrepare runs before the element is queued,
    // because the worker may begin on it as soon as it has been added.
    TFakeFetchElement& Fetch(const QString& aURL,
                             const std::function<void(TFakeFetchElement&)>& aPrepare = {}) {
        Elements.push_back(std::make_unique<TFakeFetchElement>(static_cast<uint32_t>(Elements.size() + 1),
                                                               KindText, aURL, Hub));
        TFakeFetchElement& element = *Elements.back();
        if (aPrepare)
            aPrepare(element);
        element.SetDownloaderThread(Worker.get());
        Worker->AddResource(&element);
        // The thread is started only for the first element; later ones join the queue of the
        // running worker.
        if (!Worker->Started())
            Worker->Start();
        // An ASSERT cannot be used in a function that returns a value. After a timeout the
        // unfinished element is returned and the caller's own checks go on.
        EXPECT_TRUE(Hub.WaitUntil([&] { return element.Ends() > 0; }, EndLimitMs));
        return element;
    }

    static inline TEnglishTexts Texts;
    static inline std::optional<TScopedUITextSource> UseTexts;
    // Members are destroyed in reverse order, so the declarations have to stay as they are: the
    // worker goes first, then the elements, then the documents they refer to, and last the hub
    // that the worker points to.
    TFakeFetchWorkerServices Hub;
    std::vector<std::unique_ptr<TMessageDocument>> Documents;
    // The worker goes first: it may still hand results to these.
    std::vector<std::unique_ptr<TFakeFetchElement>> Elements;
    std::unique_ptr<TDownloadManagerChildThread> Worker =
        std::make_unique<TDownloadManagerChildThread>(&Hub, 1);
};

// The first term alone would repeat every 256 bytes, and the second shifts it by one every 251
// bytes. Byte 0 is 0 while byte 131072 is 522 & 0xFF = 10, so chunks that were swapped or copied
// twice change the content.
QByteArray Pattern(int aSize) {
    QByteArray bytes(aSize, '\0');
    for (int i = 0; i < aSize; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

struct TDataCase {
    const char* Name;
    const char* URL;
    // PROCESSING is the status in which a successful fetch leaves the element; DOWNLOAD_ERROR
    // marks a failed one.
    uint8_t Status;
    QByteArray Body;
    // The element's content type and character set after the fetch.
    const char* ContentType = "";
    // Compared as a whole, so "" demands that no character set was found, whereas ContentType only
    // has to match the beginning.
    const char* CharSet = "";
};

// The bytes are stored as decoded, without conversion: %E9 stays the single byte E9 and the
// character set is only noted. An address without a media type gets text/plain with us-ascii, but
// a stated text/plain without a character set gets none. An empty payload counts as a failure.
const TDataCase DataCases[] = {
    {"Base64IsDecoded", "data:text/plain;base64,SGVsbG8sIFdvcmxkIQ==", TResourceElement::PROCESSING,
     "Hello, World!", "text/plain", ""},
    {"PercentFormIsDecoded", "data:text/html,%3Cp%3Ea%20b%3C%2Fp%3E", TResourceElement::PROCESSING,
     "<p>a b</p>", "text/html"},
    {"CharsetIsTaken", "data:text/plain;charset=iso-8859-1,caf%E9", TResourceElement::PROCESSING, "caf\xe9",
     "text/plain", "iso-8859-1"},
    {"NoMediaTypeIsPlainASCII", "data:,hi", TResourceElement::PROCESSING, "hi", "text/plain", "us-ascii"},
    {"FragmentIsNotData", "data:,abc#frag", TResourceElement::PROCESSING, "abc", "text/plain", "us-ascii"},
    {"EmptyPayloadFails", "data:text/plain,", TResourceElement::DOWNLOAD_ERROR, ""},
    {"MalformedBase64Fails", "data:;base64,SGV$sbG8", TResourceElement::DOWNLOAD_ERROR, ""},
    {"NoCommaFails", "data:text/plain;base64", TResourceElement::DOWNLOAD_ERROR, ""},
};

class SimpleFetchData : public SimpleFetch, public ::testing::WithParamInterface<TDataCase> {};

TEST_P(SimpleFetchData, DecodesTheAddress) {
    const TDataCase& c = GetParam();
    TFakeFetchElement& element = Fetch(QString::fromUtf8(c.URL));
    EXPECT_EQ(element.Status(), c.Status);
    EXPECT_EQ(element.Bytes(), c.Body);
    // The type and character set are checked for successful rows only; the failing rows do not
    // state any.
    if (c.Status == TResourceElement::PROCESSING) {
        EXPECT_TRUE(element.ContentType().startsWith(QString::fromUtf8(c.ContentType), Qt::CaseInsensitive))
            << element.ContentType().toStdString();
        EXPECT_EQ(element.CharSet().toLower(), QString::fromUtf8(c.CharSet));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SimpleFetchData, ::testing::ValuesIn(DataCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

struct TFileCase {
    const char* Name;
    // Relative to the test's folder; "" is the folder itself.
    const char* Path;
    uint8_t Status;
    // -1 means that the file is not created at all, while 0 creates an empty one.
    int Size;
};

// 131072 bytes fill one chunk exactly, and 300000 make two full chunks and a remainder of 37856.
// Unlike an empty data: payload, an empty file is a success.
const TFileCase FileCases[] = {
    {"EmptyFileIsEmpty", "empty.bin", TResourceElement::PROCESSING, 0},
    {"OneChunk", "one.bin", TResourceElement::PROCESSING, 131072},
    {"ThreeChunksWithARemainder", "three.bin", TResourceElement::PROCESSING, 300000},
    {"MissingFileFails", "missing.bin", TResourceElement::DOWNLOAD_ERROR, -1},
};

class SimpleFetchFile : public SimpleFetch, public ::testing::WithParamInterface<TFileCase> {};

TEST_P(SimpleFetchFile, CopiesTheWholeFile) {
    const TFileCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QString::fromUtf8(c.Path));
    // The limit at 0 is for the row with -1, which is no usable length for Pattern.
    const QByteArray content = Pattern(std::max(c.Size, 0));
    if (c.Size >= 0) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }
    TFakeFetchElement& element = Fetch(QUrl::fromLocalFile(path).toString());
    EXPECT_EQ(element.Status(), c.Status);
    if (c.Size > 0) {
        // Comparing hashes keeps a failure message short, where comparing the contents could print
        // hundreds of thousands of bytes.
        EXPECT_EQ(QCryptographicHash::hash(element.Bytes(), QCryptographicHash::Sha256),
                  QCryptographicHash::hash(content, QCryptographicHash::Sha256));
    }
    if (c.Status == TResourceElement::DOWNLOAD_ERROR) {
        EXPECT_TRUE(element.ResponseText().trimmed().isEmpty()) << element.ResponseText().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SimpleFetchFile, ::testing::ValuesIn(FileCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST_F(SimpleFetch, DeviceIsNotRead) {
    // /dev/zero never ends: reading it would fill memory.
    TFakeFetchElement& element = Fetch(u"file:///dev/zero"_s);
    EXPECT_EQ(element.Status(), TResourceElement::DOWNLOAD_ERROR);
    EXPECT_TRUE(element.Bytes().isEmpty());
}

TEST_F(SimpleFetch, FolderIsListedWithEscapedNames) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"sub <dir>"_s));
    // The names hold characters that have a meaning in HTML. Written as they are, the first would
    // open a tag and the quotes of the second could end an attribute.
    for (const QString& name : {u"<b onmouseover=x>.txt"_s, u"a&b \"q\".txt"_s, u"plain.txt"_s}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("12345"), 5);
    }
    TFakeFetchElement& element = Fetch(QUrl::fromLocalFile(folder.path()).toString());
    ASSERT_EQ(element.Status(), TResourceElement::PROCESSING);
    EXPECT_TRUE(element.ContentType().startsWith(u"text/html"_s)) << element.ContentType().toStdString();
    const QString page = QString::fromUtf8(element.Bytes());
    const QString base = QUrl::fromLocalFile(folder.path()).toString(QUrl::FullyEncoded);
    EXPECT_FALSE(page.contains(u"<b "_s)) << page.toStdString();
    EXPECT_FALSE(page.contains(u"\"q\""_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"&lt;b onmouseover=x&gt;.txt</a>"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"a&amp;b &quot;q&quot;.txt</a>"_s)) << page.toStdString();
    // The link needs a different escaping from the visible name: the & becomes %26 in the address
    // but &amp; in the text.
    EXPECT_TRUE(page.contains(base + u"/a%26b%20%22q%22.txt\""_s)) << page.toStdString();
    // Folders come first.
    EXPECT_LT(page.indexOf(u"sub &lt;dir&gt;/</a>"_s), page.indexOf(u"plain.txt</a>"_s));
    // The second column is the size, here the five bytes written above.
    EXPECT_TRUE(page.contains(u"plain.txt</a></td><td>5</td>"_s)) << page.toStdString();
}

TEST_F(SimpleFetch, PartIsFoundOnlyInTheMessageThatHoldsIt) {
    Documents.push_back(std::make_unique<TMessageDocument>(1));
    Documents.push_back(std::make_unique<TMessageDocument>(2));
    Documents[0]->Parts.insert(u"part1@example.test"_s, "image bytes");
    TFakeFetchElement& own = Fetch(u"cid:part1@example.test"_s, [&](TFakeFetchElement& aElement) {
        ASSERT_TRUE(aElement.AddDocument(Documents[0].get()));
    });
    // The same address as before, but with the document that has no parts, so only the document
    // can make the results differ.
    TFakeFetchElement& other = Fetch(u"cid:part1@example.test"_s, [&](TFakeFetchElement& aElement) {
        ASSERT_TRUE(aElement.AddDocument(Documents[1].get()));
    });
    EXPECT_EQ(own.Status(), TResourceElement::PROCESSING);
    EXPECT_EQ(own.Bytes(), QByteArray("image bytes"));
    // Another message's part is not reachable: the fetch ends with nothing.
    EXPECT_EQ(other.Status(), TResourceElement::PROCESSING);
    EXPECT_TRUE(other.Bytes().isEmpty());
}

} // namespace
