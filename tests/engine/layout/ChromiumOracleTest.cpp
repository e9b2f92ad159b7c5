// The layout checked against Chromium: small pages of plain block layout are laid out by the own
// engine and by Chromium (in a process of its own), and the border boxes of HTML, BODY and every
// element with an id must agree within a pixel. A page whose result the engine gives differently
// on purpose names the reason and its own expected boxes instead.
#include <cmath>
#include <map>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BoxDump.h"

using namespace Qt::StringLiterals;

namespace {

// Generous for a loaded machine: the probe starts Chromium once for all pages.
constexpr int ProbeLimitMs = 240000;

struct TOraclePage {
    const char* Name;
    const char16_t* Body; // the content of BODY; the page is in standards mode
    // Why the engine differs from Chromium here, and its own boxes ("; " between lines); nullptr
    // when the boxes must agree.
    const char* Intended = nullptr;
    const char16_t* OwnBoxes = nullptr;
};

const TOraclePage Pages[] = {
    {"siblings", u"<div id=a style='height:10px;margin-bottom:20px'></div><div id=b "
                 u"style='height:10px;margin-top:30px'></div>"},
    {"negative-and-positive", u"<div id=a style='height:10px;margin-bottom:-10px'></div><div id=b "
                              u"style='height:10px;margin-top:30px'></div>"},
    {"two-negatives", u"<div id=a style='height:10px;margin-bottom:-10px'></div><div id=b "
                      u"style='height:10px;margin-top:-20px'></div>"},
    {"through-empty-block", u"<div id=a style='height:10px;margin-bottom:20px'></div><div style='margin:25px "
                            u"0 5px'></div><div id=b style='height:10px;margin-top:10px'></div>"},
    {"through-two-empty-blocks",
     u"<div id=a style='height:10px;margin-bottom:5px'></div><div style='margin:15px 0'></div><div "
     u"style='margin:-5px 0 40px'></div><div id=b style='height:10px'></div>"},
    {"first-child-moves-parent", u"<div id=a style='height:10px'></div><div id=p><div id=c "
                                 u"style='margin-top:30px;height:10px'></div></div>"},
    {"parent-border-keeps-margin", u"<div id=a style='height:10px'></div><div id=p style='border-top:1px "
                                   u"solid'><div id=c style='margin-top:30px;height:10px'></div></div>"},
    {"parent-padding-keeps-margin",
     u"<div id=p style='padding-top:4px'><div id=c style='margin-top:30px;height:10px'></div></div>"},
    {"parent-and-child-margins",
     u"<div id=a style='height:10px;margin-bottom:5px'></div><div id=p style='margin-top:15px'><div id=c "
     u"style='margin-top:30px;height:10px'></div></div>"},
    {"parent-margin-larger",
     u"<div id=p style='margin-top:40px'><div id=c style='margin-top:10px;height:10px'></div></div>"},
    {"negative-child-margin", u"<div id=a style='height:10px'></div><div id=p style='margin-top:20px'><div "
                              u"id=c style='margin-top:-30px;height:10px'></div></div>"},
    {"last-child-bottom", u"<div id=p><div id=c style='height:10px;margin-bottom:20px'></div></div><div id=d "
                          u"style='height:5px'></div>"},
    {"fixed-height-parent",
     u"<div id=p style='height:30px'><div id=c style='height:10px;margin-bottom:50px'></div></div><div id=d "
     u"style='height:5px'></div>"},
    {"three-levels-top", u"<div id=a style='margin-top:5px'><div id=b style='margin-top:15px'><div id=c "
                         u"style='margin-top:10px;height:4px'></div></div></div>"},
    {"three-levels-bottom",
     u"<div id=a style='margin-bottom:5px'><div id=b style='margin-bottom:25px'><div id=c "
     u"style='margin-bottom:10px;height:4px'></div></div></div><div id=d style='height:1px'></div>"},
    {"empty-block-alone", u"<div id=e style='margin:10px 0 20px'></div><div id=d style='height:5px'></div>"},
    {"empty-block-with-border",
     u"<div id=e style='margin:10px 0 20px;border-top:1px solid'></div><div id=d style='height:5px'></div>"},
    {"min-height-stops-collapse", u"<div id=e style='margin:10px 0;min-height:1px'></div><div id=d "
                                  u"style='height:5px;margin-top:30px'></div>"},
    {"body-and-first-child", u"<div id=d style='margin-top:16px;height:10px'></div>"},
    {"paragraphs", u"<p id=a style='height:10px'></p><p id=b style='height:10px'></p>"},
    {"percentage-margin-and-width", u"<div id=a style='margin-top:10%;width:50%;height:10px'></div>"},
    {"max-and-min-width", u"<div id=a style='max-width:100px;height:1px'></div><div id=b "
                          u"style='width:10px;min-width:30px;height:1px'></div>"},
    {"padding-and-border",
     u"<div id=p style='padding:3px 10px;border:5px solid'><div id=c style='height:7px'></div></div>"},
    {"auto-margins-centre", u"<div id=a style='width:200px;margin:0 auto;height:1px'></div>"},
    {"auto-left-margin", u"<div id=a style='width:200px;margin-left:auto;height:1px'></div>"},
    {"too-wide-for-auto-margins", u"<div id=a style='width:900px;margin:0 auto;height:1px'></div>"},
    {"right-to-left-overflow", u"<div dir=rtl><div id=a style='width:900px;height:1px'></div></div>"},
    {"negative-side-margins", u"<div id=a style='margin:0 -20px;height:3px'></div>"},
    {"float-left-and-block",
     u"<div id=f style='float:left;width:100px;height:50px'></div><div id=b style='height:10px'></div>"},
    {"float-right", u"<div id=f style='float:right;width:100px;height:50px'></div>"},
    {"clear-both",
     u"<div id=f style='float:left;width:100px;height:50px'></div><div id=g "
     u"style='float:right;width:100px;height:70px'></div><div id=c style='clear:both;height:10px'></div>"},
    {"clear-left",
     u"<div id=f style='float:left;width:100px;height:50px'></div><div id=g "
     u"style='float:right;width:100px;height:70px'></div><div id=c style='clear:left;height:10px'></div>"},
    {"clearance-and-margin", u"<div id=f style='float:left;width:100px;height:50px'></div><div id=c "
                             u"style='clear:left;margin-top:20px;height:10px'></div>"},
    {"overflow-hidden-box", u"<div id=o style='overflow:hidden;width:300px;margin-top:12px'><div id=c "
                            u"style='margin-top:10px;height:4px'></div></div>"},
    {"hidden-sibling",
     u"<div id=a style='height:10px;margin-bottom:10px'></div><div "
     u"style='display:none;height:50px'></div><div id=b style='height:10px;margin-top:5px'></div>"},
};

QString PageText(const TOraclePage& aPage) {
    return u"<!DOCTYPE html><html><head><title>t</title></head><body>"_s + QString::fromUtf16(aPage.Body) +
           u"</body></html>"_s;
}

// The lines of HTML, BODY and the elements with an id.
QStringList Compared(const QStringList& aLines) {
    QStringList lines;
    for (const QString& line : aLines)
        if (line.startsWith(u"html "_s) || line.startsWith(u"body "_s) || line.contains(u'#'))
            lines << line;
    return lines;
}

// Both lists name the same elements in the same order and their numbers differ by at most a pixel.
bool Agree(const QStringList& aOwn, const QStringList& aChromium) {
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

TEST(ChromiumOracleTest, BlockLayoutAgreesWithChromium) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList files;
    for (const TOraclePage& page : Pages) {
        const QString path = folder.filePath(QString::fromLatin1(page.Name) + u".html"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PageText(page).toUtf8());
        files << path;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // Our own local pages only: the browser process needs no sandbox of its own here.
    environment.insert(u"QTWEBENGINE_CHROMIUM_FLAGS"_s, u"--no-sandbox --disable-gpu"_s);
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(CHROMIUM_BOXES_PROBE_EXE), files);
    ASSERT_TRUE(probe.waitForStarted(ProbeLimitMs));
    const bool ended = probe.waitForFinished(ProbeLimitMs);
    if (!ended) {
        probe.kill();
        probe.waitForFinished(ProbeLimitMs);
    }
    ASSERT_TRUE(ended) << "the probe did not end";
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();

    std::map<QString, QStringList> chromium;
    QString current;
    for (const QString& line :
         QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u"page "_s))
            current = line.mid(5);
        else
            chromium[current] << line;
    }
    int agreeing = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const TOraclePage& page = Pages[i];
        SCOPED_TRACE(page.Name);
        const TBoxDump dump(PageText(page));
        const QStringList own = Compared(dump.Lines());
        const QStringList other = Compared(chromium[files[i]]);
        if (page.Intended != nullptr) {
            EXPECT_EQ(own.join(u"; "_s), QString::fromUtf16(page.OwnBoxes)) << page.Intended;
            continue;
        }
        EXPECT_TRUE(Agree(own, other)) << "own:      " << own.join(u"; "_s).toStdString()
                                       << "\nchromium: " << other.join(u"; "_s).toStdString();
        agreeing += Agree(own, other) ? 1 : 0;
    }
    EXPECT_GE(agreeing, 30);
}

} // namespace
