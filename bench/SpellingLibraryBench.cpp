// Checks 100 KB of real English text (licence texts Debian ships), cut into words as the editor's
// spelling task cuts them, through the composer's checker and through Hunspell's library called
// directly on the same words with the same dictionary. The difference is what the checker adds to
// the library per word: the conversion to the dictionary's encoding and the calls around it.

#include <cstdio>
#include <string>
#include <vector>

#include <hunspell.hxx>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include "BenchSupport.h"
#include "compose/spelling/SpellChecker.h"
#include "compose/spelling/SpellingWords.h"

namespace {

constexpr qsizetype kTextSize = 100 * 1024;
const QString kDictionaries = QStringLiteral("/usr/share/hunspell/");

const std::vector<QString>& Words() {
    static const std::vector<QString> words = [] {
        QString text;
        for (const char* name : {"GPL-3", "LGPL-2.1", "MPL-1.1", "Apache-2.0", "GFDL-1.3", "Artistic"}) {
            QFile file(QStringLiteral("/usr/share/common-licenses/") + QString::fromLatin1(name));
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        std::vector<QString> cut;
        std::vector<TWordItem> items;
        static_cast<void>(AppendWords(text.left(kTextSize), 0, items));
        for (const TWordItem& item : items)
            cut.push_back(item.Text);
        return cut;
    }();
    return words;
}

TSpellChecker& Checker() {
    static TSpellChecker checker;
    static const bool loaded = [] {
        checker.SetDicPaths({kDictionaries});
        checker.SetLanguage(QStringLiteral("en_US"));
        return checker.Initialized();
    }();
    static_cast<void>(loaded);
    return checker;
}

Hunspell& Library() {
    static Hunspell library((kDictionaries + QStringLiteral("en_US.aff")).toLocal8Bit().constData(),
                            (kDictionaries + QStringLiteral("en_US.dic")).toLocal8Bit().constData());
    return library;
}

// The same words as the library takes them, made before the timing.
const std::vector<std::string>& LibraryWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> converted;
        for (const QString& word : Words())
            converted.push_back(word.toStdString());
        return converted;
    }();
    return words;
}

int CheckerMisspelt() {
    int misspelt = 0;
    for (const QString& word : Words())
        misspelt += Checker().CheckSpelling(word) ? 0 : 1;
    return misspelt;
}

int LibraryMisspelt() {
    int misspelt = 0;
    for (const std::string& word : LibraryWords())
        misspelt += Library().spell(word) ? 0 : 1;
    return misspelt;
}

void BM_Checker(benchmark::State& aState) {
    if (!Checker().Initialized() || Words().empty()) {
        aState.SkipWithError("no en_US dictionary or no text");
        return;
    }
    for (auto _ : aState)
        benchmark::DoNotOptimize(CheckerMisspelt());
}
BENCHMARK(BM_Checker);

void BM_HunspellLibrary(benchmark::State& aState) {
    // The dictionary is loaded and the words converted before the timing, as for the checker.
    static_cast<void>(Library());
    static_cast<void>(LibraryWords());
    for (auto _ : aState)
        benchmark::DoNotOptimize(LibraryMisspelt());
}
BENCHMARK(BM_HunspellLibrary);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
        const int ours = CheckerMisspelt();
        const int theirs = LibraryMisspelt();
        std::printf("%zu words; misspelt: %d by the checker, %d by the library (%s)\n", Words().size(), ours,
                    theirs, ours == theirs ? "the same" : "DIFFERENT");
        if (const auto times = aReporter.Times("BM_Checker", "BM_HunspellLibrary"))
            std::printf("checker / Hunspell library CPU ratio: %.3f (goal at most 1.2)\n",
                        times->first / times->second);
    });
}
