#include <functional>
#include <ostream>
#include <memory>

#include <gtest/gtest.h>

#include "core/tables/MimeSubtypeApplicationList.h"
#include "core/tables/MimeSubtypeAudioList.h"
#include "core/tables/MimeSubtypeImageList.h"
#include "core/tables/MimeSubtypeMessageList.h"
#include "core/tables/MimeSubtypeModelList.h"
#include "core/tables/MimeSubtypeMultipartList.h"
#include "core/tables/MimeSubtypeTextList.h"
#include "core/tables/MimeSubtypeVideoList.h"
#include "core/tables/MimeTypeList.h"
#include "support/Printers.h"

namespace {

struct TTableCase {
    const char* name;
    std::function<std::unique_ptr<TMimeNameList>()> create;
    size_t rows;
};

const TTableCase kTables[] = {
    {"Types", [] { return std::make_unique<TMimeTypeList>(); }, 9},
    {"Application", [] { return std::make_unique<TMimeSubtypeApplicationList>(); }, 968},
    {"Audio", [] { return std::make_unique<TMimeSubtypeAudioList>(); }, 146},
    {"Video", [] { return std::make_unique<TMimeSubtypeVideoList>(); }, 79},
    {"Text", [] { return std::make_unique<TMimeSubtypeTextList>(); }, 57},
    {"Multipart", [] { return std::make_unique<TMimeSubtypeMultipartList>(); }, 14},
    {"Message", [] { return std::make_unique<TMimeSubtypeMessageList>(); }, 20},
    {"Model", [] { return std::make_unique<TMimeSubtypeModelList>(); }, 15},
    {"Image", [] { return std::make_unique<TMimeSubtypeImageList>(); }, 57},
};

void PrintTo(const TTableCase& aCase, std::ostream* aStream) {
    *aStream << aCase.name;
}

class MimeTableTest : public testing::TestWithParam<TTableCase> {};

TEST_P(MimeTableTest, EveryRowIsFoundByItsName) {
    const auto list = GetParam().create();
    ASSERT_EQ(list->ItemList().size(), GetParam().rows);
    for (size_t i = 0; i < list->ItemList().size(); ++i) {
        const auto& row = list->ItemList()[i];
        SCOPED_TRACE(row.name.toString().toStdString());
        EXPECT_EQ(row.number, int32_t(i));
        EXPECT_EQ(list->GetValueByName(row.name), int32_t(i));
        EXPECT_EQ(list->GetNameByValue(int32_t(i)), row.name);
    }
}

TEST_P(MimeTableTest, NamesAndNumbersOutsideTheTable) {
    const auto list = GetParam().create();
    EXPECT_EQ(list->GetValueByName(u""), TMimeNameList::Unknown);
    EXPECT_EQ(list->GetValueByName(u"no-such-subtype"), TMimeNameList::Unknown);
    EXPECT_TRUE(list->GetNameByValue(-1).isEmpty());
    EXPECT_TRUE(list->GetNameByValue(int32_t(GetParam().rows)).isEmpty());
    EXPECT_TRUE(list->GetNameByValue(TMimeNameList::None).isEmpty());
    EXPECT_TRUE(list->GetNameByValue(TMimeNameList::Unknown).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(AllTables, MimeTableTest, testing::ValuesIn(kTables),
                         [](const testing::TestParamInfo<TTableCase>& aInfo) {
                             return std::string(aInfo.param.name);
                         });

struct TValueCase {
    const char* name;
    const TMimeNameList& list;
    QStringView text;
    int32_t value;
};

TEST(MimeListsTest, StoredNumbersOfKnownNames) {
    const TMimeTypeList types;
    const TMimeSubtypeApplicationList application;
    const TMimeSubtypeAudioList audio;
    const TMimeSubtypeVideoList video;
    const TMimeSubtypeTextList text;
    const TMimeSubtypeImageList image;
    const TValueCase cases[] = {
        {"TypeImage", types, u"image", 3},
        {"TypeCapitalised", types, u"Image", 9999},
        {"AppFirst", application, u"1d-interleaved-parityfec", 0},
        {"AppAtomicmailBeforeAtomcat", application, u"atomicmail", 6},
        {"AppAtomcat", application, u"atomcat+xml", 7},
        {"AppMsExcel", application, u"vnd.ms-excel", 519},
        {"AppXhtml", application, u"xhtml+xml", 956},
        {"AppMswrite", application, u"x-mswrite", 927},
        {"AppWmz", application, u"x-ms-wmz", 928},
        {"AppWmd", application, u"x-ms-wmd", 929},
        {"AppLast", application, u"zip", 967},
        {"AppOctetStream", application, u"octet-stream", 120},
        {"AudioMp4", audio, u"mp4", 60},
        {"AudioL8", audio, u"l8", 53},
        {"AudioL16", audio, u"l16", 54},
        {"AudioL20", audio, u"l20", 55},
        {"AudioL24", audio, u"l24", 56},
        {"AudioMpeg", audio, u"mpeg", 63},
        {"Video3gpp2", video, u"3gpp2", 2},
        {"VideoMpv", video, u"mpv", 24},
        {"VideoLast", video, u"x-msvideo", 78},
        {"TextXml", text, u"xml", 55},
        {"TextHtml", text, u"html", 9},
        {"TextJsonIsNotASubtype", text, u"json", 9999},
        {"ImageJpeg", image, u"jpeg", 10},
        {"ImageUpperCase", image, u"JPEG", 9999},
    };
    for (const TValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.list.GetValueByName(c.text), c.value);
    }
    EXPECT_TRUE(types.GetNameByValue(9).isEmpty());
    EXPECT_TRUE(application.GetNameByValue(968).isEmpty());
}

} // namespace
