// A 1 MB RTF file converted to HTML by the program's RTF reader (read, tree, processing walk,
// conversion) against unrtf --html on the same file, wall clock, with the ratio printed after the
// run. The file is made here: paragraphs of western and Cyrillic text in several fonts, colours,
// sizes and styles, bulleted lists, \u characters and nested groups, as an editor writes them.
#include <cstdio>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "compose/rtf/RTFDocument.h"

namespace {

QByteArray MakeRTF(qsizetype aSize) {
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
        "{\\f1\\froman\\fcharset204 Times New Roman;}{\\f2\\fmodern\\fcharset0 Courier New;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}\r\n"
        "{\\*\\generator Bench;}\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    int paragraph = 0;
    while (rtf.size() < aSize) {
        const int n = paragraph++;
        if (n % 7 == 0) {
            rtf += "{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720 ";
        }
        rtf += "\\cf" + QByteArray::number(n % 4) + "\\fs" + QByteArray::number(18 + 2 * (n % 6)) +
               " Paragraph ";
        rtf += QByteArray::number(n);
        rtf += " of the message: {\\b bold words} and {\\i italic \\ul underlined\\ulnone  text}, caf\\'e9 "
               "na\\'efve \\ldblquote quoted\\rdblquote\\emdash then \\f1 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 "
               "\\'ec\\'e8\\'f0\\f0  and \\u8364? euro \\u-10179?\\u-8704? face.\\tab {{{nested {\\strike "
               "deep}}}} "
               "\\f2 code(); \\f0 <tags> & ampersands\\par\r\n";
        if (n % 7 == 6) {
            rtf += "\\pard\\qc centred line\\line second\\par\\pard ";
        }
    }
    rtf += "}";
    return rtf;
}

struct TFixture {
    QTemporaryDir Folder;
    QString Path;
    qsizetype Size = 0;
};

const TFixture& Fixture() {
    static TFixture* fixture = [] {
        auto* made = new TFixture;
        made->Path = made->Folder.filePath(QStringLiteral("bench.rtf"));
        const QByteArray rtf = MakeRTF(1 << 20);
        QFile file(made->Path);
        if (file.open(QIODevice::WriteOnly) && file.write(rtf) == rtf.size()) {
            made->Size = rtf.size();
        }
        return made;
    }();
    return *fixture;
}

void BM_RTFDocument(benchmark::State& aState) {
    qsizetype htmlSize = 0;
    for (auto _ : aState) {
        QFile file(Fixture().Path);
        if (!file.open(QIODevice::ReadOnly)) {
            aState.SkipWithError("the RTF file could not be read");
            return;
        }
        TRTFDocument document;
        static_cast<void>(document.ParseString(QString::fromLatin1(file.readAll())));
        document.ProcessDoc();
        htmlSize = document.AsHTMLString().size();
        benchmark::DoNotOptimize(htmlSize);
    }
    aState.counters["html_chars"] = double(htmlSize);
}

void BM_UnrtfHTML(benchmark::State& aState) {
    qsizetype htmlSize = 0;
    for (auto _ : aState) {
        QProcess unrtf;
        unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), Fixture().Path});
        if (!unrtf.waitForFinished(120000) || unrtf.exitCode() != 0) {
            aState.SkipWithError("unrtf did not convert the file (scripts/install-deps.sh installs it)");
            return;
        }
        htmlSize = unrtf.readAllStandardOutput().size();
        benchmark::DoNotOptimize(htmlSize);
    }
    aState.counters["html_bytes"] = double(htmlSize);
}

BENCHMARK(BM_RTFDocument)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_UnrtfHTML)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [](const TRatioReporter& aReporter) {
        std::printf("RTF file: %lld bytes\n", static_cast<long long>(Fixture().Size));
        if (const auto times = aReporter.Times("BM_RTFDocument", "BM_UnrtfHTML"))
            std::printf("RTF document / unrtf --html conversion time ratio: %.2f\n",
                        times->first / times->second);
    });
}
