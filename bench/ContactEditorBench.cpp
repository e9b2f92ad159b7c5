// One keystroke in the contact editor on a contact of 200 properties: the row's change, the
// commit of every row that has to be written, the card's check and the owner's copy of it,
// against the floor of that work, one copy of the card into the owner's and its text.

#include <benchmark/benchmark.h>

#include <cstdio>

#include <QApplication>
#include <QLineEdit>

#include "BenchSupport.h"
#include "contacts/VCardChildPanel.h"
#include "contacts/VCardEditor.h"
#include "contacts/VCardPanelManager.h"
#include "contacts/VCardScrollBox.h"
#include "storage/contacts/VCard.h"

namespace {

constexpr int PropertyCount = 200;

// A contact of 200 properties: telephones, e-mail addresses, addresses and titles in turn.
QString LargeCard() {
    QString text = QStringLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ada Lovelace\r\n");
    for (int i = 1; i < PropertyCount; ++i)
        switch (i % 4) {
        case 0:
            text += QStringLiteral("TEL;TYPE=cell:+44 20 7946 %1\r\n").arg(i, 4, 10, QLatin1Char('0'));
            break;
        case 1:
            text += QStringLiteral("EMAIL;TYPE=work:ada%1@example.org\r\n").arg(i);
            break;
        case 2:
            text += QStringLiteral("ADR;TYPE=home:;;%1 High Street;London;;N1 %1;UK\r\n").arg(i);
            break;
        default:
            text += QStringLiteral("TITLE:Analyst %1\r\n").arg(i);
            break;
        }
    return text + QStringLiteral("END:VCARD\r\n");
}

const TVCard& Source() {
    static const TVCard card = [] {
        TVCard loaded;
        static_cast<void>(loaded.LoadFromString(LargeCard()));
        return loaded;
    }();
    return card;
}

void BM_EditorKeystroke(benchmark::State& aState) {
    TVCardEditor editor;
    editor.resize(900, 700);
    TVCard stored;
    editor.OnModified = [&] {
        static_cast<void>(editor.SaveToVcard(stored));
        editor.SetModified(false);
    };
    editor.LoadFromVcard(&Source());
    if (!editor.ShowInfo() || editor.Page(0)->Managers().empty()) {
        aState.SkipWithError("the editor did not show the contact");
        return;
    }
    QLineEdit* name = editor.Page(0)->Managers().front()->Row(0)->findChild<QLineEdit*>();
    int64_t keystrokes = 0;
    for (auto _ : aState)
        name->setText(QStringLiteral("Ada Lovelace ") + QString::number(++keystrokes % 10));
    aState.SetItemsProcessed(aState.iterations());
}
BENCHMARK(BM_EditorKeystroke);

void BM_CardCopy(benchmark::State& aState) {
    TVCard stored;
    for (auto _ : aState) {
        Source().CopyToVCard(stored);
        benchmark::DoNotOptimize(stored.AsString());
    }
    aState.SetItemsProcessed(aState.iterations());
}
BENCHMARK(BM_CardCopy);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [](const TRatioReporter& aReporter) {
        if (const auto times = aReporter.Times("BM_EditorKeystroke", "BM_CardCopy"))
            std::printf("Editor keystroke / card copy (a contact of 200 properties) time ratio: %.2f\n",
                        times->first / times->second);
    });
}
