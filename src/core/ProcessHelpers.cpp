/*
 * Works with processes through /proc, finds and starts the program that handles a URL scheme,
 * prepares arguments for a download program, and turns stored or received values into texts,
 * filters and numbers. To end a process, an id is looked up by name, checked for range, owner and,
 * if wanted, parent, and only then signalled. To open an address, its scheme leads to a desktop
 * entry, whose Exec value is unescaped, split into arguments and filled in before the starter runs
 * it. The system lookups and the starter are passed in as function objects, so the steps between
 * them do not depend on the real desktop. No state is kept between calls.
 */
#include "core/ProcessHelpers.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "core/ContentType.h"
#include "core/UITextSource.h"
#include "core/text/TextHelpers.h"
#include "platform/base/FileDescriptor.h"

using namespace Qt::StringLiterals;

namespace {

// ---- /proc ----

// The files of /proc report no size, so they are read to their end.
QByteArray ReadProcFile(pid_t aPid, const char* aName) {
    const QByteArray path = "/proc/" + QByteArray::number(aPid) + '/' + aName;
    // O_CLOEXEC keeps the descriptor out of programs that are started while it is open.
    const plat::TFileDescriptor fd(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        return {};
    QByteArray content;
    std::array<char, 4096> buffer {};
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer.data(), buffer.size());
        // An error ends the loop just as the end of the file does, for instance when the process
        // exits during the read; the caller gets what was read so far.
        if (count <= 0)
            break;
        content.append(buffer.data(), count);
    }
    return content;
}

// The parent's id and the one-letter run state, as the kernel writes them in stat.
struct TProcessState {
    pid_t Parent {0};
    char State {0};
};

// From "pid (name) S ppid ...": the name may hold blanks and parentheses, so the fields are
// counted from its last ")".
std::optional<TProcessState> ReadProcessState(pid_t aPid) {
    const QByteArray stat = ReadProcFile(aPid, "stat");
    // A process that has gone yields empty content, so no ")" is found and the result is empty.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    // For "42 (a) b) S 7 1" this leaves "S 7 1", so field 0 is the state and field 1 the parent 7.
    // Without simplified() the blank after the ")" would make an empty first field.
    const QList<QByteArray> fields = stat.mid(close + 1).simplified().split(' ');
    if (fields.size() < 2 || fields.at(0).size() != 1)
        return std::nullopt;
    bool ok = false;
    const int parent = fields.at(1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return TProcessState {parent, fields.at(0).at(0)};
}

// The real user id of the process.
std::optional<uid_t> ReadProcessUid(pid_t aPid) {
    const QByteArray status = ReadProcFile(aPid, "status");
    for (const QByteArray& line : status.split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        // The line lists the real, effective, saved and file-system ids separated by tabs;
        // simplified() turns the tabs into blanks for the split, and the first id is the real one.
        const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
        bool ok = false;
        const uint id = ids.value(0).toUInt(&ok);
        if (ok)
            return static_cast<uid_t>(id);
    }
    return std::nullopt;
}

// The file name of the process's executable; its first argument's when the executable cannot be
// read (another user's process).
QString ProcessExeName(pid_t aPid) {
    const QByteArray link = "/proc/" + QByteArray::number(aPid) + "/exe";
    std::array<char, PATH_MAX> target {};
    const ssize_t length = ::readlink(link.constData(), target.data(), target.size());
    QString path;
    // readlink() adds no terminator and cuts a long path silently, so a result that fills the
    // buffer counts as unreadable.
    if (length > 0 && static_cast<size_t>(length) < target.size()) {
        path = QFile::decodeName(QByteArray(target.data(), length));
        // Linux adds this suffix when the executable was removed or replaced while running, as an
        // update does. With it left on, "/usr/bin/foo (deleted)" would not match "foo".
        const QString deleted = u" (deleted)"_s;
        if (path.endsWith(deleted))
            path.chop(deleted.size());
    } else {
        // The arguments are separated by NUL bytes. A kernel thread has none, so its name stays
        // empty, and FindProcessByExeName refuses to search for an empty name.
        const QByteArray commandLine = ReadProcFile(aPid, "cmdline");
        path = QFile::decodeName(commandLine.left(commandLine.indexOf('\0')));
    }
    return path.section(u'/', -1);
}

// The numeric folder names in /proc are the process ids; others, such as "self", fail the
// conversion. The list is a snapshot, so a process in it may be gone when it is looked at.
std::vector<pid_t> ProcessIds() {
    std::vector<pid_t> ids;
    DIR* folder = ::opendir("/proc");
    if (folder == nullptr)
        return ids;
    while (const dirent* entry = ::readdir(folder)) {
        bool ok = false;
        const int id = QByteArray(entry->d_name).toInt(&ok);
        if (ok && id > 0)
            ids.push_back(id);
    }
    ::closedir(folder);
    // The folder's order is not guaranteed; sorting makes the lowest matching id win in
    // FindProcessByExeName.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Called through syscall(): the C library's declarations of these lack C linkage in some releases.
int PidfdOpen(pid_t aPid) {
    // Returns -1 and sets errno on failure, which TerminateCheckedProcess examines.
    return static_cast<int>(::syscall(SYS_pidfd_open, aPid, 0U));
}

int PidfdSendSignal(int aPidfd, int aSignal) {
    // With no signal information given, the kernel fills it in as it does for kill().
    return static_cast<int>(::syscall(SYS_pidfd_send_signal, aPidfd, aSignal, nullptr, 0U));
}

// Ids above INT_MAX would turn negative as pid_t, and kill() takes zero and negative numbers as
// process groups, so both are kept out before the conversion.
bool IsValidPid(uint32_t aId) {
    return aId > 0 && aId <= static_cast<uint32_t>(INT_MAX);
}

// Ends the process when it belongs to this user and, if aParent is given, is that process's child.
// The process is pinned by a pidfd before it is checked, so an id reused in between cannot redirect
// the signal.
bool TerminateCheckedProcess(pid_t aPid, std::optional<pid_t> aParent) {
    const plat::TFileDescriptor pidfd(PidfdOpen(aPid));
    // ENOSYS means the kernel has no pidfds; the checks then go on and the signal is sent by id.
    // Any other failure, such as a process that has already gone, stops here.
    if (pidfd.Get() < 0 && errno != ENOSYS)
        return false;
    const std::optional<uid_t> uid = ReadProcessUid(aPid);
    // An owner that cannot be read counts as a foreign one.
    if (!uid || *uid != ::getuid())
        return false;
    if (aParent) {
        // Read again even if the caller has just searched by parent, because the id may have
        // passed to another process since then.
        const std::optional<TProcessState> state = ReadProcessState(aPid);
        if (!state || state->Parent != *aParent)
            return false;
    }
    // SIGKILL cannot be caught, so the target gets no chance to save anything. True means that the
    // signal was sent, not that the process has ended; a killed child stays as a zombie until it
    // is waited for.
    if (pidfd.Get() >= 0)
        return PidfdSendSignal(pidfd.Get(), SIGKILL) == 0;
    return ::kill(aPid, SIGKILL) == 0;
}

// ---- Desktop entries ----

bool IsValidScheme(const QString& aScheme) {
    // isLetter() also accepts letters beyond ASCII, hence the extra range test here and for the
    // characters that follow.
    if (aScheme.isEmpty() || !aScheme.at(0).isLetter() || aScheme.at(0).unicode() > 0x7F)
        return false;
    return std::all_of(aScheme.begin(), aScheme.end(), [](QChar c) {
        return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.');
    });
}

// Values of the string type: \s, \n, \t, \r and \\. This comes before the argument quoting.
QString UnescapeDesktopString(const QString& aValue) {
    QString result;
    result.reserve(aValue.size());
    for (qsizetype i = 0; i < aValue.size(); ++i) {
        const QChar c = aValue.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 >= aValue.size()) {
            result.append(c);
            continue;
        }
        const QChar next = aValue.at(++i);
        switch (next.unicode()) {
        case u's':
            result.append(u' ');
            break;
        case u'n':
            result.append(u'\n');
            break;
        case u't':
            result.append(u'\t');
            break;
        case u'r':
            result.append(u'\r');
            break;
        case u'\\':
            result.append(u'\\');
            break;
        default:
            // Left for the argument quoting, which has escapes of its own.
            result.append(u'\\').append(next);
            break;
        }
    }
    return result;
}

// The arguments of an Exec value: blanks separate, double quotes group, and inside quotes a
// backslash escapes ", `, $ and itself. Nothing for an unterminated quote.
std::optional<QStringList> SplitExec(const QString& aExec) {
    QStringList arguments;
    QString current;
    // Tells an empty quoted argument from a mere gap: a "" b gives three arguments, the middle one
    // empty.
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < aExec.size(); ++i) {
        const QChar c = aExec.at(i);
        if (quoted) {
            if (c == u'"') {
                // Only the quoting ends, not the argument, so text right after the quote joins it:
                // ab"c d"e is the single argument "abc de".
                quoted = false;
            } else if (c == u'\\' && i + 1 < aExec.size() &&
                       QStringView(u"\"`$\\").contains(aExec.at(i + 1))) {
                current.append(aExec.at(++i));
            } else {
                current.append(c);
            }
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            inArgument = true;
            if (c == u'"')
                quoted = true;
            else if (c == u'\\' && i + 1 < aExec.size())
                current.append(aExec.at(++i));
            else
                current.append(c);
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArgument)
        arguments.append(current);
    return arguments;
}

// Exec holds the program first, then its arguments with the field codes still in them.
// ReadDesktopEntry never returns an entry with an empty Exec, and the callers take its first
// element without a check.
struct TDesktopEntry {
    QString File;
    QStringList Exec;
    QString Name;
    QString Icon;
};

std::optional<TDesktopEntry> ReadDesktopEntry(const QString& aFile) {
    QFile file(aFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    TDesktopEntry entry;
    entry.File = aFile;
    bool inMainGroup = false;
    QString exec;
    for (const QString& rawLine : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(u'[')) {
            // Other groups, such as desktop actions, can have Exec and Name lines of their own;
            // leaving the main group switches the reading off so that they do not replace its
            // values.
            inMainGroup = line == u"[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || equals <= 0 || line.startsWith(u'#'))
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = UnescapeDesktopString(line.mid(equals + 1).trimmed());
        // Keys are compared whole, so a translated one such as "Name[de]" is ignored. When a key
        // is repeated, its last value counts.
        if (key == u"Exec")
            exec = value;
        else if (key == u"Name")
            entry.Name = value;
        else if (key == u"Icon")
            entry.Icon = value;
    }
    const std::optional<QStringList> arguments = SplitExec(exec);
    // A missing Exec line leaves the text empty, which splits into no arguments and is refused
    // here like an unterminated quote.
    if (!arguments || arguments->isEmpty())
        return std::nullopt;
    entry.Exec = *arguments;
    return entry;
}

// The entry of the desktop's default application for the scheme. A desktop id names a file in an
// applications folder, or in a sub-folder when its first "-" stands for a "/".
std::optional<TDesktopEntry> FindHandlerEntry(const QString& aScheme, const TURLHandlerLookup& aLookup) {
    if (!IsValidScheme(aScheme) || !aLookup.DefaultDesktopId)
        return std::nullopt;
    const QString id = aLookup.DefaultDesktopId(u"x-scheme-handler/"_s + aScheme.toLower()).trimmed();
    // The id must be a plain file name, since it is joined to the application folders below; path
    // separators and a leading dot are refused.
    if (!id.endsWith(u".desktop") || id.startsWith(u'.') || id.contains(u'/') || id.contains(u'\\'))
        return std::nullopt;
    QStringList names {id};
    const qsizetype dash = id.indexOf(u'-');
    // "foo-bar.desktop" is looked for under that name and as "foo/bar.desktop"; only the first
    // dash is replaced.
    if (dash > 0)
        names.append(id.left(dash) + u'/' + id.mid(dash + 1));
    // The order of the folders is their precedence. The first file found decides, and if it cannot
    // be used the search does not go on to later folders.
    for (const QString& folder : aLookup.ApplicationFolders) {
        for (const QString& name : names) {
            const QString path = QDir(folder).filePath(name);
            if (QFileInfo(path).isFile())
                return ReadDesktopEntry(path);
        }
    }
    return std::nullopt;
}

// A name with a slash is taken as a path. A bare name that is not found is returned unchanged.
QString ResolveProgram(const QString& aProgram, const TURLHandlerLookup& aLookup) {
    if (aProgram.contains(u'/') || !aLookup.FindExecutable)
        return aProgram;
    const QString found = aLookup.FindExecutable(aProgram);
    return found.isEmpty() ? aProgram : found;
}

// Field codes: %u %U %f %F the address, %i the icon option, %c the name, %k the entry's file,
// %% a percent sign; deprecated codes are dropped.
QStringList ExpandFieldCodes(const TDesktopEntry& aEntry, const QString& aURL) {
    QStringList result;
    bool addressUsed = false;
    for (const QString& argument : aEntry.Exec) {
        // Only an argument that is exactly %i becomes the option and the icon as two arguments, or
        // none without an icon. Inside a longer argument the code falls to the default case and is
        // dropped.
        if (argument == u"%i") {
            if (!aEntry.Icon.isEmpty())
                result << u"--icon"_s << aEntry.Icon;
            continue;
        }
        QString expanded;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            // A percent sign at the end of an argument starts no code and is copied.
            if (argument.at(i) != u'%' || i + 1 >= argument.size()) {
                expanded.append(argument.at(i));
                continue;
            }
            switch (argument.at(++i).unicode()) {
            case u'%':
                expanded.append(u'%');
                break;
            case u'u':
            case u'U':
            case u'f':
            case u'F':
                // The arguments are already split, so blanks or quotes in the address stay within
                // this one.
                expanded.append(aURL);
                addressUsed = true;
                break;
            case u'c':
                expanded.append(aEntry.Name);
                break;
            case u'k':
                expanded.append(aEntry.File);
                break;
            default:
                break;
            }
        }
        // An argument that held nothing but a dropped code vanishes, while one that was written as
        // "" stays.
        if (!expanded.isEmpty() || argument.isEmpty())
            result.append(expanded);
    }
    // An entry without an address code still gets the address, as the last argument. The list is
    // therefore never empty, which URLProtocolHandlerCommand relies on.
    if (!addressUsed)
        result.append(aURL);
    return result;
}

QString RunXdgMimeQuery(const QString& aMimeType) {
    QProcess process;
    // The arguments go to the program as a list, without a shell. The call blocks until the answer
    // comes or the time limit below passes.
    process.start(u"xdg-mime"_s, {u"query"_s, u"default"_s, aMimeType}, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        return {};
    // A hung helper must not hold the caller up for ever.
    if (!process.waitForFinished(10000)) {
        process.kill();
        // Waits for the killed process to end before the QProcess object is destroyed.
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

// ---- File dialog ----

enum class TMajorType { Audio, Video, Text, Image, Other };

TMajorType MajorTypeOf(const QString& aType) {
    const QString type = aType.toLower();
    if (type == u"audio")
        return TMajorType::Audio;
    if (type == u"video")
        return TMajorType::Video;
    if (type == u"text")
        return TMajorType::Text;
    if (type == u"image")
        return TMajorType::Image;
    return TMajorType::Other;
}

// Number of the interface text used as the general word when the type is unknown or of no listed
// major kind.
constexpr int32_t TextFile = 2;

QString SingularWord(TMajorType aType) {
    switch (aType) {
    case TMajorType::Audio:
        return UIText(1761);
    case TMajorType::Video:
        return UIText(1762);
    case TMajorType::Text:
        return UIText(1763);
    case TMajorType::Image:
        return UIText(1764);
    case TMajorType::Other:
        break;
    }
    return UIText(TextFile);
}

QString PluralWord(TMajorType aType) {
    switch (aType) {
    case TMajorType::Audio:
        return UIText(1757);
    case TMajorType::Video:
        return UIText(1758);
    case TMajorType::Text:
        return UIText(1759);
    case TMajorType::Image:
        return UIText(1760);
    case TMajorType::Other:
        break;
    }
    // There is no plural for other types; FilterOfMediaType shows the media type itself instead.
    return {};
}

// English puts the name before its word ("png Image file"), other languages after it.
QString InLanguageOrder(const QString& aName, const QString& aWord, int32_t aLangCode) {
    constexpr int32_t English = 9;
    return aLangCode == English ? aName + u' ' + aWord : aWord + u' ' + aName;
}

// Adds the missing "*" to bare extensions: "Pictures|.png;.jpg" becomes "Pictures|*.png;*.jpg".
// Line breaks also separate entries. The caller makes sure that there is a bar.
QString FilterOfPatterns(const QString& aAcceptFilter) {
    const qsizetype bar = aAcceptFilter.indexOf(u'|');
    QString rest = aAcceptFilter.mid(bar + 1);
    rest.replace(u';', u'\n');
    QStringList patterns;
    for (const QString& entry : rest.split(u'\n')) {
        if (entry.size() > 1 && entry.startsWith(u'.'))
            patterns.append(u'*' + entry);
    }
    // With no bare extension in the list, as in "Pictures|*.png", the filter goes back unchanged.
    if (patterns.isEmpty())
        return aAcceptFilter;
    return aAcceptFilter.left(bar) + u'|' + patterns.join(u';');
}

QString FilterOfExtension(const QString& aExt, int32_t aLangCode, TSystemFileTypes aSystem) {
    const QString type = ExtToContentType(aExt, QString(), aSystem);
    // Drops the leading dot, which the caller has tested for: ".png" gives "png".
    const QString bare = aExt.mid(1);
    const QString description =
        type.isEmpty()
            ? UIText(TextFile) + u' ' + bare
            : InLanguageOrder(bare, SingularWord(MajorTypeOf(type.section(u'/', 0, 0))), aLangCode);
    return description + u"|*"_s + aExt;
}

QString FilterOfMediaType(const QString& aMediaType, int32_t aLangCode, TSystemFileTypes aSystem) {
    TContentType type;
    type.SetAsString(aMediaType);
    QStringList extensions;
    ContentTypeToExtensions(aMediaType, &extensions, aSystem);
    QStringList patterns;
    for (const QString& extension : std::as_const(extensions)) {
        // Leaves out empty entries and a lone dot, which would make the pattern "*.".
        if (extension.size() > 1 && extension.startsWith(u'.'))
            patterns.append(u'*' + extension);
    }
    const TMajorType major = MajorTypeOf(type.MimeTypeStr());
    // "image/png" is described by "png" and the word for an image, while a type outside the four
    // major kinds, such as "application/pdf", is shown in full.
    const QString description = major == TMajorType::Other
                                    ? InLanguageOrder(aMediaType, UIText(TextFile), aLangCode)
                                    : InLanguageOrder(type.MimeSubTypeStr(), SingularWord(major), aLangCode);
    // Without known extensions the dialog offers all files, still under the description of the
    // type.
    if (patterns.isEmpty())
        return description + u"|*.*"_s;
    const bool subtypeKnown =
        type.MimeSubType() != TContentType::MimeUnknown && type.MimeSubType() != TContentType::MimeNone;
    if (subtypeKnown || type.MimeSubTypeStr() != u"*")
        return description + u'|' + patterns.join(u';');
    const QString group = major == TMajorType::Other ? aMediaType : PluralWord(major);
    return group + u'|' + patterns.join(u';');
}

} // namespace

// A parent of 0 means any parent, and the calling process is then a candidate too. The result 0
// means that nothing matched.
uint32_t FindProcessByExeName(const QString& aName, uint32_t aParent) {
    if (aName.isEmpty())
        return 0;
    for (const pid_t pid : ProcessIds()) {
        if (aParent != 0) {
            const std::optional<TProcessState> state = ReadProcessState(pid);
            // A process whose state cannot be read has no known parent and is skipped.
            if (!state || static_cast<uint32_t>(state->Parent) != aParent)
                continue;
        }
        if (ProcessExeName(pid).compare(aName, Qt::CaseInsensitive) == 0)
            return static_cast<uint32_t>(pid);
    }
    return 0;
}

bool TerminateProcessById(uint32_t aId) {
    if (!IsValidPid(aId))
        return false;
    return TerminateCheckedProcess(static_cast<pid_t>(aId), std::nullopt);
}

// Ends one direct child per call, the one with the lowest id; deeper descendants are not searched.
bool KillChildProcessByName(const QString& aName) {
    const pid_t self = ::getpid();
    const uint32_t id = FindProcessByExeName(aName, static_cast<uint32_t>(self));
    // Also covers the 0 that stands for no match.
    if (!IsValidPid(id))
        return false;
    return TerminateCheckedProcess(static_cast<pid_t>(id), self);
}

bool IsProcessRunning(uint32_t aId) {
    // Id 0 counts as running, whereas an id out of range or without a readable stat file does not.
    if (aId == 0)
        return true;
    if (!IsValidPid(aId))
        return false;
    const std::optional<TProcessState> state = ReadProcessState(static_cast<pid_t>(aId));
    // A process that has ended keeps its /proc entry until its parent waits for it, so the zombie
    // and dead states have to be ruled out.
    return state && state->State != 'Z' && state->State != 'X' && state->State != 'x';
}

// The started program outlives this one; the result tells only whether it could be started.
TProgramStarter DetachedProgramStarter() {
    return [](const QString& aProgram, const QStringList& aArguments) {
        return QProcess::startDetached(aProgram, aArguments);
    };
}

TURLHandlerLookup TURLHandlerLookup::FromProcess() {
    TURLHandlerLookup lookup;
    lookup.DefaultDesktopId = RunXdgMimeQuery;
    // The user's own folder comes first in this list, so its entries take precedence over the
    // system's.
    lookup.ApplicationFolders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    lookup.FindExecutable = [](const QString& aProgram) { return QStandardPaths::findExecutable(aProgram); };
    return lookup;
}

bool FindURLProtocolHandler(const QString& aScheme, QString& aPath, const TURLHandlerLookup& aLookup) {
    // Empties the result for the early return. Later aPath is set before the file test, so it may
    // hold a name even when the result is false.
    aPath.clear();
    const std::optional<TDesktopEntry> entry = FindHandlerEntry(aScheme, aLookup);
    if (!entry)
        return false;
    aPath = ResolveProgram(entry->Exec.constFirst(), aLookup);
    return QFileInfo(aPath).isFile();
}

bool FindURLProtocolHandler(const QString& aScheme, QString& aPath) {
    return FindURLProtocolHandler(aScheme, aPath, TURLHandlerLookup::FromProcess());
}

std::optional<QStringList> URLProtocolHandlerCommand(const QString& aURL, const TURLHandlerLookup& aLookup) {
    const qsizetype colon = aURL.indexOf(u':');
    // A colon that is absent or comes first leaves no scheme.
    if (colon <= 0)
        return std::nullopt;
    const std::optional<TDesktopEntry> entry = FindHandlerEntry(aURL.left(colon), aLookup);
    if (!entry)
        return std::nullopt;
    // For "mailto:x" and the Exec value "mail -c %u" this gives "mail", "-c", "mailto:x"; the next
    // step replaces only the first element, by its full path if one is found.
    QStringList command = ExpandFieldCodes(*entry, aURL);
    command.first() = ResolveProgram(command.constFirst(), aLookup);
    return command;
}

bool StartURLProtocolHandler(const QString& aURL, const TURLHandlerLookup& aLookup,
                             const TProgramStarter& aStarter) {
    std::optional<QStringList> command = URLProtocolHandlerCommand(aURL, aLookup);
    if (!command || !aStarter)
        return false;
    // Takes the program off the front, so that only its arguments are left in the list.
    const QString program = command->takeFirst();
    return aStarter(program, *command);
}

// Chooses a parameter template by bare file name, in any case; a name with a folder in front gets
// the general one. DownloaderArguments splits the template and fills in %s. It knows no backslash
// escapes, so the backslash in one of the templates reaches the program as it is.
QString GetDownloaderCommandLine(const QString& aExeName) {
    const QString name = aExeName.toLower();
    if (name == u"idman.exe")
        return u"/d \"%s\""_s;
    if (name == u"jdownloader.exe")
        return u"-add %s"_s;
    if (name == u"fdm.exe")
        return u"\"%s\""_s;
    if (name == u"eagleget.exe")
        return u"\\U%s"_s;
    return u"%s"_s;
}

std::optional<QStringList> DownloaderArguments(const QString& aParameters, const QString& aURL) {
    // Only web and FTP addresses are passed on; any other scheme gives no arguments at all.
    const bool handedOver = aURL.startsWith(u"http://", Qt::CaseInsensitive) ||
                            aURL.startsWith(u"https://", Qt::CaseInsensitive) ||
                            aURL.startsWith(u"ftp://", Qt::CaseInsensitive);
    if (!handedOver)
        return std::nullopt;
    // Split first and fill in afterwards, so that blanks or quotes in the address never make or
    // break arguments.
    QStringList tokens;
    QString current;
    bool inToken = false;
    bool quoted = false;
    for (const QChar c : aParameters) {
        if (c == u'"') {
            // Quotes group and are dropped. An opening quote without a partner runs to the end of
            // the text and, unlike in SplitExec, is accepted.
            quoted = !quoted;
            inToken = true;
        } else if (!quoted && (c == u' ' || c == u'\t')) {
            if (inToken)
                tokens.append(current);
            current.clear();
            inToken = false;
        } else {
            current.append(c);
            inToken = true;
        }
    }
    if (inToken)
        tokens.append(current);

    // Counts the places filled with the address; a second one makes the whole template invalid.
    int32_t addresses = 0;
    QStringList arguments;
    for (const QString& token : std::as_const(tokens)) {
        QString argument;
        for (qsizetype i = 0; i < token.size(); ++i) {
            if (token.at(i) != u'%') {
                argument.append(token.at(i));
                continue;
            }
            // At the end of a token the code is a null character, which matches no case, so a lone
            // percent sign is refused.
            const QChar code = i + 1 < token.size() ? token.at(++i) : QChar();
            if (code == u'%') {
                // The template /d "%s" splits into "/d" and "%s", and the second becomes the
                // address. The counter rises only for s or S, because && skips it for other codes.
                argument.append(u'%');
            } else if ((code == u's' || code == u'S') && ++addresses == 1) {
                argument.append(aURL);
            } else {
                return std::nullopt;
            }
        }
        arguments.append(argument);
    }
    return arguments;
}

bool StartExternalDownloader(const QString& aExecutable, const QString& aParameters, const QString& aURL,
                             const TProgramStarter& aStarter) {
    // The executable must be an existing file; a bare program name is not looked up on the search
    // path.
    if (aExecutable.isEmpty() || !QFileInfo(aExecutable).isFile() || !aStarter)
        return false;
    const std::optional<QStringList> arguments = DownloaderArguments(aParameters, aURL);
    if (!arguments)
        return false;
    return aStarter(aExecutable, *arguments);
}

QString BuildFileDialogFilter(const QString& aAcceptFilter, int32_t aLangCode, TSystemFileTypes aSystem) {
    if (aAcceptFilter.isEmpty())
        return {};
    // The bar is tested first, because a filter with a description may itself begin with a dot.
    if (aAcceptFilter.contains(u'|'))
        return FilterOfPatterns(aAcceptFilter);
    if (aAcceptFilter.startsWith(u'.'))
        return FilterOfExtension(aAcceptFilter, aLangCode, aSystem);
    return FilterOfMediaType(aAcceptFilter, aLangCode, aSystem);
}

bool ParseSizeWxH(const QString& aText, int32_t& aWidth, int32_t& aHeight) {
    // Both results are zero whenever the function returns false.
    aWidth = 0;
    aHeight = 0;
    const qsizetype x = aText.indexOf(u'x', 0, Qt::CaseInsensitive);
    if (x < 0)
        return false;
    const QString widthText = aText.left(x).trimmed();
    const QString after = aText.mid(x + 1);
    const qsizetype blank = after.indexOf(u' ');
    // The height ends at the first blank after the "x", so "640x480 px" gives 640 and 480.
    const QString heightText = (blank < 0 ? after : after.left(blank)).trimmed();
    if (widthText.isEmpty() || heightText.isEmpty())
        return false;
    const int32_t width = StrToIntOrZero(widthText);
    const int32_t height = StrToIntOrZero(heightText);
    // Zero and negative sizes are refused, and the results are written only when both numbers
    // pass.
    if (width <= 0 || height <= 0)
        return false;
    aWidth = width;
    aHeight = height;
    return true;
}

QString CertStatusToText(uint32_t aFlags) {
    struct TLine {
        int32_t Bit;
        int32_t Text;
    };
    // Pairs a bit position with a text number. The gaps in the positions matter: bits without a
    // row, such as 3 and 9, add no line, and if no others are set the general text is used.
    static constexpr TLine Lines[] = {{0, 1434},  {1, 1435},  {2, 1436}, {4, 1437},  {5, 1438},
                                      {6, 1439},  {7, 1440},  {8, 1441}, {10, 1442}, {11, 1443},
                                      {13, 1444}, {14, 1445}, {15, 1446}};
    QString result;
    for (const TLine& line : Lines) {
        // The flags 5, for example, have bits 0 and 2 set and give the texts 1434 and 1436, each
        // ended by CR LF.
        if ((aFlags & (1U << line.Bit)) != 0)
            result += UIText(line.Text) + u"\r\n"_s;
    }
    if (result.isEmpty())
        result = UIText(1379) + u"\r\n"_s;
    return result;
}

TCefWebRTCHandlingPolicy IntToWebRTCIPHandlingPolicy(int32_t aValue) {
    switch (aValue) {
    case 1:
        return TCefWebRTCHandlingPolicy::hpDefaultPublicAndPrivateInterfaces;
    case 2:
        return TCefWebRTCHandlingPolicy::hpDefaultPublicInterfaceOnly;
    case 3:
        return TCefWebRTCHandlingPolicy::hpDisableNonProxiedUDP;
    // Takes 0 and every number outside 1 to 3.
    default:
        return TCefWebRTCHandlingPolicy::hpDefault;
    }
}

QString GetIconSetName(int32_t aDotsPerInch) {
    // 96 itself belongs to the first set; 97 and above give the second.
    return aDotsPerInch <= 96 ? u"Fugue"_s : u"FatCow"_s;
}

// Joins three bytes with the lowest first: 01 02 03 gives 0x030201. The value is unsigned, so the
// caller has to extend the sign if the sample is signed.
uint32_t Read24BitSample(std::span<const uint8_t> aBuffer, int64_t aPosition) {
    // Comparing with the size minus 3 avoids adding to a position that could be near the largest
    // integer. With 6 bytes, position 3 is the last valid one. The 0 returned for a bad position
    // is also a possible sample value.
    if (aBuffer.data() == nullptr || aPosition < 0 || aBuffer.size() < 3 ||
        aPosition > static_cast<int64_t>(aBuffer.size()) - 3)
        return 0;
    const auto at = static_cast<size_t>(aPosition);
    return aBuffer[at] | (uint32_t {aBuffer[at + 1]} << 8) | (uint32_t {aBuffer[at + 2]} << 16);
}
