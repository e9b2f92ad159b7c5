// A 5 MB RTF file written by LibreOffice Writer (data/README.md) converted to HTML by the program's
// RTF reader (read, tree, processing walk, conversion) against unrtf --html on the same file, in
// one run: wall clock with the ratio printed after the run, and the peak memory of each, measured
// in a process of its own, with their ratio.
#include <cstdio>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include "BenchSupport.h"
#include "compose/rtf/RTFDocument.h"
#include "support/TestPath.h"

namespace {

struct TFixture {
    QTemporaryDir Folder;
    QString Path;
    qsizetype Size = 0;
};

// The file is kept compressed beside the bench; xz unpacks it into a temporary folder.
const TFixture& Fixture() {
    static TFixture* fixture = [] {
        auto* made = new TFixture;
        made->Path = made->Folder.filePath(QStringLiteral("libreoffice.rtf"));
        QProcess xz;
        xz.start(QStringLiteral("xz"), {QStringLiteral("-dc"), TestPath(RTF_BENCH_FILE)});
        if (!xz.waitForFinished(60000) || xz.exitCode() != 0)
            return made;
        const QByteArray rtf = xz.readAllStandardOutput();
        QFile file(made->Path);
        if (file.open(QIODevice::WriteOnly) && file.write(rtf) == rtf.size())
            made->Size = rtf.size();
        return made;
    }();
    return *fixture;
}

qsizetype ConvertedSize(const QString& aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    TRTFDocument document;
    static_cast<void>(document.ParseBytes(file.readAll()));
    document.ProcessDoc();
    return document.AsHTMLString().size();
}

void BM_RTFDocument(benchmark::State& aState) {
    qsizetype htmlSize = 0;
    for (auto _ : aState) {
        htmlSize = ConvertedSize(Fixture().Path);
        if (htmlSize < 0) {
            aState.SkipWithError("the RTF file could not be read");
            return;
        }
        benchmark::DoNotOptimize(htmlSize);
    }
    aState.counters["html_chars"] = double(htmlSize);
}

void RunUnrtf() {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    const QByteArray path = Fixture().Path.toLocal8Bit();
    // unrtf writes the pictures it finds into the working folder.
    if (chdir(QFile::encodeName(Fixture().Folder.path()).constData()) != 0)
        _exit(126);
    execlp("unrtf", "unrtf", "--html", path.constData(), static_cast<char*>(nullptr));
    _exit(127);
}

void BM_UnrtfHTML(benchmark::State& aState) {
    qsizetype htmlSize = 0;
    for (auto _ : aState) {
        QProcess unrtf;
        unrtf.setWorkingDirectory(Fixture().Folder.path());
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

// The peak resident memory, in KiB, of a child process that runs aWork; -1 when it failed.
long ChildPeakKiB(const std::function<void()>& aWork) {
    const pid_t child = fork();
    if (child == 0) {
        aWork();
        _exit(0);
    }
    int status = 0;
    rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

// The middle of three measurements: where the allocator places the file's bytes varies from run
// to run by a few MiB.
long MedianPeakKiB(const std::function<void()>& aWork) {
    std::array<long, 3> peaks {ChildPeakKiB(aWork), ChildPeakKiB(aWork), ChildPeakKiB(aWork)};
    std::sort(peaks.begin(), peaks.end());
    return peaks[0] < 0 ? -1 : peaks[1];
}

} // namespace

int main(int argc, char** argv) {
    if (Fixture().Size == 0) {
        std::fprintf(stderr, "the RTF file could not be unpacked (xz is in xz-utils)\n");
        return 1;
    }
    // Measured first, while this process is still small: the child starts with its pages.
    const long baseKiB = MedianPeakKiB([] {});
    const long oursKiB = MedianPeakKiB([] { static_cast<void>(ConvertedSize(Fixture().Path)); });
    const long unrtfKiB = MedianPeakKiB(RunUnrtf);
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [&](const TRatioReporter& aReporter) {
        std::printf("RTF file written by LibreOffice: %lld bytes\n", static_cast<long long>(Fixture().Size));
        if (const auto times = aReporter.Times("BM_RTFDocument", "BM_UnrtfHTML"))
            std::printf("RTF document / unrtf --html conversion time ratio: %.2f\n",
                        times->first / times->second);
        std::printf("peak memory (middle of three runs): RTF document %.1f MiB (a process doing nothing: "
                    "%.1f MiB), unrtf --html "
                    "%.1f MiB\n",
                    double(oursKiB) / 1024.0, double(baseKiB) / 1024.0, double(unrtfKiB) / 1024.0);
        if (oursKiB > 0 && unrtfKiB > 0)
            std::printf("RTF document / unrtf --html peak memory ratio: %.2f\n",
                        double(oursKiB) / double(unrtfKiB));
    });
}
