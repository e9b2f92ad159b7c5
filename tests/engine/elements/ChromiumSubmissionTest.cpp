// The own engine's form submissions against Chromium's for the same forms: SELECT single and
// multiple, TEXTAREA with each wrap. Chromium runs in a probe process of its own.
#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "ControlPageFixture.h"
#include "core/FormDataSetList.h"
#include "core/URI.h"
#include "engine/elements/FormElements.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Generous for a loaded machine: the probe starts Chromium once for all pages.
constexpr int ProbeLimitMs = 240000;

// Chromium's GET query of each page's first form; false with aError when the probe fails.
bool ChromiumQueries(const QStringList& aPages, const QString& aFolder, QStringList& aQueries,
                     QString& aError) {
    QStringList files;
    for (qsizetype i = 0; i < aPages.size(); ++i) {
        const QString path = QDir(aFolder).filePath(u"form%1.html"_s.arg(i));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(aPages[i].toUtf8()) < 0) {
            aError = u"cannot write "_s + path;
            return false;
        }
        files << path;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    // Our own local pages only: the browser process needs no sandbox of its own here.
    environment.insert(u"QTWEBENGINE_CHROMIUM_FLAGS"_s, u"--no-sandbox --disable-gpu"_s);
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(TestPath(CHROMIUM_SUBMISSION_PROBE_EXE), files);
    if (!probe.waitForStarted(ProbeLimitMs) || !probe.waitForFinished(ProbeLimitMs)) {
        probe.kill();
        probe.waitForFinished(ProbeLimitMs);
        aError = u"the probe did not end"_s;
        return false;
    }
    if (probe.exitCode() != 0) {
        aError = u"exit "_s + QString::number(probe.exitCode()) + u": "_s +
                 QString::fromUtf8(probe.readAllStandardError());
        return false;
    }
    std::map<QString, QString> queries;
    QString current;
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(u"page "_s))
            current = line.mid(5);
        else if (!current.isEmpty() && !queries.contains(current))
            queries[current] = line;
    }
    aQueries.clear();
    for (const QString& file : files)
        aQueries << queries[file];
    return true;
}

class ChromiumSubmissionTest : public ControlPageFixture {
protected:
    // The own engine's GET query of the page's form.
    QString OwnQuery(const QString& aPage) {
        Lay(aPage);
        TFormDataSetList data;
        int32_t button = -1;
        Document->CollectFormDataSet(data, button);
        TURI base;
        base.SetURI(u"http://example.org/"_s);
        const TLinkActionInfo action =
            FormSubmission(1, u"http://example.org/s"_s, QString(), QString(), &base, data, 65001);
        return action.URI.section(u'?', 1);
    }
};

TEST_F(ChromiumSubmissionTest, SelectAndTextAreaSubmitAsChromiumDoes) {
    const struct {
        const char* Name;
        const char16_t* Form;
    } cases[] = {
        {"single SELECT, selected option",
         u"<select name=s><option value=1>a<option value=2 selected>b</select>"},
        {"single SELECT without a selected option",
         u"<select name=s><option value=1>a<option value=2>b</select>"},
        {"an option without a value", u"<select name=s><option>Two  words</select>"},
        {"SELECT multiple",
         u"<select name=m multiple><option value=1 selected>a<optgroup label=g><option value=2>b"
         u"<option value=3 selected>c</optgroup><option value=4 selected>d</select>"},
        {"SELECT multiple without a selection",
         u"<select name=m multiple><option>a</select><input name=x value=1>"},
        {"disabled SELECT", u"<select name=s disabled><option selected>a</select><input name=x value=1>"},
        {"TEXTAREA wrap off", u"<textarea name=t wrap=off>ab\ncd ef</textarea>"},
        {"TEXTAREA wrap soft", u"<textarea name=t wrap=soft>ab\ncd ef</textarea>"},
        {"TEXTAREA wrap hard", u"<textarea name=t wrap=hard>ab\ncd ef</textarea>"},
        {"TEXTAREA wrap hard, wrapped after a word",
         u"<textarea name=t wrap=hard style='width:100px;font:16px monospace'>aaaaaaa bbbbbbb</textarea>"},
        {"TEXTAREA with an unknown wrap", u"<textarea name=t wrap=on>ab\ncd ef</textarea>"},
        {"TEXTAREA without a name", u"<textarea>ab</textarea><input name=x value=1>"},
    };
    QStringList pages;
    for (const auto& c : cases)
        pages << u"<form action='/s'>"_s + QString::fromUtf16(c.Form) + u"</form>"_s;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList chromium;
    QString error;
    ASSERT_TRUE(ChromiumQueries(pages, folder.path(), chromium, error)) << error.toStdString();
    ASSERT_EQ(chromium.size(), pages.size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        EXPECT_EQ(OwnQuery(pages[i]).toStdString(), chromium[i].toStdString());
    }
    // The hard-wrapped case did wrap: the space stays at the end of the first line.
    EXPECT_EQ(chromium[9], u"t=aaaaaaa+%0D%0Abbbbbbb"_s);
}

// Where the engine shows another option than Chromium, it submits the one it shows: of several
// "selected" options in a single SELECT it shows the first, Chromium the last.
TEST_F(ChromiumSubmissionTest, SingleSelectWithTwoSelectedOptionsSubmitsTheOneItShows) {
    const QString page = u"<form action='/s'><select id=s name=s><option value=1>a<option value=2 selected>b"
                         u"<option value=3 selected>c</select></form>"_s;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QStringList chromium;
    QString error;
    ASSERT_TRUE(ChromiumQueries({page}, folder.path(), chromium, error)) << error.toStdString();
    EXPECT_EQ(chromium.value(0), u"s=3"_s);
    EXPECT_EQ(OwnQuery(page), u"s=2"_s);
    EXPECT_EQ(As<TSELECT_Element>(u"s"_s).SelectedOption()->TextString(), u"b"_s);
}

} // namespace
