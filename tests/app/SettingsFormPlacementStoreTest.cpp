// Dialog placements kept beside the hub's settings, across restarts of the hub.
#include "app/SettingsFormPlacementStore.h"

#include <memory>

#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "broker/settings/HubSettings.h"
#include "broker/settings/SettingsEnvironment.h"
#include "broker/settings/SettingsStore.h"
#include "core/ConfigFile.h"
#include "core/DataFolder.h"
#include "platform/base/Registry.h"
#include "support/Printers.h"
#include "ui/ChildForm.h"
#include "ui/FormPlacement.h"

using namespace Qt::StringLiterals;

namespace {

// Checks that dialog placements survive in two kinds of storage, a registry file and a portable
// config file, both inside a temporary folder. The fixture turns the test parameter into a
// TSettingsStore, the placement store under test is built on it, and a guard makes that the store
// the forms use while they are shown and closed. A restart is played by letting these objects go
// out of scope and building new ones over the same folder, so only what reached the files carries
// over.
enum class TStoreKind { Registry, ConfigFile };

constexpr TDateTime LoadTime = 46000.25;

// A dialog of one kind, known to the program's store by its object name.
class TNamedForm : public TChildForm {
public:
    TNamedForm() {
        setObjectName(u"NamedForm"_s);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(buttons);
        AfterConstruction();
    }
};

// The program's store is one pointer shared by the whole process, so it has to be cleared before
// the store it points to goes away. Declare the guard after the store and before any form:
// destruction runs backwards, so the form goes first, then the pointer is cleared, then the store
// is destroyed. It resets to null and not to the previous store, so guards do not nest.
class TProgramStoreGuard {
public:
    explicit TProgramStoreGuard(TFormPlacementStore* aStore) { TFormPlacement::SetProgramStore(aStore); }
    ~TProgramStoreGuard() { TFormPlacement::SetProgramStore(nullptr); }
    TProgramStoreGuard(const TProgramStoreGuard&) = delete;
    TProgramStoreGuard& operator=(const TProgramStoreGuard&) = delete;
};

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

class SettingsFormPlacementStoreTest : public ::testing::TestWithParam<TStoreKind> {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    // Every call describes the same files in FDir, which is how a second call stands for a later
    // run. Both paths are always filled in; PortableMode says which kind of place is meant.
    [[nodiscard]] TSettingsStore HubStore(bool aWritable = true) const {
        TStartupSettingsSource source;
        source.PortableMode = GetParam() == TStoreKind::ConfigFile;
        source.DataFolderWritable = aWritable;
        source.RegistryFile = FDir.filePath(u"registry.ini"_s);
        source.ConfigFile = FDir.filePath(u"settings.cfg"_s);
        TStoredPasswordKeys keys;
        // The mode has to agree with the source above: Registry gives Installed whatever aWritable
        // is, ConfigFile gives Portable when writable and ReadOnlyPortable when not.
        keys.Mode = GetParam() == TStoreKind::Registry
                        ? TInstallationMode::Installed
                        : (aWritable ? TInstallationMode::Portable : TInstallationMode::ReadOnlyPortable);
        keys.ProtectionKeyFile = FDir.filePath(u"protection.key"_s);
        keys.PassPhrase = u"a pass phrase of the tests"_s;
        return TSettingsStore(source, keys);
    }

    // The hub of one run: its settings at the machine's defaults, then the stored ones.
    struct THubRun {
        THubSettings Settings;
        explicit THubRun(const TSettingsStore& aStore) {
            // Fixed figures in place of the real machine's, so the defaults are the same wherever
            // the test runs. They are set before loading, so that stored values replace them and
            // not the other way round.
            TSettingsEnvironment machine;
            machine.ScreenWidth = 1920;
            machine.ScreenHeight = 1080;
            machine.ProcessorCount = 2;
            Settings.SetDefaultSettings(machine);
            (void)Settings.LoadConfiguration(aStore, LoadTime);
        }
    };

    QTemporaryDir FDir;
};

TEST_P(SettingsFormPlacementStoreTest, DialogPlacementSurvivesARestartOfTheHubWithItsSettings) {
    const QRect available = Available();
    // Measured from the available area's corner, which need not be at 0,0. The two offsets differ,
    // so swapped coordinates would show.
    const QRect placed(available.left() + 21, available.top() + 34, 300, 140);
    {
        // First run: the hub loads, the dialog is moved and closed, the hub saves a changed setting.
        const TSettingsStore hubStore = HubStore();
        THubRun hub(hubStore);
        TSettingsFormPlacementStore placements(hubStore);
        TProgramStoreGuard guard(&placements);
        TNamedForm form;
        form.show();
        form.setGeometry(placed);
        // Nothing here calls WritePlacement: the placement reaches the store through the form
        // itself, so the guard must still be in force.
        form.close();
        ASSERT_TRUE(hub.Settings.SetValue(u"WindowLeft", int32_t {77}));
        hub.Settings.SetConfigModified(true);
        // The hub saves after the dialog has closed, into the same storage, so this also shows
        // that saving the settings does not drop the placement.
        ASSERT_TRUE(hub.Settings.SaveConfiguration(hubStore));
    }
    // Second run: the hub's own setting and the dialog's placement are both back.
    const TSettingsStore hubStore = HubStore();
    THubRun hub(hubStore);
    EXPECT_EQ(hub.Settings.Value(u"WindowLeft"), TSettingValue(int32_t {77}));
    TSettingsFormPlacementStore placements(hubStore);
    TProgramStoreGuard guard(&placements);
    TNamedForm form;
    form.show();
    EXPECT_EQ(form.geometry(), placed);
}

TEST_P(SettingsFormPlacementStoreTest, PlacementOffEveryScreenComesBackOnTheScreen) {
    const QRect available = Available();
    const TSettingsStore hubStore = HubStore();
    TSettingsFormPlacementStore placements(hubStore);
    // The left edge lies past the screen's right edge: with an area 800 wide starting at 0,
    // right() is 799 and the window would start at 1199.
    placements.WritePlacement(
        u"NamedForm"_s, TFormPlacementValues {.WindowRect = QRect(available.right() + 400, 10, 300, 140)});
    TProgramStoreGuard guard(&placements);
    TNamedForm form;
    form.show();
    EXPECT_TRUE(available.contains(form.geometry()));
    // Only the position may be corrected; the stored size stays.
    EXPECT_EQ(form.geometry().size(), QSize(300, 140));
}

TEST_P(SettingsFormPlacementStoreTest, NamesThatCannotBeKeptAreNeitherWrittenNorRead) {
    const TSettingsStore hubStore = HubStore();
    TSettingsFormPlacementStore placements(hubStore);
    const TFormPlacementValues values {.WindowState = 2, .WindowRect = QRect(5, 6, 70, 80)};
    const struct {
        const char* Name;
        QString FormName;
    } cases[] = {
        {"Empty, which would be the main window's own names", QString()},
        {"Backslash, which would name another key", u"Bad\\Key"_s},
        {"EqualsSign, which would split the pair", u"A=B"_s},
        {"LineBreak", u"Two\nLines"_s},
        {"StartsWithADigit", u"1Dialog"_s},
        {"TooLong", QString(65, u'A')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(TSettingsFormPlacementStore::ValueNames(c.FormName).isEmpty());
        placements.WritePlacement(c.FormName, values);
        TFormPlacementValues read;
        EXPECT_FALSE(placements.ReadPlacement(c.FormName, read));
    }
    // Neither file exists, so the refused names did not even create the storage. This has to come
    // before the good name below, whose write creates it.
    EXPECT_FALSE(QFile::exists(hubStore.Source().RegistryFile));
    EXPECT_FALSE(QFile::exists(hubStore.Source().ConfigFile));
    // A good name round-trips, and takes the main window's value names after its own.
    placements.WritePlacement(u"Good2"_s, values);
    TFormPlacementValues read;
    ASSERT_TRUE(placements.ReadPlacement(u"Good2"_s, read));
    EXPECT_EQ(read, values);
    EXPECT_EQ(TSettingsFormPlacementStore::ValueNames(u"Good2"_s),
              (QStringList {u"Good2WindowState"_s, u"Good2WindowLeft"_s, u"Good2WindowTop"_s,
                            u"Good2WindowWidth"_s, u"Good2WindowHeight"_s}));
}

TEST_P(SettingsFormPlacementStoreTest, StoredValuesThatMakeNoWindowAreNotRestored) {
    const TSettingsStore hubStore = HubStore();
    TSettingsFormPlacementStore placements(hubStore);
    const struct {
        const char* Name;
        const char* Value; // the value replaced, by its suffix
        QString Stored;
    } cases[] = {
        {"ZeroWidth", "WindowWidth", u"0"_s},
        {"NegativeHeight", "WindowHeight", u"-5"_s},
        {"UnknownState", "WindowState", u"3"_s},
        {"TextWhereANumberBelongs", "WindowLeft", u"left"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Writing the good placement again repairs what the previous case damaged, so exactly one
        // value is bad each time.
        placements.WritePlacement(u"Form"_s, TFormPlacementValues {.WindowRect = QRect(5, 6, 70, 80)});
        const QString name = u"Form"_s + QLatin1String(c.Value);
        if (GetParam() == TStoreKind::Registry) {
            plat::TRegistry registry(hubStore.Source().RegistryFile);
            // False means the key is not created: it must already be there from the write above.
            ASSERT_TRUE(registry.OpenKey(TSettingsFormPlacementStore::RegistryKey(), false));
            bool ok = false;
            const int32_t number = c.Stored.toInt(&ok);
            // "0", "-5" and "3" parse and are stored as integers; "left" does not, and goes in as
            // a string where a number is expected.
            ASSERT_TRUE(ok ? registry.WriteInteger(name, number) : registry.WriteString(name, c.Stored));
            ASSERT_TRUE(registry.Flush());
        } else {
            TConfigFile file;
            ASSERT_TRUE(file.LoadFromFile(hubStore.Source().ConfigFile));
            // Rebuilt pair by pair with one value swapped: for ZeroWidth, FormWindowWidth becomes
            // 0 and the other pairs are copied as they were.
            TConfigFile changed;
            for (const QString& pair : file.Names())
                changed.WriteString(pair, pair == name ? c.Stored : file.ReadString(pair, QString()));
            ASSERT_TRUE(changed.SaveToFile(hubStore.Source().ConfigFile));
        }
        TFormPlacementValues read;
        // One bad value rejects the whole placement, although the other four are still good.
        EXPECT_FALSE(placements.ReadPlacement(u"Form"_s, read));
    }
}

INSTANTIATE_TEST_SUITE_P(BothPlaces, SettingsFormPlacementStoreTest,
                         ::testing::Values(TStoreKind::Registry, TStoreKind::ConfigFile),
                         [](const ::testing::TestParamInfo<TStoreKind>& aInfo) {
                             return aInfo.param == TStoreKind::Registry ? "Registry" : "PortableFile";
                         });

TEST(SettingsFormPlacementStore, ReadOnlyPortableCopyWritesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TStartupSettingsSource source;
    source.PortableMode = true;
    // The temporary folder itself can be written to, so it is this flag, not the file system, that
    // keeps the file from appearing.
    source.DataFolderWritable = false;
    source.ConfigFile = dir.filePath(u"settings.cfg"_s);
    TSettingsFormPlacementStore placements(source);
    placements.WritePlacement(u"Form"_s, TFormPlacementValues {.WindowRect = QRect(5, 6, 70, 80)});
    EXPECT_FALSE(QFile::exists(source.ConfigFile));
}

} // namespace
