/*
 * Keeps a tree of keys and values in memory and stores it as text. Opening a key parses the file
 * into a TState; reads look up the current path in that tree, while writes and deletes run on it
 * as steps and are also queued. Flush takes the file lock, reads the file again, replays the queue
 * on that fresh tree and replaces the file, after which the fresh tree becomes the state. Paths
 * are kept as lists of names and looked up from the root again for each operation, because a flush
 * or a deletion can free the nodes.
 */
#include "platform/base/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#include <cerrno>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

// DataType tells which one of Dword, Text and Bytes holds the data; the other two keep their
// defaults.
struct TRegValue {
    QString Name;
    TRegDataType DataType {TRegDataType::rdUnknown};
    uint32_t Dword {0};
    QString Text;
    QByteArray Bytes;
};

namespace {

// The file: "; comment" lines, "[path\of\key]" headers and value lines below them, such as
//   "Name"=dword:0000000a    "Name"="text"    "Name"=hex:00,ff    @="default value"
// Names and texts are quoted with \\, \" and \xHH (for control characters) as escapes.
const QString FileHeader = QStringLiteral("; Corvalune registry");

// Keys deeper than this are refused, whether a file holds them or a caller asks for them; the tree
// is never walked by recursion either, so a file cannot exhaust the stack.
constexpr qsizetype MaxKeyDepth = 256;

// One key of the tree. Sub-keys are held by pointer, so a node stays at its address while its
// parent's list grows; ParseFile and Ensure rely on that.
struct TKeyNode {
    TKeyNode() = default;
    TKeyNode(const TKeyNode&) = delete;
    TKeyNode& operator=(const TKeyNode&) = delete;
    // Frees the sub-tree one node at a time instead of through nested destructors.
    ~TKeyNode() {
        // Each node hands its children to this list before it dies, so its own destructor finds no
        // sub-keys and the call depth stays the same however deep the tree is.
        std::vector<std::unique_ptr<TKeyNode>> pending = std::move(SubKeys);
        while (!pending.empty()) {
            std::unique_ptr<TKeyNode> node = std::move(pending.back());
            pending.pop_back();
            for (auto& sub : node->SubKeys) {
                pending.push_back(std::move(sub));
            }
            node->SubKeys.clear();
        }
    }

    QString Name;
    std::vector<std::unique_ptr<TKeyNode>> SubKeys;
    std::vector<TRegValue> Values;
};

bool SameName(const QString& aLeft, const QString& aRight) {
    return aLeft.compare(aRight, Qt::CaseInsensitive) == 0;
}

TKeyNode* FindSubKey(const TKeyNode& aKey, const QString& aName) {
    for (const auto& sub : aKey.SubKeys) {
        if (SameName(sub->Name, aName)) {
            return sub.get();
        }
    }
    return nullptr;
}

// Walks down one name at a time and gives null at the first missing one. An empty path gives the
// root itself.
TKeyNode* Resolve(TKeyNode& aRoot, const QStringList& aPath) {
    TKeyNode* key = &aRoot;
    for (const QString& part : aPath) {
        key = FindSubKey(*key, part);
        if (key == nullptr) {
            return nullptr;
        }
    }
    return key;
}

// Like Resolve, but adds what is missing. With only "A" present, the path A, B, C keeps A and
// creates B and C. A key that exists keeps the spelling it was created with, even when the path
// differs in case.
TKeyNode& Ensure(TKeyNode& aRoot, const QStringList& aPath) {
    TKeyNode* key = &aRoot;
    for (const QString& part : aPath) {
        TKeyNode* sub = FindSubKey(*key, part);
        if (sub == nullptr) {
            key->SubKeys.push_back(std::make_unique<TKeyNode>());
            sub = key->SubKeys.back().get();
            sub->Name = part;
        }
        key = sub;
    }
    return *key;
}

// The path must not be empty, as its last name is the one removed from the parent; DeleteKey
// checks this. A missing parent leaves nothing to do, which can happen when the step is replayed
// on a file that another process has changed.
void RemoveKey(TKeyNode& aRoot, const QStringList& aPath) {
    TKeyNode* parent = Resolve(aRoot, aPath.mid(0, aPath.size() - 1));
    if (parent == nullptr) {
        return;
    }
    std::erase_if(parent->SubKeys, [&](const auto& sub) { return SameName(sub->Name, aPath.last()); });
}

TRegValue* FindIn(TKeyNode& aKey, const QString& aName) {
    for (TRegValue& value : aKey.Values) {
        if (SameName(value.Name, aName)) {
            return &value;
        }
    }
    return nullptr;
}

// An existing value is overwritten in its place, so it keeps its position in the list and takes
// the new spelling of the name. At most one value per name results.
void Store(TKeyNode& aKey, const TRegValue& aValue) {
    if (TRegValue* existing = FindIn(aKey, aValue.Name)) {
        *existing = aValue;
    } else {
        aKey.Values.push_back(aValue);
    }
}

void RemoveValue(TKeyNode& aKey, const QString& aName) {
    std::erase_if(aKey.Values, [&](const TRegValue& value) { return SameName(value.Name, aName); });
}

// Empty parts are dropped, so "\A\\B\" gives A, B, and both "" and "\" give the empty path of the
// root.
QStringList SplitPath(const QString& aKey) {
    return aKey.split(u'\\', Qt::SkipEmptyParts);
}

// Key names go into the headers without escapes, so a line break in one would split its header in
// two. Value names need no such check because Quote escapes them.
bool HoldsControl(const QStringList& aPath) {
    for (const QString& part : aPath) {
        for (const QChar c : part) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
                return true;
            }
        }
    }
    return false;
}

// ----- reading and writing the file

QString Quote(const QString& aText) {
    QString result = QStringLiteral("\"");
    for (const QChar c : aText) {
        if (c == u'\\' || c == u'"') {
            result += u'\\';
            result += c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            // A line feed becomes \x0a, which keeps every value on one line; ParseFile splits the
            // text at line feeds before it looks at quotes.
            result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        } else {
            result += c;
        }
    }
    result += u'"';
    return result;
}

// Reads a quoted text starting at aPos (on the opening quote); aPos ends after the closing quote.
std::optional<QString> Unquote(QStringView aLine, qsizetype& aPos) {
    if (aPos >= aLine.size() || aLine[aPos] != u'"') {
        return std::nullopt;
    }
    QString result;
    for (qsizetype i = aPos + 1; i < aLine.size(); ++i) {
        const QChar c = aLine[i];
        if (c == u'"') {
            aPos = i + 1;
            return result;
        }
        if (c != u'\\') {
            result += c;
            continue;
        }
        if (i + 1 >= aLine.size()) {
            return std::nullopt;
        }
        const QChar escaped = aLine[i + 1];
        if (escaped == u'\\' || escaped == u'"') {
            result += escaped;
            // One step here and one from the loop pass over both characters of the escape.
            i += 1;
        } else if (escaped == u'x' && i + 3 < aLine.size()) {
            // With the backslash at index 5, the digits are at 7 and 8; adding 3 puts i on the
            // last digit and the loop goes on at 9.
            bool ok = false;
            const uint code = aLine.mid(i + 2, 2).toUInt(&ok, 16);
            if (!ok) {
                return std::nullopt;
            }
            result += QChar(char16_t(code));
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    // The line ended before a closing quote. As with the other failures, aPos is left unchanged.
    return std::nullopt;
}

QString FormatValue(const TRegValue& aValue) {
    const QString name = aValue.Name.isEmpty() ? QStringLiteral("@") : Quote(aValue.Name);
    switch (aValue.DataType) {
    case TRegDataType::rdInteger:
        // The number is put into the literal before the name is joined on, so a "%1" within a name
        // is left alone. 10 is written as 0000000a.
        return name + QStringLiteral("=dword:%1").arg(aValue.Dword, 8, 16, QChar(u'0'));
    case TRegDataType::rdString:
        return name + u'=' + Quote(aValue.Text);
    case TRegDataType::rdBinary:
        return name + QStringLiteral("=hex:") + QString::fromLatin1(aValue.Bytes.toHex(','));
    case TRegDataType::rdUnknown:
        break;
    }
    return {};
}

// Reads what FormatValue writes. Any departure from the form rejects the whole line, so a value is
// never stored with only part of its data.
std::optional<TRegValue> ParseValue(QStringView aLine) {
    TRegValue value;
    qsizetype pos = 0;
    if (aLine.startsWith(u'@')) {
        pos = 1;
    } else {
        std::optional<QString> name = Unquote(aLine, pos);
        // The default value is written as @ only; a quoted empty name is refused.
        if (!name || name->isEmpty()) {
            return std::nullopt;
        }
        value.Name = *name;
    }
    if (pos >= aLine.size() || aLine[pos] != u'=') {
        return std::nullopt;
    }
    ++pos;
    const QStringView data = aLine.mid(pos);
    if (data.startsWith(u'"')) {
        qsizetype textPos = pos;
        std::optional<QString> text = Unquote(aLine, textPos);
        // The closing quote must be the last character, so text after it makes the line invalid.
        if (!text || textPos != aLine.size()) {
            return std::nullopt;
        }
        value.DataType = TRegDataType::rdString;
        value.Text = *text;
    } else if (data.startsWith(u"dword:")) {
        const QStringView digits = data.mid(6);
        bool ok = false;
        value.Dword = digits.toUInt(&ok, 16);
        // Exactly eight digits are required, so a number that was cut short is not taken for a
        // smaller one.
        if (!ok || digits.size() != 8) {
            return std::nullopt;
        }
        value.DataType = TRegDataType::rdInteger;
    } else if (data.startsWith(u"hex:")) {
        // Nothing after "hex:" gives no parts and thus an empty binary value, which is also how
        // FormatValue writes one.
        for (const QStringView byte : data.mid(4).split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const uint number = byte.toUInt(&ok, 16);
            if (!ok || byte.size() != 2) {
                return std::nullopt;
            }
            value.Bytes.append(char(number));
        }
        value.DataType = TRegDataType::rdBinary;
    } else {
        return std::nullopt;
    }
    return value;
}

// Lines that do not parse are skipped, so one damaged line costs one value, not the registry. A key
// deeper than MaxKeyDepth fails the whole file: skipping it would lose it at the next save.
[[nodiscard]] bool ParseFile(const QString& aText, TKeyNode& aRoot) {
    // The key that value lines go to. It is null before the first header and below a header with
    // control characters, and value lines are skipped then.
    TKeyNode* key = nullptr;
    for (const QStringView rawLine : QStringView(aText).split(u'\n')) {
        // Files with CR LF line ends are accepted too; the CR would otherwise hide the closing
        // bracket or quote.
        const QStringView line = rawLine.endsWith(u'\r') ? rawLine.chopped(1) : rawLine;
        if (line.isEmpty() || line.startsWith(u';')) {
            continue;
        }
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QStringList path = SplitPath(line.mid(1, line.size() - 2).toString());
            if (path.size() > MaxKeyDepth) {
                return false;
            }
            // A header that appears twice leads to the same node, so its values are merged, and
            // the later of two equal names wins. An empty header, "[]", selects the root.
            key = HoldsControl(path) ? nullptr : &Ensure(aRoot, path);
            continue;
        }
        if (key == nullptr) {
            continue;
        }
        if (std::optional<TRegValue> value = ParseValue(line)) {
            Store(*key, *value);
        }
    }
    return true;
}

void FormatValues(const TKeyNode& aKey, const QString& aPath, QString& aOut) {
    aOut += QStringLiteral("\n[") + aPath + QStringLiteral("]\n");
    for (const TRegValue& value : aKey.Values) {
        aOut += FormatValue(value) + u'\n';
    }
}

// Keys in creation order, each before its sub-keys.
QString FormatFile(const TKeyNode& aRoot) {
    QString text = FileHeader + u'\n';
    // The root's header is written only when it has values, so an empty registry is just the
    // comment line.
    if (!aRoot.Values.empty()) {
        FormatValues(aRoot, QString(), text);
    }
    struct TPending {
        const TKeyNode* Key;
        QString Path;
    };
    std::vector<TPending> pending;
    // The list is used as a stack, so sub-keys go in backwards: for A and B, B is pushed first and
    // A is taken out first. A's own sub-keys then land above B and are written before it.
    for (auto sub = aRoot.SubKeys.rbegin(); sub != aRoot.SubKeys.rend(); ++sub) {
        pending.push_back({sub->get(), (*sub)->Name});
    }
    while (!pending.empty()) {
        const TPending current = std::move(pending.back());
        pending.pop_back();
        // A key is written when it holds values or nothing at all; one with only sub-keys is implied
        // by them.
        if (!current.Key->Values.empty() || current.Key->SubKeys.empty()) {
            FormatValues(*current.Key, current.Path, text);
        }
        for (auto sub = current.Key->SubKeys.rbegin(); sub != current.Key->SubKeys.rend(); ++sub) {
            pending.push_back({sub->get(), current.Path + u'\\' + (*sub)->Name});
        }
    }
    return text;
}

// A missing file is an empty registry; one that exists but cannot be read, or holds keys nested
// too deep, is a failure, so that a save never replaces values it could not see.
[[nodiscard]] bool LoadFile(const QString& aFileName, TKeyNode& aRoot) {
    QFile file(aFileName);
    if (!file.exists()) {
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return ParseFile(QString::fromUtf8(file.readAll()), aRoot);
}

// Serialises the savers of every process: an exclusive flock on a file beside the registry file,
// released when the descriptor closes (also when the process dies).
class TFileLock {
public:
    explicit TFileLock(const QString& aFileName) {
        const QByteArray path = QFile::encodeName(aFileName);
        // O_CLOEXEC keeps the descriptor out of programs started meanwhile; an flock lasts as long
        // as any copy of its descriptor is open. Each object opens the file itself, so two savers
        // in one process exclude each other as well.
        FHandle = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (FHandle >= 0) {
            int result = 0;
            do {
                // A signal can interrupt the wait without granting the lock, so the call is
                // repeated; any other error leaves FLocked false.
                result = ::flock(FHandle, LOCK_EX);
            } while (result != 0 && errno == EINTR);
            FLocked = result == 0;
        }
    }
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;
    ~TFileLock() {
        if (FHandle >= 0) {
            ::close(FHandle);
        }
    }
    [[nodiscard]] bool Locked() const { return FLocked; }

private:
    int FHandle {-1};
    bool FLocked {false};
};

} // namespace

// What the object reads from and what it still has to save. Root already includes the effect of
// each step in Changes.
struct TRegistry::TState {
    TKeyNode Root;
    // Each change as a step that can be replayed on the file's content at saving time.
    std::vector<std::function<void(TKeyNode&)>> Changes;

    // Runs the step at once and queues it in call order. The step runs again in Flush on another
    // tree, so it must hold its paths and values by copy and find its nodes from the root it is
    // given.
    void Apply(std::function<void(TKeyNode&)> aChange) {
        aChange(Root);
        Changes.push_back(std::move(aChange));
    }
};

TRegistry::TRegistry() : TRegistry(DefaultFileName()) {}

TRegistry::TRegistry(QString aFileName) : FFileName(std::move(aFileName)) {}

TRegistry::~TRegistry() {
    CloseKey();
}

QString TRegistry::DefaultFileName() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Corvalune/registry.ini");
}

bool TRegistry::OpenKey(const QString& aKey, bool aCanCreate) {
    return OpenKeyAs(aKey, aCanCreate, false);
}

bool TRegistry::OpenKeyReadOnly(const QString& aKey) {
    return OpenKeyAs(aKey, false, true);
}

bool TRegistry::OpenKeyAs(const QString& aKey, bool aCanCreate, bool aReadOnly) {
    // A relative path is resolved before CloseKey, which clears the current path. With A open, "B"
    // means A\B even though A is closed on the next line.
    const QStringList path = AbsolutePath(aKey);
    CloseKey();
    if (!EnsureState()) {
        return false;
    }
    if (Resolve(FState->Root, path) == nullptr) {
        // The limits matter only for creation; a path that breaks them cannot be found in a loaded
        // tree either, as ParseFile admits no such keys.
        if (!aCanCreate || HoldsControl(path) || path.size() > MaxKeyDepth) {
            return false;
        }
        // Creating the key is itself a pending change, so a new key is saved even when no value is
        // ever written to it.
        FState->Apply([path](TKeyNode& aRoot) { Ensure(aRoot, path); });
    }
    FCurrentPath = path;
    FKeyOpen = true;
    FReadOnly = aReadOnly;
    return true;
}

// Also run by OpenKeyAs and the destructor. The state is dropped whatever Flush answers, so a
// caller who wants to try a failed save again must call Flush before closing.
void TRegistry::CloseKey() {
    if (FState) {
        static_cast<void>(Flush());
    }
    FState.reset();
    FCurrentPath.clear();
    FKeyOpen = false;
    FReadOnly = false;
}

// On failure FState keeps its tree and queue, so the call can be repeated.
bool TRegistry::Flush() {
    if (!FState || FState->Changes.empty()) {
        return true;
    }
    const QFileInfo info(FFileName);
    if (!QDir().mkpath(info.absolutePath())) {
        return false;
    }
    // Taken before the file is read and held until the function returns, after the commit. If it
    // were taken later, another saver could write between the read and the replacement, and its
    // changes would be lost. The lock needs a file of its own because the registry file is
    // replaced by a new one at each save.
    const TFileLock lock(FFileName + QStringLiteral(".lock"));
    if (!lock.Locked()) {
        return false;
    }
    auto fresh = std::make_unique<TState>();
    if (!LoadFile(FFileName, fresh->Root)) {
        return false;
    }
    // Replaying, rather than writing the old tree, keeps what others saved since it was read. If
    // this object set X and another saved Y meanwhile, the new file holds both.
    for (const auto& change : FState->Changes) {
        change(fresh->Root);
    }
    // Data goes to a temporary file until commit puts it in place, so each failure before that
    // leaves the old registry file as it was.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // Settings may hold account names and server addresses: readable by the user alone.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    const QByteArray bytes = FormatFile(fresh->Root).toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        return false;
    }
    // The fresh tree has an empty queue, so the steps are not saved twice. From here on reads also
    // see other savers' changes, and the open key may be gone if one of them deleted it.
    FState = std::move(fresh);
    return true;
}

QString TRegistry::CurrentPath() const {
    return FCurrentPath.join(u'\\');
}

bool TRegistry::KeyExists(const QString& aKey) {
    const QStringList path = AbsolutePath(aKey);
    // With a state loaded the answer includes pending changes. Otherwise the file is read into a
    // temporary tree, and the object stays without a state; an unreadable file gives false.
    if (FState) {
        return Resolve(FState->Root, path) != nullptr;
    }
    TKeyNode root;
    return LoadFile(FFileName, root) && Resolve(root, path) != nullptr;
}

// Works without an open key: EnsureState then loads the tree, and the deletion waits there for
// Flush or CloseKey. An empty relative path names the open key itself.
bool TRegistry::DeleteKey(const QString& aKey) {
    const QStringList path = AbsolutePath(aKey);
    if (FReadOnly || path.isEmpty() || !EnsureState() || Resolve(FState->Root, path) == nullptr) {
        return false;
    }
    FState->Apply([path](TKeyNode& aRoot) { RemoveKey(aRoot, path); });
    return true;
}

QStringList TRegistry::GetKeyNames() const {
    QStringList names;
    if (FKeyOpen && FState) {
        // The open key may have been removed by DeleteKey or be absent after a Flush; the list is
        // empty then.
        if (const TKeyNode* key = Resolve(FState->Root, FCurrentPath)) {
            for (const auto& sub : key->SubKeys) {
                names.append(sub->Name);
            }
        }
    }
    return names;
}

QStringList TRegistry::GetValueNames() const {
    QStringList names;
    if (FKeyOpen && FState) {
        if (const TKeyNode* key = Resolve(FState->Root, FCurrentPath)) {
            for (const TRegValue& value : key->Values) {
                names.append(value.Name);
            }
        }
    }
    return names;
}

bool TRegistry::ValueExists(const QString& aName) const {
    return FindValue(aName) != nullptr;
}

TRegDataType TRegistry::GetDataType(const QString& aName) const {
    const TRegValue* value = FindValue(aName);
    return value != nullptr ? value->DataType : TRegDataType::rdUnknown;
}

bool TRegistry::DeleteValue(const QString& aName) {
    if (FReadOnly || FindValue(aName) == nullptr) {
        return false;
    }
    const QStringList path = FCurrentPath;
    // Resolve is used rather than Ensure, so replaying the deletion does not bring back a key that
    // another process removed.
    FState->Apply([path, aName](TKeyNode& aRoot) {
        if (TKeyNode* key = Resolve(aRoot, path)) {
            RemoveValue(*key, aName);
        }
    });
    return true;
}

std::optional<int32_t> TRegistry::ReadInteger(const QString& aName) const {
    const TRegValue* value = FindValue(aName);
    if (value == nullptr || value->DataType != TRegDataType::rdInteger) {
        return std::nullopt;
    }
    // Only the type changes, not the bits: ffffffff in the file reads as -1.
    return int32_t(value->Dword);
}

std::optional<bool> TRegistry::ReadBool(const QString& aName) const {
    const std::optional<int32_t> number = ReadInteger(aName);
    if (!number) {
        // Missing and false stay apart: no value gives an empty result, a stored 0 gives false.
        return std::nullopt;
    }
    return *number != 0;
}

std::optional<QString> TRegistry::ReadString(const QString& aName) const {
    const TRegValue* value = FindValue(aName);
    if (value == nullptr || value->DataType != TRegDataType::rdString) {
        return std::nullopt;
    }
    return value->Text;
}

std::optional<double> TRegistry::ReadDateTime(const QString& aName) const {
    const std::optional<QByteArray> bytes = ReadBinaryData(aName);
    // The size is checked first because the conversion reads eight bytes whatever the array holds.
    if (!bytes || bytes->size() != qsizetype(sizeof(double))) {
        return std::nullopt;
    }
    return qFromLittleEndian<double>(bytes->constData());
}

std::optional<QByteArray> TRegistry::ReadBinaryData(const QString& aName) const {
    const TRegValue* value = FindValue(aName);
    if (value == nullptr || value->DataType != TRegDataType::rdBinary) {
        return std::nullopt;
    }
    return value->Bytes;
}

bool TRegistry::WriteInteger(const QString& aName, int32_t aValue) {
    return PutValue(
        TRegValue {.Name = aName, .DataType = TRegDataType::rdInteger, .Dword = uint32_t(aValue)});
}

bool TRegistry::WriteBool(const QString& aName, bool aValue) {
    return WriteInteger(aName, aValue ? 1 : 0);
}

bool TRegistry::WriteString(const QString& aName, const QString& aValue) {
    return PutValue(TRegValue {.Name = aName, .DataType = TRegDataType::rdString, .Text = aValue});
}

bool TRegistry::WriteDateTime(const QString& aName, double aValue) {
    QByteArray bytes(sizeof(double), '\0');
    // The byte order is fixed so that the file reads the same on any machine: 1.0 is stored as
    // 00,00,00,00,00,00,f0,3f.
    qToLittleEndian(aValue, bytes.data());
    return WriteBinaryData(aName, bytes);
}

bool TRegistry::WriteBinaryData(const QString& aName, const QByteArray& aValue) {
    return PutValue(TRegValue {.Name = aName, .DataType = TRegDataType::rdBinary, .Bytes = aValue});
}

// Loads the tree once and keeps it until CloseKey. When loading fails FState stays null, so no
// caller can take a half-read tree for the registry.
bool TRegistry::EnsureState() {
    if (FState) {
        return true;
    }
    auto state = std::make_unique<TState>();
    if (!LoadFile(FFileName, state->Root)) {
        return false;
    }
    FState = std::move(state);
    return true;
}

// With A\B open, "C" gives A, B, C and "\C" gives just C. When no key is open, both start from the
// root.
QStringList TRegistry::AbsolutePath(const QString& aKey) const {
    if (aKey.startsWith(u'\\') || !FKeyOpen) {
        return SplitPath(aKey);
    }
    return FCurrentPath + SplitPath(aKey);
}

// The pointer leads into the state's tree, so it must be used before the next change, Flush or
// CloseKey.
const TRegValue* TRegistry::FindValue(const QString& aName) const {
    if (!FKeyOpen || !FState) {
        return nullptr;
    }
    TKeyNode* key = Resolve(FState->Root, FCurrentPath);
    return key != nullptr ? FindIn(*key, aName) : nullptr;
}

bool TRegistry::PutValue(const TRegValue& aValue) {
    // A key that is gone from this object's tree refuses writes, although the step below could
    // create it again.
    if (!FKeyOpen || FReadOnly || !FState || Resolve(FState->Root, FCurrentPath) == nullptr) {
        return false;
    }
    const QStringList path = FCurrentPath;
    // Ensure matters at replay: if another process deleted the key meanwhile, it is created again
    // so that the written value is kept.
    FState->Apply([path, aValue](TKeyNode& aRoot) { Store(Ensure(aRoot, path), aValue); });
    return true;
}

} // namespace plat
