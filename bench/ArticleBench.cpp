#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include <QByteArray>

#include <gmime/gmime.h>

#include "BenchSupport.h"
#include "storage/messages/Article.h"
#include "storage/messages/ArticleInfo.h"

namespace {

constexpr int AttachmentCount = 3;

// A message of about 20 MB as a mail client sends it: a plain and an HTML text and three binary
// attachments in base64, composed once by the message object.
struct TFixture {
    QByteArray Bytes;

    TFixture() {
        constexpr qsizetype AttachmentSize = 5 * 1024 * 1024;
        TArticleInfo info;
        info.FFromAddress = QStringLiteral("ann@example.org");
        info.FSubject = QStringLiteral("Three large files");
        info.FRecipients = {
            {TRecipientItem::KindTo, QStringLiteral("Bob"), QStringLiteral("bob@example.net")}};
        info.FText = QStringLiteral("The files are attached.\r\n").repeated(200);
        info.FHTML = QStringLiteral("<html><body>") +
                     QStringLiteral("<p>The files are attached.</p>").repeated(200) +
                     QStringLiteral("</body></html>");
        uint32_t seed = 12345;
        for (int i = 0; i < AttachmentCount; ++i) {
            QByteArray data(AttachmentSize, Qt::Uninitialized);
            for (char& byte : data) {
                seed = seed * 1103515245u + 12345u;
                byte = static_cast<char>(seed >> 24);
            }
            info.AddAttachment(data, QStringLiteral("file%1.bin").arg(i),
                               QStringLiteral("application/octet-stream"));
        }
        TArticle article;
        if (article.CopyFromInfo(info, false))
            Bytes = article.SaveToBytes();
    }
};

const TFixture& Fixture() {
    static const TFixture fixture;
    return fixture;
}

// Ours: the bytes read into the message object, its attachments taken out as the viewer and the
// composer take them, and its stored (compressed) form made.
bool ParseAndStore(const TFixture& aFixture) {
    TArticle article;
    TArticleInfo info;
    if (!article.LoadFromBytes(aFixture.Bytes) || !article.CopyToInfo(info, true))
        return false;
    const QByteArray stored = article.SaveToCompressedStream();
    benchmark::DoNotOptimize(stored.constData());
    return info.FAttachments.size() == AttachmentCount && !stored.isEmpty();
}

void DecodeAttachment(GMimeObject* /*aParent*/, GMimeObject* aPart, gpointer aData) {
    if (!GMIME_IS_PART(aPart) || !g_mime_part_is_attachment(GMIME_PART(aPart)))
        return;
    GMimeStream* stream = g_mime_stream_mem_new();
    g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(GMIME_PART(aPart)), stream);
    benchmark::DoNotOptimize(g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream))->data);
    g_object_unref(stream);
    ++*static_cast<int*>(aData);
}

// The reference: GMime's own parse of the same bytes with every attachment decoded into memory.
bool GMimeParse(const TFixture& aFixture) {
    GMimeStream* stream =
        g_mime_stream_mem_new_with_buffer(aFixture.Bytes.constData(), aFixture.Bytes.size());
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
    int attachments = 0;
    if (message != nullptr) {
        g_mime_message_foreach(message, DecodeAttachment, &attachments);
        g_object_unref(message);
    }
    g_object_unref(parser);
    g_object_unref(stream);
    return attachments == AttachmentCount;
}

// One untimed pass first on both sides, then passes for at least MinSeconds, so that both compare
// warm passes.
constexpr double MinSeconds = 2.0;

template <bool (*TPass)(const TFixture&)> void BM_Pass(benchmark::State& aState) {
    const TFixture& fixture = Fixture();
    if (!TPass(fixture)) {
        aState.SkipWithError("the message was not read whole");
        return;
    }
    for (auto _ : aState) {
        if (!TPass(fixture)) {
            aState.SkipWithError("the message was not read whole");
            return;
        }
    }
    aState.SetBytesProcessed(aState.iterations() * fixture.Bytes.size());
}
BENCHMARK(BM_Pass<ParseAndStore>)
    ->Name("BM_ArticleParseAndStore")
    ->MinTime(MinSeconds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pass<GMimeParse>)->Name("BM_GMimeParse")->MinTime(MinSeconds)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
        std::printf("Message: %lld bytes, %d attachments\n", static_cast<long long>(Fixture().Bytes.size()),
                    AttachmentCount);
        if (const auto times = aReporter.Times("BM_ArticleParseAndStore", "BM_GMimeParse"))
            std::printf("Message object parse and store / GMime parse time ratio: %.2f\n",
                        times->first / times->second);
    });
}
