/*
 * Tests the helpers that deal with other programs, and some small text and number conversions. The
 * process tests start real children and signal them, so they rest on Linux behaviour such as
 * /proc, zombies and parent ids. The handler and downloader tests start nothing: URLHandlerTest
 * builds a desktop in a temporary folder behind a TURLHandlerLookup, and a recording
 * TProgramStarter notes what would have been started. The filter and certificate tests read their
 * words from TEnglishWords, while the converters at the end work on plain values.
 */
#include "core/ProcessHelpers.h"

#include <memory>
#include <array>
#include <cstdint>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "core/UITextSource.h"
#include "core/tables/GlobalLookupLists.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/ScopedUITextSource.h"

using namespace Qt::StringLiterals;

namespace {

// ---- Processes ----

// Waits for a condition that another process makes true; the limit only keeps a broken test
// from hanging.
bool WaitFor(const std::function<bool()>& aCondition) {
    QDeadlineTimer limit(30000);
    while (!aCondition()) {
        // The condition is tested before the limit, so one that already holds succeeds without
        // waiting. After 30 seconds the loop gives up and the caller sees false.
        if (limit.hasExpired())
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

// A child process that is ended when the test ends, whatever happened.
class TChild {
public:
    TChild(const QString& aProgram, const QStringList& aArguments) {
        FProcess.start(aProgram, aArguments);
        FProcess.waitForStarted();
    }
    ~TChild() {
        if (FProcess.state() != QProcess::NotRunning) {
            // kill only sends the signal; waitForFinished then collects the ended child, so
            // FProcess is not destroyed while its program still runs.
            FProcess.kill();
            FProcess.waitForFinished();
        }
    }
    TChild(const TChild&) = delete;
    TChild& operator=(const TChild&) = delete;
    [[nodiscard]] QProcess& Process() { return FProcess; }
    [[nodiscard]] uint32_t Id() const { return static_cast<uint32_t>(FProcess.processId()); }

private:
    QProcess FProcess;
};

TEST(ProcessHelpers, KillingByNameEndsOnlyADirectChild) {
    TChild child(u"sleep"_s, {u"300"_s});
    ASSERT_NE(child.Id(), 0U);
    // A process of the same name that is not this process's child: a child of the shell.
    TChild shell(u"sh"_s, {u"-c"_s, u"sleep 300 & echo $!; wait"_s});
    ASSERT_TRUE(shell.Process().waitForReadyRead(30000));
    // The shell prints the id of its background sleep as a line such as "1234\n". toUInt gives 0
    // for text it cannot parse, which the next check catches.
    const uint32_t grandchild = shell.Process().readLine().trimmed().toUInt();
    ASSERT_NE(grandchild, 0U);
    // The shell knows $! as soon as it has forked, when the new process may still carry the
    // shell's name. It counts as "sleep" only after its exec, so the lookup is repeated until it
    // finds the id.
    ASSERT_TRUE(WaitFor([&] { return FindProcessByExeName(u"sleep"_s, shell.Id()) == grandchild; }));

    const auto self = static_cast<uint32_t>(::getpid());
    EXPECT_EQ(FindProcessByExeName(u"SLEEP"_s, self), child.Id()) << "letter case aside, parent given";
    EXPECT_EQ(FindProcessByExeName(u"sleep"_s, 0xFFFFFFF0U), 0U) << "no process has that parent";
    EXPECT_TRUE(IsProcessRunning(child.Id()));
    EXPECT_TRUE(IsProcessRunning(grandchild));

    EXPECT_TRUE(KillChildProcessByName(u"sleep"_s));
    // Collects the child, so the second call by name below has no sleep of this process left to
    // find. CrashExit is how QProcess reports an end by signal.
    ASSERT_TRUE(child.Process().waitForFinished(30000));
    EXPECT_EQ(child.Process().exitStatus(), QProcess::CrashExit);

    EXPECT_FALSE(KillChildProcessByName(u"sleep"_s)) << "the shell's child is not ours";
    EXPECT_TRUE(IsProcessRunning(grandchild));

    // Unlike KillChildProcessByName, this call is not limited to direct children, so it reaches
    // the grandchild. Its end releases the shell's wait, and the shell then exits by itself.
    EXPECT_TRUE(TerminateProcessById(grandchild));
    ASSERT_TRUE(shell.Process().waitForFinished(30000));
    EXPECT_TRUE(WaitFor([&] { return !IsProcessRunning(grandchild); }));
}

TEST(ProcessHelpers, AnEndedChildIsNotRunningBeforeItIsReaped) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // _exit leaves at once, without running exit handlers or flushing the output buffers that the
    // fork duplicated from the test program.
    if (pid == 0)
        ::_exit(0);
    siginfo_t info {};
    // Waits for the end without reaping, so the process stays a zombie.
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
    // The /proc entry stays until the process is reaped, so its presence does not prove that the
    // process runs; IsProcessRunning has to recognise the zombie state.
    EXPECT_TRUE(QFile::exists(u"/proc/%1/stat"_s.arg(pid)));
    EXPECT_FALSE(IsProcessRunning(static_cast<uint32_t>(pid)));
    ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
    EXPECT_FALSE(IsProcessRunning(static_cast<uint32_t>(pid)));
}

TEST(ProcessHelpers, IdsThatAreNoProcessOfOursAreRefused) {
    EXPECT_EQ(FindProcessByExeName(QString(), 0), 0U);
    EXPECT_EQ(FindProcessByExeName(u"no-such-program-corvalune"_s, 0), 0U);
    EXPECT_FALSE(KillChildProcessByName(QString()));
    EXPECT_FALSE(KillChildProcessByName(u"no-such-program-corvalune"_s));
    // kill(2) takes 0 as the caller's own process group, so passing this id on would hit the test
    // program itself.
    EXPECT_FALSE(TerminateProcessById(0));
    // As a signed id these would reach every process or a process group.
    EXPECT_FALSE(TerminateProcessById(0xFFFFFFFFU));
    EXPECT_FALSE(TerminateProcessById(0x80000000U));
    // 0xFFFFFFFF turns into -1 as a signed 32-bit id and 0x80000000 into -2147483648, but
    // 0x7FFFFFFF stays positive, so a test of the sign alone would let it through.
    EXPECT_FALSE(TerminateProcessById(0x7FFFFFFFU)) << "above the kernel's largest id";
    // Id 0 counts as running although TerminateProcessById refuses it, so true here does not mean
    // that the process can be ended.
    EXPECT_TRUE(IsProcessRunning(0));
    EXPECT_FALSE(IsProcessRunning(0x7FFFFFFFU));
    EXPECT_FALSE(IsProcessRunning(0xFFFFFFFFU));
    EXPECT_TRUE(IsProcessRunning(static_cast<uint32_t>(::getpid())));
}

// ---- URL protocol handlers ----

// A desktop with a few applications in a temporary folder.
class URLHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        ASSERT_TRUE(QDir(FRoot.path()).mkpath(u"apps/vendor"_s));
        ASSERT_TRUE(QDir(FRoot.path()).mkpath(u"bin"_s));
        // The blank in this name forces the Exec lines that use it to quote the path. Neither file
        // is given execute permission, as the tests only need them to exist.
        Write(u"bin/irc client"_s, "#!/bin/sh\n");
        Write(u"bin/handler"_s, "#!/bin/sh\n");
        // The lambdas capture the fixture, so FLookup is usable only while the fixture lives. Each
        // question is logged in FAsked, and a type without an entry in FDefaults yields an empty
        // id.
        FLookup.DefaultDesktopId = [this](const QString& aMimeType) {
            FAsked.append(aMimeType);
            return FDefaults.value(aMimeType);
        };
        // The folder "empty" is never created, so a search has to pass over a folder that does not
        // exist and go on to "apps".
        FLookup.ApplicationFolders = {Path(u"empty"_s), Path(u"apps"_s)};
        FLookup.FindExecutable = [this](const QString& aProgram) {
            return aProgram == u"handler" ? Path(u"bin/handler"_s) : QString();
        };
    }
    [[nodiscard]] QString Path(const QString& aName) const { return FRoot.filePath(aName); }
    void Write(const QString& aName, const QByteArray& aContent) const {
        QFile file(Path(aName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aContent);
    }
    // aId is what the default lookup returns and aFile the path written below apps. Keeping them
    // apart allows an id without a file, or "vendor-reader.desktop" stored as
    // vendor/reader.desktop. aExec is a whole line including its key. Registering again under the
    // same names replaces the earlier entry.
    void Register(const QString& aScheme, const QString& aId, const QString& aFile, const QString& aExec) {
        FDefaults.insert(u"x-scheme-handler/"_s + aScheme, aId);
        // The action group at the end has an Exec line of its own; a reader that ignores group
        // headers could pick /bin/false.
        if (!aFile.isEmpty())
            Write(u"apps/"_s + aFile, "[Desktop Entry]\nType=Application\nName=Chat\nIcon=chat\n" +
                                          aExec.toUtf8() + "\n[Desktop Action new]\nExec=/bin/false\n");
    }

    QTemporaryDir FRoot;
    QMap<QString, QString> FDefaults;
    QStringList FAsked;
    TURLHandlerLookup FLookup;
};

TEST_F(URLHandlerTest, TheRegisteredProgramIsFoundAndMustExist) {
    Register(u"irc"_s, u"chat.desktop"_s, u"chat.desktop"_s,
             u"Exec=\"%1\" --connect %u"_s.arg(Path(u"bin/irc client"_s)));
    Register(u"news"_s, u"vendor-reader.desktop"_s, u"vendor/reader.desktop"_s, u"Exec=handler %U"_s);
    Register(u"gopher"_s, u"gopher.desktop"_s, u"gopher.desktop"_s, u"Exec=missing-program %u"_s);
    Register(u"finger"_s, u"finger.desktop"_s, u"finger.desktop"_s, u"Exec=/nonexistent/finger %u"_s);
    Register(u"ghost"_s, u"ghost.desktop"_s, QString(), QString());
    // The key has to match as a whole: a search for any line containing "Exec=" would accept this
    // one.
    Register(u"noexec"_s, u"noexec.desktop"_s, u"noexec.desktop"_s, u"TryExec=/bin/true"_s);
    Register(u"quote"_s, u"quote.desktop"_s, u"quote.desktop"_s, u"Exec=\"/bin/true %u"_s);
    // Joined to the apps folder, this id would lead to the existing chat.desktop, so only a check
    // of the id itself can refuse it.
    Register(u"escape"_s, u"../apps/chat.desktop"_s, QString(), QString());
    Register(u"other"_s, u"chat.txt"_s, QString(), QString());
    struct Case {
        const char* Name;
        QString Scheme;
        bool Expected;
        QString Path;
    };
    const Case cases[] = {
        {"QuotedProgramWithArguments", u"irc"_s, true, Path(u"bin/irc client"_s)},
        {"SchemeLetterCase", u"IRC"_s, true, Path(u"bin/irc client"_s)},
        {"BareNameOnSearchPathInSubfolderEntry", u"news"_s, true, Path(u"bin/handler"_s)},
        {"BareNameNotOnSearchPath", u"gopher"_s, false, u"missing-program"_s},
        {"ProgramFileMissing", u"finger"_s, false, u"/nonexistent/finger"_s},
        {"NoDefaultApplication", u"telnet"_s, false, QString()},
        {"EntryFileMissing", u"ghost"_s, false, QString()},
        {"EntryWithoutExec", u"noexec"_s, false, QString()},
        {"UnterminatedQuote", u"quote"_s, false, QString()},
        {"IdWithAFolderIsRefused", u"escape"_s, false, QString()},
        {"IdThatIsNoDesktopEntry", u"other"_s, false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The preset value shows that path is written on every outcome. Failure does not always
        // clear it: for gopher it comes back as "missing-program", the name that could not be
        // found.
        QString path = u"stale"_s;
        EXPECT_EQ(FindURLProtocolHandler(c.Scheme, path, FLookup), c.Expected);
        EXPECT_EQ(path, c.Path);
    }
    EXPECT_TRUE(FAsked.contains(u"x-scheme-handler/irc"_s));
    EXPECT_FALSE(FAsked.contains(u"x-scheme-handler/IRC"_s));
}

TEST_F(URLHandlerTest, MalformedSchemesAreNeverLookedUp) {
    for (const QString& scheme :
         {QString(), u"bad scheme"_s, u"1http"_s, u"a/b"_s, u"-x"_s, u"\u00E9t\u00E9"_s}) {
        SCOPED_TRACE(scheme.toStdString());
        QString path = u"stale"_s;
        EXPECT_FALSE(FindURLProtocolHandler(scheme, path, FLookup));
        EXPECT_EQ(path, QString());
    }
    // The refusal has to come before DefaultDesktopId is called; returning false afterwards would
    // not be enough.
    EXPECT_TRUE(FAsked.isEmpty());
}

TEST_F(URLHandlerTest, TheAddressIsAlwaysOneArgumentOfItsOwn) {
    const QString program = Path(u"bin/irc client"_s);
    // The blanks, quotes and shell characters would split the address or be interpreted if the
    // command were built as one string. As one element of a list it stays a single argument.
    const QString url = u"irc://host/#chan;rm -rf ~ \"$(x)\""_s;
    struct Case {
        const char* Name;
        QString Exec;
        QStringList Expected;
    };
    // The last case passes through two layers of escaping. The file holds "a \\"b\\" \\$c";
    // undoing the entry's string escapes leaves "a \"b\" \$c", and undoing the quoting gives the
    // argument a "b" $c. In the same way \s becomes the blank in "two parts". Of the field codes,
    // %i turns into two arguments, --icon and the Icon value, while %c gives the Name value and %k
    // the path of the entry file.
    const Case cases[] = {
        {"FieldCodeIsReplaced", u"Exec=\"%1\" --connect %u"_s.arg(program), {program, u"--connect"_s, url}},
        {"WithoutFieldCodeItIsAppended", u"Exec=handler -n"_s, {Path(u"bin/handler"_s), u"-n"_s, url}},
        {"ListCodesAndPercent",
         u"Exec=handler --rate=50%% %F"_s,
         {Path(u"bin/handler"_s), u"--rate=50%"_s, url}},
        {"IconNameAndFile",
         u"Exec=handler %i --title %c %k %u"_s,
         {Path(u"bin/handler"_s), u"--icon"_s, u"chat"_s, u"--title"_s, u"Chat"_s,
          Path(u"apps/chat.desktop"_s), url}},
        {"DeprecatedCodesDropped", u"Exec=handler %d %m %u"_s, {Path(u"bin/handler"_s), url}},
        {"QuotingAndEscapes",
         u"Exec=handler \"a \\\\\"b\\\\\" \\\\$c\" \"two\\sparts\" %u"_s,
         {Path(u"bin/handler"_s), u"a \"b\" $c"_s, u"two parts"_s, url}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Register(u"irc"_s, u"chat.desktop"_s, u"chat.desktop"_s, c.Exec);
        EXPECT_EQ(URLProtocolHandlerCommand(url, FLookup), std::optional<QStringList>(c.Expected));
    }
    EXPECT_EQ(URLProtocolHandlerCommand(u"telnet://host"_s, FLookup), std::nullopt);
    EXPECT_EQ(URLProtocolHandlerCommand(u"no scheme here"_s, FLookup), std::nullopt);
    EXPECT_EQ(URLProtocolHandlerCommand(u":irc"_s, FLookup), std::nullopt);
}

TEST_F(URLHandlerTest, TheHandlerIsStartedWithAnArgumentVector) {
    Register(u"irc"_s, u"chat.desktop"_s, u"chat.desktop"_s, u"Exec=handler %u"_s);
    QString program;
    QStringList arguments;
    int starts = 0;
    const TProgramStarter recorder = [&](const QString& aProgram, const QStringList& aArguments) {
        ++starts;
        program = aProgram;
        arguments = aArguments;
        return true;
    };
    EXPECT_TRUE(StartURLProtocolHandler(u"irc://h/x y"_s, FLookup, recorder));
    EXPECT_EQ(program, Path(u"bin/handler"_s));
    EXPECT_EQ(arguments, QStringList {u"irc://h/x y"_s});
    EXPECT_FALSE(StartURLProtocolHandler(u"telnet://h"_s, FLookup, recorder));
    // Nothing is registered for telnet, so the recorder must not have run a second time.
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(StartURLProtocolHandler(u"irc://h"_s, FLookup, [](const QString&, const QStringList&) {
        return false;
    })) << "a program that did not start";
}

// ---- External download managers ----

TEST(DownloadManagerHandOver, TemplatesProposedForKnownPrograms) {
    // Letter case in the program name does not matter, and an unknown or empty name falls back to
    // the bare "%s".
    const std::pair<QString, QString> cases[] = {
        {u"idman.exe"_s, u"/d \"%s\""_s},
        {u"IDMan.EXE"_s, u"/d \"%s\""_s},
        {u"jdownloader.exe"_s, u"-add %s"_s},
        {u"fdm.exe"_s, u"\"%s\""_s},
        {u"eagleget.exe"_s, u"\\U%s"_s},
        {u"wget"_s, u"%s"_s},
        {QString(), u"%s"_s},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(GetDownloaderCommandLine(name), expected);
    }
}

TEST(DownloadManagerHandOver, TheTemplateBecomesArgumentsWithTheAddressWhole) {
    const QString url = u"https://example.org/a b\"c;$(rm x)"_s;
    struct Case {
        const char* Name;
        QString Template;
        QString Address;
        std::optional<QStringList> Expected;
    };
    // std::nullopt means refused, whereas an empty list means accepted with no arguments. A
    // template without a placeholder is accepted too, but the address is then left out, so
    // "--queue" yields just that one argument. Quotes only group and do not reach the program,
    // "%%" gives "%", and "%S" works like "%s".
    const Case cases[] = {
        {"QuotedPlaceholder", u"/d \"%s\""_s, url, QStringList {u"/d"_s, url}},
        {"Option", u"-add %s"_s, url, QStringList {u"-add"_s, url}},
        {"Glued", u"\\U%s"_s, url, QStringList {u"\\U"_s + url}},
        {"QuotedBlanksStayTogether", u"\"--save to\" %s"_s, url, QStringList {u"--save to"_s, url}},
        {"PercentSign", u"--limit=90%% %S"_s, url, QStringList {u"--limit=90%"_s, url}},
        {"NoPlaceholder", u"--queue"_s, url, QStringList {u"--queue"_s}},
        {"EmptyTemplate", QString(), url, QStringList {}},
        {"Ftp", u"%s"_s, u"ftp://host/f"_s, QStringList {u"ftp://host/f"_s}},
        {"SchemeLetterCase", u"%s"_s, u"HTTP://host/"_s, QStringList {u"HTTP://host/"_s}},
        {"OtherFormatIsRefused", u"%d"_s, url, std::nullopt},
        {"SecondPlaceholderIsRefused", u"%s %s"_s, url, std::nullopt},
        {"TrailingPercentIsRefused", u"%s 50%"_s, url, std::nullopt},
        {"FileAddressIsNotHandedOver", u"%s"_s, u"file:///etc/passwd"_s, std::nullopt},
        {"DataAddressIsNotHandedOver", u"%s"_s, u"data:text/plain,x"_s, std::nullopt},
        {"OptionLookingAddressIsNotHandedOver", u"%s"_s, u"--output=/tmp/x"_s, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DownloaderArguments(c.Template, c.Address), c.Expected);
    }
}

TEST(DownloadManagerHandOver, OnlyAnExistingProgramIsStarted) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath(u"getter"_s);
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QStringList started;
    const TProgramStarter recorder = [&](const QString& aProgram, const QStringList& aArguments) {
        started = QStringList {aProgram} + aArguments;
        return true;
    };
    EXPECT_TRUE(StartExternalDownloader(program, u"-add %s"_s, u"http://h/f"_s, recorder));
    EXPECT_EQ(started, (QStringList {program, u"-add"_s, u"http://h/f"_s}));

    // Emptied once, so the check after the five calls proves that none of them reached the
    // recorder.
    started.clear();
    EXPECT_FALSE(StartExternalDownloader(folder.filePath(u"missing"_s), u"%s"_s, u"http://h/f"_s, recorder));
    EXPECT_FALSE(StartExternalDownloader(QString(), u"%s"_s, u"http://h/f"_s, recorder));
    EXPECT_FALSE(StartExternalDownloader(folder.path(), u"%s"_s, u"http://h/f"_s, recorder)) << "a folder";
    EXPECT_FALSE(StartExternalDownloader(program, u"%x"_s, u"http://h/f"_s, recorder));
    EXPECT_FALSE(StartExternalDownloader(program, u"%s"_s, u"mailto:a@b"_s, recorder));
    EXPECT_TRUE(started.isEmpty());
}

// ---- File dialog filters ----

class TEnglishWords : public TUITextSource {
public:
    [[nodiscard]] QString GetItem(int32_t aIndex) const override {
        static const std::map<int32_t, QString> words {
            {2, u"File"_s},
            {1379, u"Unknown certificate error"_s},
            {1434, u"The common name is invalid"_s},
            {1435, u"The Date is invalid"_s},
            {1436, u"The certificate authority is invalid"_s},
            {1437, u"No revocation mechanism in the certificate"_s},
            {1446, u"Validity too long"_s},
            {1757, u"Audio files"_s},
            {1758, u"Video files"_s},
            {1759, u"Text files"_s},
            {1760, u"Image files"_s},
            {1761, u"Audio file"_s},
            {1762, u"Video file"_s},
            {1763, u"Text file"_s},
            {1764, u"Image file"_s},
        };
        const auto found = words.find(aIndex);
        // An index without a word comes back as its number, such as "#5", so a failed comparison
        // shows which text was asked for.
        return found != words.end() ? found->second : u"#"_s + QString::number(aIndex);
    }
};

class WithWords : public ::testing::Test {
protected:
    const TScopedLookupLists FTables {TScopedLookupLists::TTables::MimeTypes};
    TEnglishWords FWords;
    const TScopedUITextSource FUseWords {&FWords};
};

// In these tests the numbers affect only the word order: 9 gives "png Image file" and 10 gives
// "Image file png". The words themselves come from TEnglishWords either way.
constexpr int32_t English = 9;
constexpr int32_t Spanish = 10;

TEST_F(WithWords, FileDialogFilters) {
    const QString images =
        u"*.bmp;*.cgm;*.cmx;*.cod;*.djv;*.gif;*.ico;*.ief;*.jfif;*.jpg;*.pbm;*.pgm;*.png;*.pnm;"
        u"*.ppm;*.ras;*.rgb;*.svg;*.tiff;*.wbmp;*.webp;*.xpm;*.xwd"_s;
    struct Case {
        const char* Name;
        QString Accept;
        int32_t Language;
        QString Expected;
    };
    // After a description, only patterns that start with a dot and have text behind it are kept:
    // ".png;jpg;.;.gif" becomes "*.png;*.gif". If none qualifies, the text comes back unchanged,
    // as with "pdf;doc".
    const Case cases[] = {
        {"Empty", QString(), English, QString()},
        {"ExtensionEnglish", u".txt"_s, English, u"txt Text file|*.txt"_s},
        {"ExtensionSpanish", u".txt"_s, Spanish, u"Text file txt|*.txt"_s},
        {"ExtensionOfOtherType", u".pdf"_s, English, u"pdf File|*.pdf"_s},
        {"UnknownExtensionSameInEveryLanguage", u".zzq"_s, Spanish, u"File zzq|*.zzq"_s},
        {"WholeGroupEnglish", u"image/*"_s, English, u"Image files|"_s + images},
        {"WholeGroupSpanish", u"image/*"_s, Spanish, u"Image files|"_s + images},
        {"OneTypeEnglish", u"image/png"_s, English, u"png Image file|*.png"_s},
        {"OneTypeSpanish", u"image/png"_s, Spanish, u"Image file png|*.png"_s},
        {"TypeWithoutExtensions", u"application/x-zzq"_s, English, u"application/x-zzq File|*.*"_s},
        {"TypeWithoutExtensionsSpanish", u"application/x-zzq"_s, Spanish, u"File application/x-zzq|*.*"_s},
        {"GroupWithoutExtensions", u"model/*"_s, English, u"model/* File|*.*"_s},
        {"DescriptionWithPatterns", u"Pictures|.png;.jpg"_s, English, u"Pictures|*.png;*.jpg"_s},
        {"OnlyDottedPatternsKept", u"Pictures|.png;jpg;.;.gif"_s, English, u"Pictures|*.png;*.gif"_s},
        {"NoDottedPatternUnchanged", u"Documents|pdf;doc"_s, English, u"Documents|pdf;doc"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(BuildFileDialogFilter(c.Accept, c.Language, TSystemFileTypes::Ignore), c.Expected);
    }
}

TEST_F(WithWords, CertificateStatusLines) {
    struct Case {
        const char* Name;
        uint32_t Flags;
        QString Expected;
    };
    // Each bit with a text adds one line, so 0x8007, which is bits 0, 1, 2 and 15, gives four. The
    // unknown line appears only when no set bit has a text, as for 0x1208, which is bits 3, 9 and
    // 12.
    const Case cases[] = {
        {"OnlyBitThreeIsUnknown", 0x0008, u"Unknown certificate error\r\n"_s},
        {"NoBit", 0, u"Unknown certificate error\r\n"_s},
        {"HighBitsIgnored", 0xFFFF0000U | 0x1208U, u"Unknown certificate error\r\n"_s},
        {"CommonName", 0x0001, u"The common name is invalid\r\n"_s},
        {"InTableOrder", 0x8007,
         u"The common name is invalid\r\nThe Date is invalid\r\nThe certificate authority is invalid\r\n"
         u"Validity too long\r\n"_s},
        {"EveryListedBit", 0xFFFF, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString text = CertStatusToText(c.Flags);
        // An empty Expected asks for a count instead of an exact text: the 16 low bits less the
        // three without a text leave 13 lines.
        if (c.Expected.isEmpty()) {
            EXPECT_EQ(text.count(u"\r\n"_s), 13);
            EXPECT_FALSE(text.contains(u"Unknown"_s));
        } else {
            EXPECT_EQ(text, c.Expected);
        }
    }
}

// ---- Small converters ----

TEST(SmallConverters, IconSizes) {
    struct Case {
        const char* Name;
        QString Text;
        bool Ok;
        int32_t Width;
        int32_t Height;
    };
    const Case cases[] = {
        {"Plain", u"16x16"_s, true, 16, 16},
        {"CapitalX", u"16X16"_s, true, 16, 16},
        {"Rectangle", u"32x48"_s, true, 32, 48},
        {"FirstOfSeveral", u"32x32 64x64"_s, true, 32, 32},
        {"BlanksAroundWidth", u" 24 x24"_s, true, 24, 24},
        {"NoX", u"1616"_s, false, 0, 0},
        {"Empty", QString(), false, 0, 0},
        {"ZeroWidth", u"0x16"_s, false, 0, 0},
        {"NoHeight", u"16x"_s, false, 0, 0},
        {"NoWidth", u"x16"_s, false, 0, 0},
        {"NegativeHeight", u"16x-16"_s, false, 0, 0},
        {"NotANumber", u"16xab"_s, false, 0, 0},
        {"Any", u"any"_s, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // No case expects -7, so it shows that both outputs are written on failure too: "16xab"
        // has a usable width and still gives 0 and 0.
        int32_t width = -7;
        int32_t height = -7;
        EXPECT_EQ(ParseSizeWxH(c.Text, width, height), c.Ok);
        EXPECT_EQ(width, c.Width);
        EXPECT_EQ(height, c.Height);
    }
}

TEST(SmallConverters, PoliciesIconSetsAndSamples) {
    EXPECT_EQ(IntToWebRTCIPHandlingPolicy(1), TCefWebRTCHandlingPolicy::hpDefaultPublicAndPrivateInterfaces);
    EXPECT_EQ(IntToWebRTCIPHandlingPolicy(2), TCefWebRTCHandlingPolicy::hpDefaultPublicInterfaceOnly);
    EXPECT_EQ(IntToWebRTCIPHandlingPolicy(3), TCefWebRTCHandlingPolicy::hpDisableNonProxiedUDP);
    // Only 1 to 3 select a policy of their own; the values on either side of that range fall back
    // to hpDefault.
    EXPECT_EQ(IntToWebRTCIPHandlingPolicy(0), TCefWebRTCHandlingPolicy::hpDefault);
    EXPECT_EQ(IntToWebRTCIPHandlingPolicy(4), TCefWebRTCHandlingPolicy::hpDefault);

    EXPECT_EQ(GetIconSetName(96), u"Fugue"_s);
    EXPECT_EQ(GetIconSetName(72), u"Fugue"_s);
    // The name changes between 96 and 97, so 96 itself still belongs to the smaller sizes.
    EXPECT_EQ(GetIconSetName(97), u"FatCow"_s);
    EXPECT_EQ(GetIconSetName(192), u"FatCow"_s);

    const std::array<uint8_t, 5> buffer {0x01, 0x02, 0xFF, 0x80, 0x7F};
    struct Case {
        const char* Name;
        int64_t Position;
        uint32_t Expected;
    };
    // The lowest byte comes first: position 0 reads 01 02 FF and gives 0xFF0201. Position 1 reads
    // 02 FF 80; its top bit is set, yet the result stays 0x80FF02 and does not become 0xFF80FF02.
    // From position 3 on, fewer than three bytes are left and the result is 0.
    const Case cases[] = {
        {"First", 0, 0xFF0201},     {"NotSignExtended", 1, 0x80FF02},
        {"LastWhole", 2, 0x7F80FF}, {"LastTwoBytes", 3, 0},
        {"LastByte", 4, 0},         {"Beyond", 5, 0},
        {"Negative", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Read24BitSample(buffer, c.Position), c.Expected);
    }
    EXPECT_EQ(Read24BitSample({}, 0), 0U);
    // The span is cut to two bytes although the array goes on behind it, so the bound has to come
    // from the span's length. Three zero bytes also read as 0, so a caller cannot tell that sample
    // from a refused position.
    EXPECT_EQ(Read24BitSample(std::span(buffer).first(2), 0), 0U);
}

} // namespace
