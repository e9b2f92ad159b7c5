#include "ChromiumBoxes.h"
#include "support/TestPath.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

// Generous for a loaded machine: the probe starts Chromium once for all pages, and each page may
// take the probe's own limits (30 s to load, to get its font and to answer) before it stops.
constexpr int ProbeStartMs = 60000;
constexpr int ProbePageMs = 90000;

// The probe's own line that names the page it stopped at, else all it wrote.
QString ProbeError(const QString& aErrors) {
    for (const QString& line : aErrors.split(u'\n'))
        if (line.startsWith(u"probe: "_s))
            return line.mid(7);
    return aErrors;
}

} // namespace

bool TChromiumBoxes::Run(const QStringList& aPageTexts, const QString& aFolder, QList<QStringList>& aLines,
                         QString& aError, int aViewWidth, TLines aTextLines) {
    QStringList files;
    for (qsizetype i = 0; i < aPageTexts.size(); ++i) {
        const QString path = QDir(aFolder).filePath(u"page%1.html"_s.arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(aPageTexts[i].toUtf8()) < 0) {
            aError = u"cannot write "_s + path;
            return false;
        }
        files << path;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // Our own local pages only: the browser process needs no sandbox of its own here. The
    // reference pages draw text in whole-pixel sizes by font-size-adjust, which this Chromium
    // keeps behind a switch.
    environment.insert(u"QTWEBENGINE_CHROMIUM_FLAGS"_s,
                       u"--no-sandbox --disable-gpu --enable-blink-features=CSSFontSizeAdjust"_s);
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(TestPath(CHROMIUM_BOXES_PROBE_EXE),
                QStringList {u"--width="_s + QString::number(aViewWidth)} +
                    (aTextLines == TLines::Viewport ? QStringList {u"--lines"_s}
                     : aTextLines == TLines::Page   ? QStringList {u"--page-lines"_s}
                                                    : QStringList {}) +
                    files);
    const int limit = ProbeStartMs + ProbePageMs * static_cast<int>(files.size());
    const bool ended = probe.waitForStarted(ProbeStartMs) && probe.waitForFinished(limit);
    if (!ended) {
        probe.kill();
        probe.waitForFinished(ProbeStartMs);
        const QStringList written = QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n');
        const auto done = std::count_if(written.cbegin(), written.cend(),
                                        [](const QString& aLine) { return aLine.startsWith(u"page "_s); });
        aError = u"the probe did not end, at "_s + (done < files.size() ? files[done] : u"its end"_s);
        return false;
    }
    if (probe.exitCode() != 0) {
        aError = u"the probe stopped ("_s + QString::number(probe.exitCode()) + u"): "_s +
                 ProbeError(QString::fromUtf8(probe.readAllStandardError()));
        return false;
    }
    std::map<QString, QStringList> chromium;
    QString current;
    for (const QString& line :
         QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u"page "_s))
            current = line.mid(5);
        else
            chromium[current] << line;
    }
    aLines.clear();
    for (const QString& file : files)
        aLines << chromium[file];
    return true;
}

bool TChromiumBoxes::Agree(const QStringList& aOwn, const QStringList& aChromium) {
    if (aOwn.size() != aChromium.size())
        return false;
    for (qsizetype i = 0; i < aOwn.size(); ++i) {
        const QStringList own = aOwn[i].split(u' ');
        const QStringList other = aChromium[i].split(u' ');
        if (own.size() != 5 || other.size() != 5 || own[0] != other[0])
            return false;
        for (int n = 1; n < 5; ++n)
            if (std::fabs(own[n].toDouble() - other[n].toDouble()) > 1.0)
                return false;
    }
    return true;
}

QString TChromiumBoxes::FakeFontFace() {
    QFile file(TestPath(FAKE_FONT_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return u"@font-face{font-family:F;src:url(data:font/ttf;base64,"_s +
           QString::fromLatin1(file.readAll().toBase64()) + u")}"_s;
}
