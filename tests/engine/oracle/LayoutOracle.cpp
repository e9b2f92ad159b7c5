/*
 * Runs a separate probe process over a batch of test pages, turns its tab-separated output into
 * boxes per page, and compares two box lists by element id. Run fills the hash from the probe's
 * standard output and reports failures through its return value and aError. Differences works on
 * lists alone and needs no process, so either list may come from any source.
 */
#include "LayoutOracle.h"

#include <cmath>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

// Covers all pages of one call together: eight pages that each use up the probe's own 30000 ms
// load wait reach it.
constexpr int ProbeLimitMs = 240000;

// The first match wins, so boxes sharing an id are all compared with the same one. The pointer is
// valid only while aBoxes is unchanged.
const TOracleBox* FindBox(const TOracleBoxes& aBoxes, const QString& aId) {
    for (const TOracleBox& box : aBoxes)
        if (box.Id == aId)
            return &box;
    return nullptr;
}

QString Describe(const TOracleBox& aBox) {
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(aBox.Id)
        .arg(aBox.Left)
        .arg(aBox.Top)
        .arg(aBox.Width)
        .arg(aBox.Height);
}

} // namespace

bool TLayoutOracle::Run(const QStringList& aPages, QHash<QString, TOracleBoxes>& aResult, QString& aError) {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The probe only opens the test's own local pages; Chromium's sandbox cannot start as root,
    // which test machines often are.
    environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    probe.start(QStringLiteral(LAYOUT_ORACLE_PROBE), aPages);
    if (!probe.waitForStarted() || !probe.waitForFinished(ProbeLimitMs)) {
        probe.kill();
        aError = QStringLiteral("the oracle probe did not run: ") + probe.errorString();
        return false;
    }
    const QStringList lines =
        QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        // Two fields are a page's failure line. Checking it before the exit code, which is then 1
        // as well, lets the error name the page.
        if (fields.size() == 2) {
            aError = QStringLiteral("the page did not load in Chromium: ") + fields.at(0);
            return false;
        }
        if (fields.size() != 6)
            continue;
        // Appends to what the caller passed in, and boxes read before a later failure stay there.
        // A page without ids gets no entry.
        aResult[fields.at(0)].append({fields.at(1), fields.at(2).toDouble(), fields.at(3).toDouble(),
                                      fields.at(4).toDouble(), fields.at(5).toDouble()});
    }
    if (probe.exitCode() != 0) {
        aError = QStringLiteral("the oracle probe failed: ") +
                 QString::fromUtf8(probe.readAllStandardError()).right(2000);
        return false;
    }
    return true;
}

QStringList TLayoutOracle::Differences(const TOracleBoxes& aExpected, const TOracleBoxes& aActual,
                                       double aTolerance) {
    QStringList differences;
    // Boxes found only in aActual are not reported.
    for (const TOracleBox& expected : aExpected) {
        const TOracleBox* actual = FindBox(aActual, expected.Id);
        if (actual == nullptr) {
            differences.append(QStringLiteral("missing: ") + Describe(expected));
            continue;
        }
        // A difference equal to the tolerance still agrees: at 1.0, widths 100 and 101 match, 100
        // and 101.5 do not.
        const bool apart = std::abs(expected.Left - actual->Left) > aTolerance ||
                           std::abs(expected.Top - actual->Top) > aTolerance ||
                           std::abs(expected.Width - actual->Width) > aTolerance ||
                           std::abs(expected.Height - actual->Height) > aTolerance;
        if (apart)
            differences.append(QStringLiteral("expected ") + Describe(expected) + QStringLiteral(", got ") +
                               Describe(*actual));
    }
    return differences;
}
