#include <cstdio>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>

#include "BenchSupport.h"
#include "engine/elements/TextAreaEditor.h"

// The cost of one typed key in a wrapping text area: the character goes in and every paragraph is
// wrapped again, its prefixes measured in a real font. The 100 KB text is measured against a 25 KB
// one of the same paragraphs; the work grows with the text, so the ratio should stay near 4.

namespace {

// A text area 300 pixels wide in the default font, wrapping soft.
class TMeasuredView final : public TTextAreaView {
public:
    TMeasuredView() : FMetrics(QFont(QStringLiteral("DejaVu Sans Mono"), 10)) {}
    int32_t TextWidth(const QString& aText) override { return FMetrics.horizontalAdvance(aText); }
    int32_t WrapWidth() override { return 300; }
    void RowsChanged() override {}
    int32_t RowsPerPage() override { return 20; }
    void Repaint() override {}
    void CaretMoved() override {}
    void SetHasSelection(bool) override {}
    void RestartCaretBlink() override {}
    QString ClipboardText() override { return {}; }
    void SetClipboardText(const QString&) override {}

private:
    QFontMetrics FMetrics;
};

// Paragraphs of about 400 characters until aKilobytes are reached.
QString Text(int aKilobytes) {
    const QString paragraph =
        QStringLiteral("The quick brown fox jumps over the lazy dog while the form waits for its text. ")
            .repeated(5);
    QString text;
    while (text.size() < aKilobytes * 1024)
        text += paragraph + u'\r';
    return text;
}

void TypeInto(benchmark::State& aState, int aKilobytes) {
    TMeasuredView view;
    TTextAreaEditor editor(view);
    editor.SetInitialValue(Text(aKilobytes));
    editor.ReWrap();
    editor.SetCaretPos(static_cast<int32_t>(editor.Value().size() / 2));
    bool type = true;
    for (auto _ : aState) {
        // Typing and deleting in turn keeps the text the same size.
        if (type)
            editor.OnKeyPress(u'x', 1);
        else
            editor.OnKeyDown(8, 1, 0);
        type = !type;
    }
}

void BM_KeyIn25KB(benchmark::State& aState) {
    TypeInto(aState, 25);
}
void BM_KeyIn100KB(benchmark::State& aState) {
    TypeInto(aState, 100);
}
BENCHMARK(BM_KeyIn25KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyIn100KB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RunWithRatios(argc, argv, TRatioReporter::TClock::CPU, [](const TRatioReporter& aReporter) {
        if (const auto times = aReporter.Times("BM_KeyIn100KB", "BM_KeyIn25KB"))
            std::printf("Key in a 100 KB / 25 KB text area time ratio (linear: 4): %.2f\n",
                        times->first / times->second);
    });
}
