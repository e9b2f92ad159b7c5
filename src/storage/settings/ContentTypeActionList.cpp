/*
 * Keeps the list that maps a content type to what is done with its download: seeds it from the
 * global MIME tables, copies, sorts and searches it. CompareTypes gives the single order that
 * SortList, the binary search and the linear search share. SearchContentTypeAction and
 * SearchAction need a list sorted since the last addition; AddContentTypeAction only appends, so
 * whoever fills the list calls SortList at the end. Items are created with new and freed through
 * ClearAndFree.
 */
#include "storage/settings/ContentTypeActionList.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "core/tables/GlobalLookupLists.h"
#include "core/tables/MimeNameList.h"
#include "core/tables/MimeSubtypeApplicationList.h"
#include "core/tables/MimeSubtypeAudioList.h"
#include "core/tables/MimeSubtypeImageList.h"
#include "core/tables/MimeSubtypeMessageList.h"
#include "core/tables/MimeSubtypeModelList.h"
#include "core/tables/MimeSubtypeMultipartList.h"
#include "core/tables/MimeSubtypeTextList.h"
#include "core/tables/MimeSubtypeVideoList.h"
#include "core/tables/MimeTypeList.h"
#include "core/tables/NameTableNumbers.h"

namespace {

// The same value as the 0 that SearchAction returns for a type without an entry.
constexpr int32_t ActionDefault = 0;

[[nodiscard]] bool IsOneOf(int32_t aValue, std::initializer_list<int32_t> aValues) {
    return std::find(aValues.begin(), aValues.end(), aValue) != aValues.end();
}

// Application subtypes the program shows or plays itself, and text subtypes it shows.
[[nodiscard]] int32_t DefaultAction(int32_t aType, int32_t aSubType) {
    // A type without a case of its own, such as Message, Model or Multipart, falls to ActionSave,
    // as do application and text subtypes not named here: Application with Ogg gives the media
    // player, Application with an unnamed subtype gives save.
    switch (aType) {
    case MimeTypeNumber::Application:
        if (IsOneOf(aSubType, {ApplicationSubtypeNumber::AtomXml, ApplicationSubtypeNumber::RdfXml,
                               ApplicationSubtypeNumber::RssXml, ApplicationSubtypeNumber::XhtmlXml,
                               ApplicationSubtypeNumber::Xml}))
            return ActionDefault;
        if (IsOneOf(aSubType, {ApplicationSubtypeNumber::Ogg, ApplicationSubtypeNumber::PlsXml,
                               ApplicationSubtypeNumber::XMpegurl}))
            return TContentTypeAction::ActionMediaPlayer;
        return TContentTypeAction::ActionSave;
    case MimeTypeNumber::Image:
        return ActionDefault;
    case MimeTypeNumber::Audio:
    case MimeTypeNumber::Video:
        return TContentTypeAction::ActionMediaPlayer;
    case MimeTypeNumber::Text:
        return IsOneOf(aSubType, {TextSubtypeNumber::Css, TextSubtypeNumber::Html, TextSubtypeNumber::Ico,
                                  TextSubtypeNumber::Plain, TextSubtypeNumber::Xml})
                   ? ActionDefault
                   : TContentTypeAction::ActionSave;
    default:
        return TContentTypeAction::ActionSave;
    }
}

} // namespace

TContentTypeActionList::~TContentTypeActionList() {
    ClearAndFree();
}

bool TContentTypeActionList::AddContentTypeAction(const QString& aMimeTypeStr, const QString& aMimeSubTypeStr,
                                                  int32_t aMimeType, int32_t aMimeSubType, int32_t aAction) {
    auto* item = new TContentTypeAction;
    item->SetAllInfo(aMimeTypeStr, aMimeSubTypeStr, aMimeType, aMimeSubType);
    item->SetAction(aAction);
    Add(item);
    return true;
}

int TContentTypeActionList::CompareTypes(const TContentType& a, const TContentType& b) {
    // The subtype decides only between equal types.
    const int byType = a.MimeTypeStr().compare(b.MimeTypeStr(), Qt::CaseInsensitive);
    return byType != 0 ? byType : a.MimeSubTypeStr().compare(b.MimeSubTypeStr(), Qt::CaseInsensitive);
}

void TContentTypeActionList::SortList() {
    Sort([](const TContentTypeAction* a, const TContentTypeAction* b) { return CompareTypes(*a, *b); });
}

int32_t TContentTypeActionList::SearchContentTypeAction(const TContentType& aContentType) const {
    // lower is -1 or an index whose item sorts before the sought one; the last index, where upper
    // starts, is compared only after the loop. With 5 items and the match at index 4, middle runs
    // 1, 2, 3 and the loop stops at lower 3, upper 4, so the final comparison finds it. An empty
    // list starts with upper -1 and returns -1.
    int32_t lower = -1;
    int32_t upper = Count() - 1;
    while (upper - lower > 1) {
        const int32_t middle = (lower + upper) / 2;
        const int order = CompareTypes(aContentType, *Items[static_cast<size_t>(middle)]);
        if (order == 0)
            return middle;
        if (order < 0)
            upper = middle;
        else
            lower = middle;
    }
    return upper >= 0 && CompareTypes(aContentType, *Items[static_cast<size_t>(upper)]) == 0 ? upper : -1;
}

int32_t TContentTypeActionList::SearchAction(const TContentType& aContentType) const {
    const int32_t index = SearchContentTypeAction(aContentType);
    return index >= 0 ? Items[static_cast<size_t>(index)]->Action() : 0;
}

int32_t TContentTypeActionList::SearchOther(const TContentType& aContentType, int32_t aExcept) const {
    for (int32_t i = 0; i < Count(); ++i) {
        // aExcept lets an entry be tested against the rest of the list without meeting itself; -1
        // excludes none.
        if (i != aExcept && CompareTypes(*Items[static_cast<size_t>(i)], aContentType) == 0)
            return i;
    }
    return -1;
}

bool TContentTypeActionList::CopyFromContentTypeActionList(const TContentTypeActionList* aSrcList) {
    if (aSrcList == nullptr)
        return false;
    ClearAndFree();
    for (int32_t i = 0; i < aSrcList->Count(); ++i) {
        const TContentTypeAction* source = aSrcList->Items[i];
        if (source == nullptr)
            continue;
        // A copy that fails is deleted here, since only added items belong to the list. The
        // source's order is kept, so a sorted source gives a sorted copy.
        auto* item = new TContentTypeAction;
        if (item->CopyFromContentType(source))
            Add(item);
        else
            delete item;
    }
    return true;
}

bool TContentTypeActionList::SetDefaultValues() {
    const TMimeNameList* types = MimeTypeList();
    // The order in which the subtype tables are written.
    const std::array<std::pair<int32_t, const TMimeNameList*>, 8> tables {{
        {MimeTypeNumber::Application, MimeSubtypeApplicationList()},
        {MimeTypeNumber::Image, MimeSubtypeImageList()},
        {MimeTypeNumber::Audio, MimeSubtypeAudioList()},
        {MimeTypeNumber::Video, MimeSubtypeVideoList()},
        {MimeTypeNumber::Message, MimeSubtypeMessageList()},
        {MimeTypeNumber::Model, MimeSubtypeModelList()},
        {MimeTypeNumber::Multipart, MimeSubtypeMultipartList()},
        {MimeTypeNumber::Text, MimeSubtypeTextList()},
    }};
    // All tables are tested before the first addition, so a false result leaves the list
    // untouched.
    if (types == nullptr ||
        std::any_of(tables.begin(), tables.end(), [](const auto& table) { return table.second == nullptr; }))
        return false;
    for (const auto& [type, subtypes] : tables) {
        const QString typeName = types->GetNameByValue(type);
        for (const TMimeSearchItem& row : subtypes->ItemList())
            AddContentTypeAction(typeName, row.name.toString(), type, row.number,
                                 DefaultAction(type, row.number));
    }
    // The rows were added table by table (Application, Image, Audio and so on), which is not the
    // text order the binary search needs.
    SortList();
    return true;
}
