// Checks a 2,000-character window of real English text as an editor's spelling task does (the
// words cut, each checked against a dictionary loaded once), against Hunspell's own command
// `hunspell -l` on the same text. The command loads its dictionary on every run; the editor's
// checker keeps it loaded, which is the point of the comparison. Both must find the same words.

#include <cstdio>
#include <set>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include "BenchSupport.h"
#include "broker/spelling/SpellingTask_WordList.h"
#include "compose/spelling/SpellChecker.h"
#include "compose/spelling/SpellingTaskRunner.h"
#include "compose/spelling/SpellingWords.h"

namespace {

constexpr qsizetype kWindow = 2000;

// The licence text, every 40th word with two letters swapped so that there is something to find.
const QString& WindowText() {
    static const QString text = [] {
        QFile file(QStringLiteral("/usr/share/common-licenses/GPL-3"));
        if (!file.open(QIODevice::ReadOnly)) {
            return QString();
        }
        QStringList words = QString::fromUtf8(file.readAll()).mid(3000, kWindow).split(u' ');
        for (qsizetype i = 20; i < words.size(); i += 40) {
            if (words[i].size() > 3 && words[i].front().isLower()) {
                std::swap(words[i][1], words[i][2]);
            }
        }
        return words.join(u' ').left(kWindow);
    }();
    return text;
}

std::set<QString> OurMisspelt(TSpellChecker& aChecker) {
    TSpellingTask_WordList task;
    task.Language = QStringLiteral("en_US");
    (void)AppendWords(WindowText(), 0, task.WordList);
    RunSpellingTask(aChecker, task, [] { return false; });
    std::set<QString> misspelt;
    for (const TWordItem& word : task.WordList) {
        if (!word.Correct) {
            misspelt.insert(word.Text);
        }
    }
    return misspelt;
}

std::set<QString> CommandMisspelt() {
    QProcess process;
    process.start(QStringLiteral("hunspell"),
                  {QStringLiteral("-l"), QStringLiteral("-d"), QStringLiteral("en_US")});
    process.write(WindowText().toUtf8());
    process.closeWriteChannel();
    std::set<QString> misspelt;
    if (!process.waitForFinished(60000)) {
        return misspelt;
    }
    for (const QString& word :
         QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        misspelt.insert(word);
    }
    return misspelt;
}

TSpellChecker& Checker() {
    static TSpellChecker checker;
    static const bool loaded = [] {
        checker.SetDicPaths({QStringLiteral("/usr/share/hunspell/")});
        checker.SetLanguage(QStringLiteral("en_US"));
        return checker.Initialized();
    }();
    (void)loaded;
    return checker;
}

void BM_CheckerWindow(benchmark::State& aState) {
    if (!Checker().Initialized() || WindowText().isEmpty()) {
        aState.SkipWithError("no en_US dictionary or no text");
        return;
    }
    for (auto _ : aState) {
        benchmark::DoNotOptimize(OurMisspelt(Checker()));
    }
}
BENCHMARK(BM_CheckerWindow)->UseRealTime();

void BM_HunspellCommand(benchmark::State& aState) {
    for (auto _ : aState) {
        benchmark::DoNotOptimize(CommandMisspelt());
    }
}
BENCHMARK(BM_HunspellCommand)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [](const TRatioReporter& aReporter) {
        const std::set<QString> ours = OurMisspelt(Checker());
        const std::set<QString> theirs = CommandMisspelt();
        std::printf("misspelt words: %zu here, %zu by hunspell -l, %s\n", ours.size(), theirs.size(),
                    ours == theirs ? "the same" : "DIFFERENT");
        for (const QString& word : ours) {
            if (theirs.count(word) == 0) {
                std::printf("  only here: %s\n", qPrintable(word));
            }
        }
        for (const QString& word : theirs) {
            if (ours.count(word) == 0) {
                std::printf("  only by hunspell -l: %s\n", qPrintable(word));
            }
        }
        if (const auto times = aReporter.Times("BM_CheckerWindow", "BM_HunspellCommand")) {
            std::printf("checker window / hunspell -l time ratio: %.3f\n", times->first / times->second);
        }
    });
}
