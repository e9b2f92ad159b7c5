#include "core/tables/GlobalLookupLists.h"

#include <memory>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/tables/CharSetList.h"
#include "core/tables/EntitiesList.h"
#include "core/tables/HtmlTagList.h"
#include "core/tables/MimeSubtypeApplicationList.h"
#include "core/tables/MimeSubtypeAudioList.h"
#include "core/tables/MimeSubtypeImageList.h"
#include "core/tables/MimeSubtypeMessageList.h"
#include "core/tables/MimeSubtypeModelList.h"
#include "core/tables/MimeSubtypeMultipartList.h"
#include "core/tables/MimeSubtypeTextList.h"
#include "core/tables/MimeSubtypeVideoList.h"
#include "core/tables/MimeTypeList.h"
#include "core/tables/SchemeList.h"
#include "support/Printers.h"

namespace {

class TRecordingExtension final : public TGlobalLookupListsExtension {
public:
    void CreateLists(const QString& aFolder) override { FCalls << QStringLiteral("create ") + aFolder; }
    void ResetLists() override { FCalls << QStringLiteral("reset"); }
    void FreeLists() override { FCalls << QStringLiteral("free"); }

    QStringList FCalls;
};

class GlobalLookupListsTest : public testing::Test {
protected:
    void SetUp() override { FreeGlobalLookupLists(); }
    void TearDown() override {
        FreeGlobalLookupLists();
        UnregisterGlobalLookupListsExtension(&FExtension);
    }

    static int CreatedMimeLists() {
        return int(MimeTypeList() != nullptr) + int(MimeSubtypeApplicationList() != nullptr) +
               int(MimeSubtypeAudioList() != nullptr) + int(MimeSubtypeImageList() != nullptr) +
               int(MimeSubtypeMessageList() != nullptr) + int(MimeSubtypeModelList() != nullptr) +
               int(MimeSubtypeMultipartList() != nullptr) + int(MimeSubtypeTextList() != nullptr) +
               int(MimeSubtypeVideoList() != nullptr);
    }
    static int CreatedOtherLists() {
        return int(CharSetList() != nullptr) + int(EntitiesList() != nullptr) + int(SchemeList() != nullptr) +
               int(HtmlTagList() != nullptr);
    }

    TRecordingExtension FExtension;
};

TEST_F(GlobalLookupListsTest, EachCreateRoutineCreatesItsOwnLists) {
    EXPECT_EQ(CreatedMimeLists() + CreatedOtherLists(), 0);
    CreateMimeTypeLists();
    EXPECT_EQ(CreatedMimeLists(), 9);
    EXPECT_EQ(CreatedOtherLists(), 0);
    CreateGlobalLookupLists(QStringLiteral("/data/"));
    EXPECT_EQ(CreatedOtherLists(), 4);
    EXPECT_EQ(SchemeList()->GetSchemeByName(u"https"), 40);
    EXPECT_EQ(MimeSubtypeVideoList()->GetValueByName(u"mpv"), 24);
}

TEST_F(GlobalLookupListsTest, SecondCreateKeepsTheExistingLists) {
    CreateMimeTypeLists();
    CreateGlobalLookupLists(QString());
    const TSchemeList* scheme = SchemeList();
    const TMimeSubtypeApplicationList* application = MimeSubtypeApplicationList();
    CreateMimeTypeLists();
    CreateGlobalLookupLists(QString());
    EXPECT_EQ(SchemeList(), scheme);
    EXPECT_EQ(MimeSubtypeApplicationList(), application);
}

TEST_F(GlobalLookupListsTest, FreeEmptiesEveryReference) {
    CreateMimeTypeLists();
    CreateGlobalLookupLists(QString());
    FreeGlobalLookupLists();
    EXPECT_EQ(CreatedMimeLists() + CreatedOtherLists(), 0);
    FreeGlobalLookupLists(); // freeing nothing is harmless
    EXPECT_EQ(CreatedMimeLists() + CreatedOtherLists(), 0);
}

TEST_F(GlobalLookupListsTest, ResetForgetsWithoutFreeing) {
    CreateMimeTypeLists();
    CreateGlobalLookupLists(QString());
    // Take over what reset forgets, as the owner that created them would still hold them.
    std::unique_ptr<const TMimeTypeList> types(MimeTypeList());
    std::unique_ptr<const TMimeSubtypeApplicationList> application(MimeSubtypeApplicationList());
    std::unique_ptr<const TMimeSubtypeAudioList> audio(MimeSubtypeAudioList());
    std::unique_ptr<const TMimeSubtypeImageList> image(MimeSubtypeImageList());
    std::unique_ptr<const TMimeSubtypeMessageList> message(MimeSubtypeMessageList());
    std::unique_ptr<const TMimeSubtypeModelList> model(MimeSubtypeModelList());
    std::unique_ptr<const TMimeSubtypeMultipartList> multipart(MimeSubtypeMultipartList());
    std::unique_ptr<const TMimeSubtypeTextList> text(MimeSubtypeTextList());
    std::unique_ptr<const TMimeSubtypeVideoList> video(MimeSubtypeVideoList());
    std::unique_ptr<const TCharSetList> charSets(CharSetList());
    std::unique_ptr<const TEntitiesList> entities(EntitiesList());
    std::unique_ptr<const TSchemeList> schemes(SchemeList());
    std::unique_ptr<const THtmlTagList> tags(HtmlTagList());

    ResetGlobalLookupLists();
    EXPECT_EQ(CreatedMimeLists() + CreatedOtherLists(), 0);
    // The forgotten tables are still alive for whoever holds them.
    EXPECT_EQ(schemes->GetSchemeByName(u"mailto"), 64);
    EXPECT_EQ(charSets->GetCodePageByName(u"utf-8"), 65001);
    EXPECT_EQ(types->GetValueByName(u"text"), 7);

    CreateGlobalLookupLists(QString());
    EXPECT_NE(SchemeList(), schemes.get());
}

TEST_F(GlobalLookupListsTest, ExtensionsFollowTheSameLifeCycle) {
    RegisterGlobalLookupListsExtension(&FExtension);
    RegisterGlobalLookupListsExtension(&FExtension); // registered once only
    CreateMimeTypeLists();
    CreateGlobalLookupLists(QStringLiteral("/data/"));
    FreeGlobalLookupLists();
    ResetGlobalLookupLists();
    UnregisterGlobalLookupListsExtension(&FExtension);
    CreateGlobalLookupLists(QStringLiteral("/other/"));
    EXPECT_EQ(FExtension.FCalls, QStringList({QStringLiteral("create /data/"), QStringLiteral("free"),
                                              QStringLiteral("reset")}));
}

} // namespace
