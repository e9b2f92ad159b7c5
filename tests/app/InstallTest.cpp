// The install step: the program, its desktop entry and its icon under a prefix, the entry naming
// the installed program and icon, and valid as the freedesktop tools read it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// Runs aProgram; its exit code, or -1 when it did not run to its end. Its output goes to aOutput.
int RunTool(const QString& aProgram, const QStringList& aArguments, QString* aOutput = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(aProgram, aArguments);
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (aOutput != nullptr)
        *aOutput = QString::fromLocal8Bit(process.readAll());
    return process.exitCode();
}

// The value of aKey in the desktop entry's main group.
QString EntryValue(const QString& aEntry, const QString& aKey) {
    for (const QString& line : aEntry.split(u'\n')) {
        if (line.startsWith(aKey + u'='))
            return line.mid(aKey.size() + 1);
    }
    return QString();
}

} // namespace

TEST(InstallTest, TheProgramItsDesktopEntryAndItsIconGoUnderThePrefix) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QString output;
    ASSERT_EQ(RunTool(u"cmake"_s,
                      {u"--install"_s, TestPath(CORVALUNE_BUILD_DIR), u"--prefix"_s, prefix.path()}, &output),
              0)
        << output.toStdString();

    const QFileInfo program(prefix.filePath(u"bin/corvalune"_s));
    EXPECT_TRUE(program.isFile() && program.isExecutable());
    const QFileInfo icon(prefix.filePath(u"share/icons/hicolor/scalable/apps/corvalune.svg"_s));
    EXPECT_TRUE(icon.isFile() && icon.size() > 0);
    const QString entryFile = prefix.filePath(u"share/applications/corvalune.desktop"_s);
    QFile entry(entryFile);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_EQ(EntryValue(text, u"Exec"_s).section(u' ', 0, 0), program.fileName());
    EXPECT_EQ(EntryValue(text, u"Icon"_s), icon.completeBaseName());
    EXPECT_TRUE(EntryValue(text, u"MimeType"_s).split(u';').contains(u"x-scheme-handler/https"_s));
    // A message file opened from the file manager comes to the message viewer.
    EXPECT_TRUE(EntryValue(text, u"MimeType"_s).split(u';').contains(u"message/rfc822"_s));
    // News addresses from other programs open the news tab.
    for (const QString& scheme : {u"x-scheme-handler/news"_s, u"x-scheme-handler/nntp"_s})
        EXPECT_TRUE(EntryValue(text, u"MimeType"_s).split(u';').contains(scheme)) << scheme.toStdString();
    // ftp and irc links open in the program's own tabs.
    for (const QString& scheme : {u"ftp"_s, u"irc"_s, u"ircs"_s})
        EXPECT_TRUE(EntryValue(text, u"MimeType"_s).split(u';').contains(u"x-scheme-handler/"_s + scheme))
            << scheme.toStdString();

    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    EXPECT_EQ(RunTool(validator, {entryFile}, &output), 0) << output.toStdString();
    EXPECT_TRUE(output.trimmed().isEmpty()) << "no warnings: " << output.toStdString();
}
