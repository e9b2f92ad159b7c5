#include "shell/settings/CEFConfigConversions.h"

#include <string_view>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "shell/settings/ChromiumSettingsHost.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;
namespace cef = CEFConfigConversions;

namespace {

TEST(CEFConfigConversionsTest, ProxyTypeItemsAndValues) {
    struct TCase {
        int32_t Stored;
        int32_t Item;
        int32_t StoredAgain;
    };
    const TCase cases[] = {{0, 0, 0},     {2, 2, 2}, {3, 3, 3}, {100, 4, 100},
                           {150, 4, 100}, {4, 0, 0}, {-1, 0, 0}};
    for (const TCase& c : cases) {
        EXPECT_EQ(cef::ProxyTypeItem(c.Stored), c.Item) << c.Stored;
        EXPECT_EQ(cef::ProxyTypeValue(cef::ProxyTypeItem(c.Stored)), c.StoredAgain) << c.Stored;
    }
}

class TSpyHost final : public TChromiumSettingsHost {
public:
    void ApplyChromiumSettings() override { Calls.append(u"apply"_s); }
    void StartTor() override { Calls.append(u"start"_s); }
    void ShutdownTor() override { Calls.append(u"shutdown"_s); }
    void ShowCookieViewer(QWidget*) override { Calls.append(u"cookies"_s); }
    QStringList Calls;
};

TEST(CEFConfigConversionsTest, ProxyTypeChangeStartsOrStopsTor) {
    struct TCase {
        int32_t Old;
        int32_t New;
        QStringList Calls;
    };
    const TCase cases[] = {
        {100, 3, {u"shutdown"_s}}, {2, 100, {u"start"_s}},   {100, 100, {}}, {150, 100, {}}, {2, 3, {}},
        {0, 100, {u"start"_s}},    {100, 0, {u"shutdown"_s}}};
    for (const TCase& c : cases) {
        TSpyHost host;
        ApplyProxyTypeChange(host, c.Old, c.New);
        EXPECT_EQ(host.Calls, c.Calls) << c.Old << " to " << c.New;
    }
}

TEST(CEFConfigConversionsTest, WebRTCQuickSettingOfTheThreeLists) {
    struct TCase {
        int32_t Policy;
        int32_t Routes;
        int32_t UDP;
        int32_t Quick;
    };
    const TCase cases[] = {{0, 0, 0, cef::WebRTCDefault}, {3, 2, 2, cef::WebRTCStopIPLeak},
                           {3, 1, 2, cef::WebRTCCustom},  {3, 2, 0, cef::WebRTCCustom},
                           {0, 0, 1, cef::WebRTCCustom},  {2, 2, 2, cef::WebRTCCustom}};
    for (const TCase& c : cases)
        EXPECT_EQ(cef::WebRTCQuickSetting(c.Policy, c.Routes, c.UDP), c.Quick)
            << c.Policy << ' ' << c.Routes << ' ' << c.UDP;
}

TEST(CEFConfigConversionsTest, FontSizes) {
    const std::pair<int32_t, int32_t> sizes[] = {{0, 0}, {6, 0}, {7, 1}, {20, 14}, {21, 0}, {-3, 0}};
    for (const auto& [size, index] : sizes)
        EXPECT_EQ(cef::FontSizeIndex(size), index) << size;
    EXPECT_EQ(cef::FontSizeValue(0), 0);
    EXPECT_EQ(cef::FontSizeValue(14), 20);
}

TEST(CEFConfigConversionsTest, HostsFileLines) {
    struct TCase {
        const char* Name;
        QString Line;
        QStringList Added;
    };
    const TCase cases[] = {
        {"zero address with a comment", u"0.0.0.0 ads.example # tracker"_s, {u"ads.example"_s}},
        {"upper case", u"127.0.0.1 ADS.Example"_s, {u"ads.example"_s}},
        {"two names, one entry each", u"127.0.0.1 a.example b.example"_s, {u"a.example"_s, u"b.example"_s}},
        {"tab separated", u"10.0.0.1\tt.example"_s, {u"t.example"_s}},
        {"another loop-back address", u"127.0.0.2 x.example"_s, {}},
        {"IPv6", u"::1 x.example"_s, {}},
        {"localhost", u"127.0.0.1 localhost"_s, {}},
        {"local among others", u"127.0.0.1 local y.example"_s, {u"y.example"_s}},
        {"address and comment only", u"127.0.0.1 # nothing"_s, {}},
        {"comment line", u"# 127.0.0.1 z.example"_s, {}},
        {"blank", u"   "_s, {}},
    };
    for (const TCase& c : cases) {
        QStringList list;
        cef::AddHostsFileLines(list, {c.Line});
        EXPECT_EQ(list, c.Added) << c.Name;
    }
}

TEST(CEFConfigConversionsTest, MergedListsStaySortedWithoutDuplicates) {
    QStringList list = {u"b.example"_s};
    cef::AddPlainListLines(list, {u"  C.example "_s, u""_s, u"B.EXAMPLE"_s, u"a.example"_s});
    cef::AddHostsFileLines(list, {u"0.0.0.0 c.example d.example"_s});
    EXPECT_EQ(list, (QStringList {u"a.example"_s, u"b.example"_s, u"c.example"_s, u"d.example"_s}));
}

QByteArray Utf16Bytes(std::u16string_view aText) {
    return QByteArray(reinterpret_cast<const char*>(aText.data()), qsizetype(aText.size() * 2));
}

TEST(CEFConfigConversionsTest, TextFilesByTheirByteOrderMark) {
    QTemporaryDir folder;
    struct TCase {
        const char* Name;
        QByteArray Data;
    };
    const TCase cases[] = {
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + "h\xC3\xA9.example\r\nb.example"},
        {"UTF-16 LE", QByteArray("\xFF\xFE", 2) + Utf16Bytes(u"h\u00e9.example\nb.example")},
    };
    for (const TCase& c : cases) {
        const QString name = folder.filePath(QString::fromLatin1(c.Name));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Data);
        file.close();
        QStringList lines;
        ASSERT_TRUE(cef::ReadTextLines(name, lines)) << c.Name;
        EXPECT_EQ(lines, (QStringList {u"h\u00e9.example"_s, u"b.example"_s})) << c.Name;
    }
    QStringList lines;
    EXPECT_FALSE(cef::ReadTextLines(folder.filePath(u"missing"_s), lines));
}

TEST(CEFConfigConversionsTest, PlainListIsWrittenWithCrLf) {
    QTemporaryDir folder;
    const QString name = folder.filePath(u"list.txt"_s);
    ASSERT_TRUE(cef::WritePlainList(name, {u"a.example"_s, u"b.example"_s}));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("a.example\r\nb.example\r\n"));
    EXPECT_FALSE(cef::WritePlainList(folder.filePath(u"no/such/folder/list.txt"_s), {u"a"_s}));
}

TEST(CEFConfigConversionsTest, DictionaryListsAndBridges) {
    EXPECT_EQ(cef::SplitDictionaryList(u"de, \"en-US\" fr,,"_s),
              (QStringList {u"de"_s, u"en-US"_s, u"fr"_s}));
    EXPECT_EQ(cef::BridgesText(u"a:1\r\nb:2\r\n"_s), u"a:1\nb:2"_s);
    EXPECT_EQ(cef::StoredBridges(u"a:1\nb:2"_s), u"a:1\r\nb:2\r\n"_s);
    EXPECT_EQ(cef::StoredBridges(QString()), QString());
}

} // namespace
