/*
 * Tests TRegistry, a registry of keys and typed values kept in a text file. Tests usually write
 * through one object, let it save by Flush, CloseKey or destruction, and read back through a new
 * object, so that the file and not memory is what gets checked. Other cases write damaged or too
 * deeply nested files by hand, or let several objects and threads save to the same file. The
 * fixture gives every test its own temporary folder.
 */
#include "platform/base/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "support/Printers.h"

namespace {

using plat::TRegDataType;
using plat::TRegistry;

// The leading backslash makes the path absolute; the trailing one lets tests append a sub-key name
// directly.
const QString ProductKey = QStringLiteral("\\Software\\Corvalune\\");

class RegistryTest : public ::testing::Test {
protected:
    // The folder in this path does not exist at first, so TRegistry has to create it when it
    // saves.
    QString FileName() const { return FDir.filePath(QStringLiteral("Corvalune/registry.ini")); }

    QByteArray FileBytes() const {
        QFile file(FileName());
        // A file that cannot be opened reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void WriteFile(const QByteArray& aBytes) const {
        // QFile does not create missing folders. A failed ASSERT in here leaves this function, not
        // the calling test.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(FileName()).absolutePath()));
        QFile file(FileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(aBytes), aBytes.size());
    }

    QTemporaryDir FDir;
};

TEST_F(RegistryTest, TypedValuesSurviveInTheFile) {
    // Mixes characters that the file format uses itself (quotes, backslash, brackets, equals
    // sign), line breaks and non-ASCII letters; all must come back unchanged.
    const QString text = QStringLiteral("Quote \" back\\slash \t tab\r\nnew line \u00E9\u20AC [x]=y");
    // The length is given because the first byte is zero, where a plain C string would end.
    const QByteArray bytes("\x00\xFF\x10", 3);
    // Compared for exact equality after the round trip, so the stored form must keep every bit of
    // the double.
    const double stamp = 43838.54524594907;
    {
        TRegistry reg(FileName());
        ASSERT_TRUE(reg.OpenKey(ProductKey, true));
        ASSERT_TRUE(reg.WriteInteger(QStringLiteral("ConfigurationInstance"), 2));
        ASSERT_TRUE(reg.OpenKey(ProductKey + QStringLiteral("instance2\\"), true));
        ASSERT_TRUE(reg.WriteInteger(QStringLiteral("Negative"), -7));
        ASSERT_TRUE(reg.WriteBool(QStringLiteral("Flag"), true));
        ASSERT_TRUE(reg.WriteString(QStringLiteral("Text"), text));
        ASSERT_TRUE(reg.WriteString(QStringLiteral("Empty"), QString()));
        ASSERT_TRUE(reg.WriteString(QStringLiteral("Odd \"name\"=\\"), QStringLiteral("v")));
        // An empty name is a valid value name of its own, next to the named ones.
        ASSERT_TRUE(reg.WriteString(QString(), QStringLiteral("default")));
        ASSERT_TRUE(reg.WriteDateTime(QStringLiteral("When"), stamp));
        ASSERT_TRUE(reg.WriteBinaryData(QStringLiteral("Bytes"), bytes));
        ASSERT_TRUE(reg.WriteBinaryData(QStringLiteral("NoBytes"), QByteArray()));
        ASSERT_TRUE(reg.Flush());
    }
    // The first object is gone, so everything below comes from the file.
    TRegistry reg(FileName());
    ASSERT_TRUE(reg.OpenKeyReadOnly(ProductKey));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("ConfigurationInstance")), 2);
    // Spelled in other cases and without the trailing backslash: key names, and the value name on
    // the next line, are found regardless of case.
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\software\\CORVALUNE\\Instance2")));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("negative")), -7);
    EXPECT_EQ(reg.ReadBool(QStringLiteral("Flag")), true);
    // A bool is stored as an integer, so true also reads as 1.
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Flag")), 1);
    EXPECT_EQ(reg.ReadString(QStringLiteral("Text")), text);
    EXPECT_EQ(reg.ReadString(QStringLiteral("Empty")), QString());
    EXPECT_EQ(reg.ReadString(QStringLiteral("Odd \"name\"=\\")), QStringLiteral("v"));
    EXPECT_EQ(reg.ReadString(QString()), QStringLiteral("default"));
    EXPECT_EQ(reg.ReadDateTime(QStringLiteral("When")), stamp);
    EXPECT_EQ(reg.ReadBinaryData(QStringLiteral("Bytes")), bytes);
    // Equality with an empty array needs a value to be present, so an empty value stays distinct
    // from a missing one.
    EXPECT_EQ(reg.ReadBinaryData(QStringLiteral("NoBytes")), QByteArray());
    // Date-times have no type of their own; they are stored as binary data.
    EXPECT_EQ(reg.GetDataType(QStringLiteral("When")), TRegDataType::rdBinary);
}

TEST_F(RegistryTest, ReadingAValueAsAnotherKindFails) {
    TRegistry reg(FileName());
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Corvalune\\instance1"), true));
    // Text that would convert to a number. Reading it as an integer must fail all the same, as
    // reads go by the stored type and do not convert.
    ASSERT_TRUE(reg.WriteString(QStringLiteral("HistoryDepth"), QStringLiteral("3")));
    ASSERT_TRUE(reg.WriteInteger(QStringLiteral("Dword"), 1));
    // As long as a 32-bit integer, yet still binary, so the integer read must refuse it. As a date
    // it is too short, and the nine bytes below are one more than a double takes.
    ASSERT_TRUE(reg.WriteBinaryData(QStringLiteral("FourBytes"), QByteArray(4, '\1')));
    ASSERT_TRUE(reg.WriteBinaryData(QStringLiteral("NineBytes"), QByteArray(9, '\1')));
    ASSERT_TRUE(reg.WriteDateTime(QStringLiteral("Date"), 1.5));

    const struct {
        const char* Name;
        // Reduces reads with different result types to one question: was there a value?
        std::function<bool()> Read;
    } cases[] = {
        {"StringAsInteger", [&] { return reg.ReadInteger(QStringLiteral("HistoryDepth")).has_value(); }},
        {"StringAsBool", [&] { return reg.ReadBool(QStringLiteral("HistoryDepth")).has_value(); }},
        {"StringAsBinary", [&] { return reg.ReadBinaryData(QStringLiteral("HistoryDepth")).has_value(); }},
        {"DwordAsString", [&] { return reg.ReadString(QStringLiteral("Dword")).has_value(); }},
        {"DwordAsDate", [&] { return reg.ReadDateTime(QStringLiteral("Dword")).has_value(); }},
        {"BinaryAsInteger", [&] { return reg.ReadInteger(QStringLiteral("FourBytes")).has_value(); }},
        {"ShortBinaryAsDate", [&] { return reg.ReadDateTime(QStringLiteral("FourBytes")).has_value(); }},
        {"LongBinaryAsDate", [&] { return reg.ReadDateTime(QStringLiteral("NineBytes")).has_value(); }},
        {"DateAsString", [&] { return reg.ReadString(QStringLiteral("Date")).has_value(); }},
        {"MissingAsInteger", [&] { return reg.ReadInteger(QStringLiteral("Missing")).has_value(); }},
        {"MissingAsString", [&] { return reg.ReadString(QStringLiteral("Missing")).has_value(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(c.Read());
    }
    EXPECT_EQ(reg.GetDataType(QStringLiteral("HistoryDepth")), TRegDataType::rdString);
    EXPECT_EQ(reg.GetDataType(QStringLiteral("Missing")), TRegDataType::rdUnknown);
}

TEST_F(RegistryTest, KeysOpenByAbsoluteAndRelativePaths) {
    TRegistry reg(FileName());
    // Passing false opens existing keys without creating any.
    EXPECT_FALSE(reg.OpenKey(ProductKey, false)) << "nothing exists yet";
    EXPECT_FALSE(reg.KeyExists(ProductKey));

    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Corvalune\\instance0\\"), true));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\Corvalune\\instance0"));
    EXPECT_TRUE(reg.KeyExists(ProductKey)) << "parents are created with the key";

    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Sub\\Deeper"), true)) << "relative to the open key";
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\Corvalune\\instance0\\Sub\\Deeper"));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("\\SOFTWARE\\corvalune\\INSTANCE0\\sub")));
    // A relative name is looked up below the open key, now ...\instance0\Sub\Deeper. Sub exists
    // further up, but not there.
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("Sub")));

    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\"), false)) << "the root always exists";
    // The root has an empty path; CurrentPath carries no leading or trailing backslash.
    EXPECT_EQ(reg.CurrentPath(), QString());
    // Key names form header lines in the file, and a line feed would split one in two. The name is
    // refused even when creating is allowed.
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("\\Software\\Bad\nName"), true));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("\\Software\\Bad\nName")));
}

TEST_F(RegistryTest, EnumeratesAndDeletesKeysAndValues) {
    {
        TRegistry reg(FileName());
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Corvalune\\instance3\\Sub"), true));
        ASSERT_TRUE(reg.WriteInteger(QStringLiteral("Deep"), 1));
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Corvalune\\instance4"), true));
        ASSERT_TRUE(reg.OpenKey(ProductKey, false));
        ASSERT_TRUE(reg.WriteInteger(QStringLiteral("ConfigurationInstance"), 3));
        ASSERT_TRUE(reg.WriteString(QStringLiteral("Other"), QStringLiteral("x")));
        // Matches the existing value regardless of case, replaces its data and takes over the new
        // spelling. The value keeps its place in the list, as the names checked below show.
        ASSERT_TRUE(reg.WriteInteger(QStringLiteral("configurationinstance"), 4)) << "replaces, same name";
    }
    // The block above has no Flush: destroying the object saved its changes.
    TRegistry reg(FileName());
    ASSERT_TRUE(reg.OpenKey(ProductKey, false));
    EXPECT_EQ(reg.GetKeyNames(), (QStringList {QStringLiteral("instance3"), QStringLiteral("instance4")}));
    EXPECT_EQ(reg.GetValueNames(),
              (QStringList {QStringLiteral("configurationinstance"), QStringLiteral("Other")}));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("ConfigurationInstance")), 4);

    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("OTHER")));
    EXPECT_FALSE(reg.DeleteValue(QStringLiteral("Other"))) << "already gone";
    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("instance3"))) << "with its sub-key and values";
    EXPECT_FALSE(reg.DeleteKey(QStringLiteral("instance3")));
    EXPECT_FALSE(reg.DeleteKey(QStringLiteral("\\"))) << "the root stays";
    // Closing the key saves the deletions, so the next object sees them in the file while this one
    // still exists.
    reg.CloseKey();

    TRegistry again(FileName());
    EXPECT_FALSE(again.KeyExists(QStringLiteral("\\Software\\Corvalune\\instance3\\Sub")));
    ASSERT_TRUE(again.OpenKeyReadOnly(ProductKey));
    EXPECT_EQ(again.GetKeyNames(), QStringList {QStringLiteral("instance4")});
    EXPECT_EQ(again.GetValueNames(), QStringList {QStringLiteral("configurationinstance")});
}

TEST_F(RegistryTest, ReadOnlyKeyRefusesEveryChange) {
    {
        TRegistry reg(FileName());
        ASSERT_TRUE(reg.OpenKey(ProductKey + QStringLiteral("instance1"), true));
        ASSERT_TRUE(reg.WriteInteger(QStringLiteral("A"), 1));
    }
    // Taken after the first object saved on destruction, as the reference for the comparison at
    // the end.
    const QByteArray before = FileBytes();
    TRegistry reg(FileName());
    ASSERT_TRUE(reg.OpenKeyReadOnly(ProductKey + QStringLiteral("instance1")));
    EXPECT_FALSE(reg.WriteInteger(QStringLiteral("A"), 2));
    EXPECT_FALSE(reg.WriteString(QStringLiteral("B"), QStringLiteral("b")));
    EXPECT_FALSE(reg.DeleteValue(QStringLiteral("A")));
    // An absolute path does not get round the read-only state: the key opened last decides, not
    // the key named here.
    EXPECT_FALSE(reg.DeleteKey(ProductKey));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("A")), 1);
    // Closing is a moment at which changes get saved, so the file is compared after it.
    reg.CloseKey();
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(RegistryTest, WritesWithoutAnOpenKeyFail) {
    TRegistry reg(FileName());
    EXPECT_FALSE(reg.WriteInteger(QStringLiteral("A"), 1));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("A")));
    EXPECT_TRUE(reg.GetKeyNames().isEmpty());
    EXPECT_FALSE(QFile::exists(FileName())) << "nothing to save, nothing created";
}

TEST_F(RegistryTest, InterleavedObjectsKeepEachOthersChanges) {
    TRegistry first(FileName());
    TRegistry second(FileName());
    ASSERT_TRUE(first.OpenKey(ProductKey, true));
    // Both objects open the key before either writes, so second cannot have seen One when it
    // loaded the file.
    ASSERT_TRUE(second.OpenKey(ProductKey, true));
    ASSERT_TRUE(first.WriteInteger(QStringLiteral("One"), 1));
    ASSERT_TRUE(second.WriteInteger(QStringLiteral("Two"), 2));
    ASSERT_TRUE(first.Flush());
    // Must merge instead of overwriting: the file already holds One from the first object, and
    // writing second's own view alone would lose it.
    ASSERT_TRUE(second.Flush());
    EXPECT_EQ(second.ReadInteger(QStringLiteral("One")), 1) << "a save brings in what others saved";
    first.CloseKey();
    second.CloseKey();

    TRegistry reader(FileName());
    ASSERT_TRUE(reader.OpenKeyReadOnly(ProductKey));
    EXPECT_EQ(reader.ReadInteger(QStringLiteral("One")), 1);
    EXPECT_EQ(reader.ReadInteger(QStringLiteral("Two")), 2);
}

TEST_F(RegistryTest, ThreadsSavingAtOnceLoseNothing) {
    constexpr int Threads = 8;
    constexpr int WritesPerThread = 10;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        // t is captured by value, because the loop variable changes while the threads run.
        threads.emplace_back([this, t] {
            for (int i = 0; i < WritesPerThread; ++i) {
                // A new object per write makes each iteration load the file, change it and save on
                // destruction: 80 overlapping rounds in total.
                TRegistry reg(FileName());
                if (reg.OpenKey(ProductKey + QStringLiteral("thread%1").arg(t), true)) {
                    (void)reg.WriteInteger(QStringLiteral("v%1").arg(i), i);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    TRegistry reg(FileName());
    for (int t = 0; t < Threads; ++t) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(reg.OpenKeyReadOnly(ProductKey + QStringLiteral("thread%1").arg(t)));
        // Each thread wrote 10 differently named values below its own key, so a save that
        // overwrote another's work shows as a count below 10. A failed open or write inside a
        // thread shows up here too.
        EXPECT_EQ(reg.GetValueNames().size(), WritesPerThread);
    }
}

TEST_F(RegistryTest, SavedFileIsPrivateAndReplacedWhole) {
    TRegistry reg(FileName());
    ASSERT_TRUE(reg.OpenKey(ProductKey, true));
    ASSERT_TRUE(reg.WriteString(QStringLiteral("Proxy_Username"), QStringLiteral("someone")));
    ASSERT_TRUE(reg.Flush());
    // All rights of the group and of others; a single one of these bits set fails the check below.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_FALSE(QFile::permissions(FileName()) & others) << "readable by the user alone";
    EXPECT_TRUE(QFile::permissions(FileName()) & QFileDevice::WriteOwner);
    const QStringList files = QDir(QFileInfo(FileName()).absolutePath()).entryList(QDir::Files);
    // The lock file beside the registry is expected to stay; any further listed file would be a
    // leftover of the save.
    EXPECT_EQ(files, (QStringList {QStringLiteral("registry.ini"), QStringLiteral("registry.ini.lock")}))
        << "no temporary file is left behind";
}

TEST_F(RegistryTest, DamagedLinesCostOnlyThemselves) {
    // Good lines stand between broken ones, with both kinds of line ending. The broken ones are a
    // value before any key header, a dword with two digits instead of eight, a non-hex digit, a
    // missing closing quote, text after the closing quote, an unknown escape and a line that is no
    // assignment.
    WriteFile("; Corvalune registry\n"
              "\"Orphan\"=dword:00000001\n"
              "[Software\\Corvalune]\r\n"
              "\"Good\"=dword:0000002a\r\n"
              "\"ShortDword\"=dword:2a\n"
              "\"BadHex\"=hex:0g\n"
              "\"Unclosed\"=\"text\n"
              "\"Trailing\"=\"text\"junk\n"
              "\"BadEscape\"=\"\\q\"\n"
              "garbage line\n"
              "\"Text\"=\"a\\\\b\\\"c\\x0ad\"\n"
              "\"Bytes\"=hex:01,ff\n");
    TRegistry reg(FileName());
    ASSERT_TRUE(reg.OpenKeyReadOnly(ProductKey));
    // Names come back in file order, not sorted: Text precedes Bytes.
    EXPECT_EQ(reg.GetValueNames(),
              (QStringList {QStringLiteral("Good"), QStringLiteral("Text"), QStringLiteral("Bytes")}));
    // Dword digits are hexadecimal: 0000002a is 42.
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Good")), 42);
    // In the file the text reads a\\b\"c\x0ad. The \x escape takes exactly two digits, so 0a
    // becomes a line feed and the d after it stays a letter.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Text")), QStringLiteral("a\\b\"c\nd"));
    EXPECT_EQ(reg.ReadBinaryData(QStringLiteral("Bytes")), QByteArray("\x01\xFF"));
}

TEST_F(RegistryTest, AFileThatCannotBeReadIsNeverReplaced) {
    // Something exists at the path but cannot be read as a file. That differs from a missing file,
    // which counts as an empty registry, and must block creating keys and writing values.
    ASSERT_TRUE(QDir().mkpath(FileName())) << "a folder where the file should be";
    TRegistry reg(FileName());
    EXPECT_FALSE(reg.OpenKey(ProductKey, true));
    EXPECT_FALSE(reg.WriteInteger(QStringLiteral("A"), 1));
    EXPECT_TRUE(QFileInfo(FileName()).isDir());
}

// "a\a\...\a" with aDepth names.
QString NestedKey(int aDepth) {
    QStringList names;
    names.reserve(aDepth);
    for (int i = 0; i < aDepth; ++i) {
        names.append(QStringLiteral("a"));
    }
    // NestedKey(3) gives a\a\a without a leading backslash; callers add one to make the path
    // absolute.
    return names.join(u'\\');
}

struct TDepthCase {
    const char* Name;
    int Depth;
    // Whether the file is accepted as a whole, shallow keys included.
    bool Read;
};

// 256 and 257 sit on either side of the limit. The last row would exhaust the stack of code that
// recursed once per level without checking first.
const TDepthCase FileDepthCases[] = {
    {.Name = "DeepestAllowedKeyIsRead", .Depth = 256, .Read = true},
    {.Name = "OneLevelDeeperIsRefused", .Depth = 257, .Read = false},
    {.Name = "SixtyThousandLevelsAreRefusedWithoutACrash", .Depth = 60000, .Read = false},
};

TEST_F(RegistryTest, FileWithKeysNestedTooDeepIsRefusedAndKeptAsItIs) {
    for (const TDepthCase& c : FileDepthCases) {
        SCOPED_TRACE(c.Name);
        // Puts a harmless shallow key before the deep one, so the test can tell whether a refusal
        // covers the whole file or just the deep key.
        const QByteArray bytes = "; Corvalune registry\n[Software]\n\"Kept\"=dword:00000007\n[" +
                                 NestedKey(c.Depth).toUtf8() + "]\n\"Deep\"=dword:00000001\n";
        // Replaces what the previous row left behind, since opening with WriteOnly truncates the
        // file.
        WriteFile(bytes);
        {
            TRegistry reg(FileName());
            EXPECT_EQ(reg.OpenKeyReadOnly(QStringLiteral("\\") + NestedKey(c.Depth)), c.Read);
            EXPECT_EQ(reg.ReadInteger(QStringLiteral("Deep")),
                      c.Read ? std::optional<int32_t>(1) : std::nullopt);
            // Software is only one level deep, yet it is missing too when the file is refused.
            EXPECT_EQ(reg.KeyExists(QStringLiteral("\\Software")), c.Read);
            // A refused file must not be replaced by a save that could not see its keys.
            EXPECT_EQ(reg.OpenKey(QStringLiteral("\\Software"), true), c.Read);
            EXPECT_EQ(reg.WriteInteger(QStringLiteral("Added"), 2), c.Read);
            // Answers true for refused files as well, where no change was accepted.
            EXPECT_TRUE(reg.Flush());
        }
        // Compared after the object is destroyed, so a save on destruction would be caught as
        // well. An accepted file has legitimately changed by now, having gained Added.
        if (!c.Read) {
            EXPECT_EQ(FileBytes(), bytes);
        }
    }
}

TEST_F(RegistryTest, KeysCannotBeCreatedBelowTheDepthLimit) {
    TRegistry reg(FileName());
    // One level short of the limit, so that the relative open below lands exactly on 256. The
    // limit counts the full path, not the length of the name passed in.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\") + NestedKey(255), true));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("a"), true)) << "level 256 from a relative name";
    ASSERT_TRUE(reg.WriteString(QStringLiteral("Leaf"), QStringLiteral("deep")));
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("a"), true)) << "level 257 from a relative name";
    // A path far beyond the limit in a single call must be refused as well, not just one step too
    // many.
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("\\") + NestedKey(100000), true));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("\\") + NestedKey(257)));
    ASSERT_TRUE(reg.Flush());

    // The deepest key goes through the file and back.
    TRegistry again(FileName());
    // Creating and reading share the same limit: a key at level 256 that was saved can be loaded
    // again.
    ASSERT_TRUE(again.OpenKeyReadOnly(QStringLiteral("\\") + NestedKey(256)));
    EXPECT_EQ(again.ReadString(QStringLiteral("Leaf")), QStringLiteral("deep"));
}

TEST(RegistryFileNameTest, DefaultFileFollowsTheConfigHome) {
    // The environment belongs to the whole process, so both variables are saved here and put back
    // at the end. The checks are EXPECTs, which let the function run on to that point even when
    // they fail.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    // qgetenv gives an empty result for an unset variable and for an empty one; this flag tells
    // them apart.
    const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");

    qputenv("XDG_CONFIG_HOME", "/tmp/xdg-config");
    EXPECT_EQ(TRegistry::DefaultFileName(), QStringLiteral("/tmp/xdg-config/Corvalune/registry.ini"));
    EXPECT_EQ(TRegistry().FileName(), QStringLiteral("/tmp/xdg-config/Corvalune/registry.ini"));

    // Without the variable the path falls back to .config below HOME.
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", "/tmp/some-home");
    EXPECT_EQ(TRegistry::DefaultFileName(), QStringLiteral("/tmp/some-home/.config/Corvalune/registry.ini"));

    qputenv("HOME", savedHome);
    // If the variable was not set before, it stays unset, as the test has already removed it.
    if (hadConfig) {
        qputenv("XDG_CONFIG_HOME", savedConfig);
    }
}

} // namespace
