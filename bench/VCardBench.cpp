#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include "BenchSupport.h"
#include "storage/contacts/VCard.h"
#include "storage/contacts/VCardParser.h"

namespace {

// A ".vcf" file of 5,000 cards in the three versions, as address book exports hold them: names,
// several typed addresses and telephones, postal addresses, notes with escapes, folded lines,
// quoted-printable 2.1 values and a small inline photo in every tenth card.
struct TFixture {
    static constexpr int32_t Cards = 5000;
    QByteArray File;

    TFixture() {
        QString text;
        for (int32_t i = 0; i < Cards; ++i) {
            const QString n = QString::number(i);
            switch (i % 3) {
            case 0:
                text +=
                    QStringLiteral(
                        "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann Example %1\r\nN:Example;Ann;;;\r\n"
                        "EMAIL;TYPE=work;PREF=1:ann%1@example.org\r\nEMAIL;TYPE=home:ann%1@example.net\r\n"
                        "TEL;VALUE=uri;TYPE=\"voice,cell\":tel:+1-555-01%1\r\n"
                        "ADR;TYPE=work:;;%1 Main Street;Springfield;IL;62701;USA\r\n"
                        "BDAY:19850412\r\nNOTE:A note with a comma\\, a semicolon\\; and a line\\nbreak, "
                        "long enough to be\r\n  folded by its writer.\r\nREV:20240101T120000Z\r\n")
                        .arg(n);
                break;
            case 1:
                text += QStringLiteral(
                            "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:J\u00FCrgen M\u00FCller %1\r\n"
                            "N:M\u00FCller;J\u00FCrgen;;;\r\nEMAIL;TYPE=INTERNET,pref:j%1@example.de\r\n"
                            "TEL;TYPE=WORK,VOICE:+49 30 %1\r\nBDAY:1970-01-02\r\nORG:Acme;Sales\r\n"
                            "CATEGORIES:friends,work\r\n")
                            .arg(n);
                break;
            default:
                text +=
                    QStringLiteral("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Smith;John\r\nFN:John Smith %1\r\n"
                                   "TEL;HOME;VOICE:(111) 555-%1\r\nEMAIL;PREF;INTERNET:john%1@example.com\r\n"
                                   "LABEL;HOME;ENCODING=QUOTED-PRINTABLE:%1 Elm St=0D=0AAnytown=\r\n, CA\r\n")
                        .arg(n);
                break;
            }
            if (i % 10 == 0)
                text += QStringLiteral(
                    "PHOTO;ENCODING=b;TYPE=PNG:iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4"
                    "2mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==\r\n");
            text += QStringLiteral("END:VCARD\r\n");
        }
        File = text.toUtf8();
    }
};

TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

// The whole file read into cards.
bool ReadAll(const TFixture& aFixture) {
    TVCardParser parser;
    const bool whole = parser.LoadFromBytes(aFixture.File) && parser.Cards().size() == TFixture::Cards;
    benchmark::DoNotOptimize(parser.Cards().data());
    return whole;
}

// Read, every card made whole as vCard 4.0 and written out.
bool ReadAndWrite(const TFixture& aFixture) {
    TVCardParser parser;
    if (!parser.LoadFromBytes(aFixture.File) || parser.Cards().size() != TFixture::Cards)
        return false;
    QByteArray out;
    QBuffer stream(&out);
    stream.open(QIODevice::WriteOnly);
    for (const auto& card : parser.Cards())
        if (!card->CheckIntegrity() || !card->SaveToStream(&stream))
            return false;
    benchmark::DoNotOptimize(out.data());
    return out.size() > aFixture.File.size() / 2;
}

// The reference: the bytes decoded and cut into lines, the least a reader of the text must do.
bool DecodeAndSplit(const TFixture& aFixture) {
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(aFixture.File);
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    benchmark::DoNotOptimize(lines.data());
    return !lines.isEmpty();
}

constexpr double MinSeconds = 2.0;

template <bool (*TPass)(const TFixture&)> void BM_Pass(benchmark::State& aState) {
    const TFixture& fixture = Fixture();
    if (!TPass(fixture)) {
        aState.SkipWithError("the cards were not read and written whole");
        return;
    }
    for (auto _ : aState) {
        if (!TPass(fixture)) {
            aState.SkipWithError("the cards were not read and written whole");
            return;
        }
    }
    aState.SetItemsProcessed(aState.iterations() * TFixture::Cards);
}
BENCHMARK(BM_Pass<ReadAll>)->Name("BM_VCardRead")->MinTime(MinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pass<ReadAndWrite>)
    ->Name("BM_VCardReadWrite")
    ->MinTime(MinSeconds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pass<DecodeAndSplit>)
    ->Name("BM_DecodeAndSplit")
    ->MinTime(MinSeconds)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
        std::printf("File: %lld bytes, %d cards\n", static_cast<long long>(Fixture().File.size()),
                    TFixture::Cards);
        if (const auto times = aReporter.Times("BM_VCardRead", "BM_DecodeAndSplit"))
            std::printf("vCard read / decode and split time ratio: %.2f\n", times->first / times->second);
        if (const auto times = aReporter.Times("BM_VCardReadWrite", "BM_DecodeAndSplit"))
            std::printf("vCard read and write / decode and split time ratio: %.2f\n",
                        times->first / times->second);
    });
}
