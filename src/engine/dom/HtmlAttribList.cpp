#include "engine/dom/HtmlAttribList.h"

#include <algorithm>
#include <initializer_list>

#include "core/tables/SortedNameTable.h"
#include "engine/dom/Attr.h"

namespace {

// The recurring groups of HTML 4.01: core (%coreattrs), language (%i18n) and events (%events);
// common names are all three.
enum TGroup : uint8_t { Core = 1, Language = 2, Events = 4, Common = Core | Language | Events };

constexpr QStringView kCoreNames[] = {u"class", u"id", u"style", u"title"};
constexpr QStringView kLanguageNames[] = {u"dir", u"lang"};
constexpr QStringView kEventNames[] = {u"onclick",     u"ondblclick",  u"onkeydown",   u"onkeypress",
                                       u"onkeyup",     u"onmousedown", u"onmousemove", u"onmouseout",
                                       u"onmouseover", u"onmouseup"};

struct TElementRow {
    std::initializer_list<int32_t> Tags;
    uint8_t Groups;
    std::initializer_list<QStringView> Names;
};

// Tag numbers as in the tag numbering (1 a .. 100 xmp). WBR (99) and XMP (100) take nothing.
const TElementRow kRows[] = {
    {{1},
     Common,
     {u"accesskey", u"charset", u"coords", u"href", u"hreflang", u"name", u"onblur", u"onfocus", u"rel",
      u"rev", u"shape", u"tabindex", u"target", u"type"}},
    {{2,  3,  4,  7,  11, 17, 18, 19, 22, 24, 28, 29, 31, 45,
      51, 64, 65, 72, 75, 76, 79, 81, 82, 84, 85, 95, 96, 98},
     Common,
     {}},
    {{5},
     Core,
     {u"align", u"alt", u"archive", u"code", u"codebase", u"height", u"hspace", u"name", u"object", u"vspace",
      u"width"}},
    {{6},
     Common,
     {u"accesskey", u"alt", u"coords", u"href", u"nohref", u"onblur", u"onfocus", u"shape", u"tabindex",
      u"target"}},
    {{8}, 0, {u"href", u"target"}},
    {{9}, 0, {u"color", u"face", u"id", u"size"}},
    {{10}, Core | Language, {}},
    {{12, 74}, Common, {u"cite"}},
    {{13},
     Common,
     {u"alink", u"background", u"bgcolor", u"leftmargin", u"link", u"marginheight", u"marginwidth", u"onload",
      u"onunload", u"text", u"topmargin", u"vlink"}},
    {{14}, Core, {u"clear"}},
    {{15},
     Common,
     {u"accesskey", u"datafld", u"dataformatas", u"datasrc", u"disabled", u"name", u"onblur", u"onfocus",
      u"tabindex", u"type", u"value"}},
    {{16, 36, 37, 38, 39, 40, 41, 70}, Common, {u"align"}},
    {{20, 21}, Common, {u"align", u"char", u"charoff", u"span", u"valign", u"width"}},
    {{23, 49}, Common, {u"cite", u"datetime"}},
    {{25, 27, 59}, Common, {u"compact"}},
    {{26}, Common, {u"align", u"datafld", u"dataformatas", u"datasrc"}},
    {{30},
     Common,
     {u"align", u"autostart", u"controller", u"controls", u"endtime", u"height", u"hidden", u"href", u"loop",
      u"mastersound", u"name", u"playcount", u"pluginspace", u"pluginurl", u"src", u"starttime", u"target",
      u"volume", u"width"}},
    {{32}, Core | Language, {u"color", u"face", u"size"}},
    {{33},
     Common,
     {u"accept", u"accept-charset", u"action", u"enctype", u"method", u"name", u"onreset", u"onsubmit",
      u"target"}},
    {{34},
     Core,
     {u"bordercolor", u"frameborder", u"longdesc", u"marginheight", u"marginwidth", u"name", u"noresize",
      u"scrolling", u"src"}},
    {{35}, Core, {u"cols", u"onload", u"onunload", u"rows"}},
    {{42}, Language, {u"profile"}},
    {{43}, Common, {u"align", u"color", u"noshade", u"size", u"width"}},
    {{44}, Language, {u"class", u"id", u"style", u"version", u"xmlns"}},
    {{46},
     Core,
     {u"align", u"frameborder", u"height", u"hspace", u"longdesc", u"marginheight", u"marginwidth", u"name",
      u"noresize", u"scrolling", u"src", u"vspace", u"width"}},
    {{47},
     Common,
     {u"align", u"alt", u"border", u"height", u"hspace", u"ismap", u"longdesc", u"name", u"src", u"usemap",
      u"vspace", u"width"}},
    {{48}, Common, {u"accept",   u"accesskey",    u"align",   u"alt",      u"border",   u"checked",
                    u"datafld",  u"dataformatas", u"datasrc", u"disabled", u"height",   u"hspace",
                    u"ismap",    u"maxlength",    u"name",    u"onblur",   u"onchange", u"onfocus",
                    u"onselect", u"readonly",     u"size",    u"src",      u"tabindex", u"type",
                    u"usemap",   u"value",        u"vspace",  u"width"}},
    {{50}, Core | Language, {u"prompt"}},
    {{52}, Common, {u"accesskey", u"for", u"onblur", u"onfocus"}},
    {{53}, Common, {u"accesskey", u"align"}},
    {{54}, Common, {u"compact", u"type", u"value"}},
    {{55}, Common, {u"charset", u"href", u"hreflang", u"media", u"rel", u"rev", u"target", u"type"}},
    {{56, 73}, Common, {u"width"}},
    {{57}, Common, {u"name"}},
    {{58},
     Common,
     {u"behavior", u"bgcolor", u"direction", u"height", u"hspace", u"loop", u"scrollamount", u"scrolldelay",
      u"vspace", u"width"}},
    {{60}, Language, {u"charset", u"content", u"http-equiv", u"name", u"scheme"}},
    {{61}, 0, {u"cols", u"gutter", u"width"}},
    {{62, 63}, Core, {}},
    {{66}, Common, {u"align",   u"archive",      u"border",  u"classid", u"codebase", u"codetype", u"data",
                    u"datafld", u"dataformatas", u"datasrc", u"declare", u"height",   u"hspace",   u"name",
                    u"standby", u"tabindex",     u"type",    u"usemap",  u"vspace",   u"width"}},
    {{67}, Common, {u"compact", u"start", u"type"}},
    {{68}, Common, {u"disabled", u"label"}},
    {{69}, Common, {u"disabled", u"label", u"selected", u"value"}},
    {{71}, 0, {u"id", u"name", u"type", u"value", u"valuetype"}},
    {{77}, 0, {u"charset", u"defer", u"event", u"for", u"language", u"src", u"type"}},
    {{78},
     Common,
     {u"datafld", u"dataformatas", u"datasrc", u"disabled", u"multiple", u"name", u"onblur", u"onchange",
      u"onfocus", u"size", u"tabindex"}},
    {{80}, Common, {u"datafld", u"dataformatas", u"datasrc"}},
    {{83}, Language, {u"media", u"title", u"type"}},
    {{86},
     Common,
     {u"align", u"background", u"bgcolor", u"border", u"cellpadding", u"cellspacing", u"datafld",
      u"dataformatas", u"datapagesize", u"datasrc", u"frame", u"height", u"rules", u"summary", u"valign",
      u"width"}},
    {{87, 90, 92}, Common, {u"align", u"char", u"charoff", u"valign"}},
    {{88, 91},
     Common,
     {u"abbr", u"align", u"axis", u"background", u"bgcolor", u"char", u"charoff", u"colspan", u"headers",
      u"height", u"nowrap", u"rowspan", u"scope", u"valign", u"width"}},
    {{89},
     Common,
     {u"accesskey", u"cols", u"datafld", u"dataformatas", u"datasrc", u"disabled", u"name", u"onblur",
      u"onchange", u"onfocus", u"onselect", u"readonly", u"rows", u"tabindex", u"wrap"}},
    {{93}, Language, {}},
    {{94}, Common, {u"align", u"background", u"bgcolor", u"char", u"charoff", u"height", u"valign"}},
    {{97}, Common, {u"compact", u"type"}},
};

int32_t NumberOfName(QStringView aName) {
    for (int32_t number = 1; number <= TAttr::HighestNumber; ++number) {
        if (TAttr::NameOfNumber(number) == aName)
            return number;
    }
    return 0;
}

void AddNames(std::vector<THtmlAttribrSearchItem>& aList, std::span<const QStringView> aNames) {
    for (QStringView name : aNames)
        aList.push_back({NumberOfName(name), name});
}

void SortByName(std::vector<THtmlAttribrSearchItem>& aList) {
    std::sort(aList.begin(), aList.end(),
              [](const THtmlAttribrSearchItem& a, const THtmlAttribrSearchItem& b) {
                  return a.name.compare(b.name, Qt::CaseSensitive) < 0;
              });
}

} // namespace

THtmlAttribList::THtmlAttribList() {
    std::vector<THtmlAttribrSearchItem>& general = ItemList[0];
    for (int32_t number = 1; number <= TAttr::HighestNumber; ++number)
        general.push_back({number, TAttr::NameOfNumber(number)});
    SortByName(general);

    for (const TElementRow& row : kRows) {
        std::vector<THtmlAttribrSearchItem> list;
        if (row.Groups & Core)
            AddNames(list, kCoreNames);
        if (row.Groups & Language)
            AddNames(list, kLanguageNames);
        if (row.Groups & Events)
            AddNames(list, kEventNames);
        AddNames(list, std::span(row.Names.begin(), row.Names.size()));
        SortByName(list);
        for (int32_t tag : row.Tags)
            ItemList[static_cast<size_t>(tag)] = list;
    }
}

const std::vector<THtmlAttribrSearchItem>& THtmlAttribList::ListOf(int32_t ElementTagNumber) const {
    const bool ownList = ElementTagNumber >= 1 && ElementTagNumber <= 100;
    return ItemList[ownList ? static_cast<size_t>(ElementTagNumber) : 0];
}

int32_t THtmlAttribList::GetTagByName(int32_t ElementTagNumber, QStringView aName) const {
    const std::vector<THtmlAttribrSearchItem>& list = ListOf(ElementTagNumber);
    const qsizetype found = SortedNameTable::FindRow(std::span<const THtmlAttribrSearchItem>(list), aName);
    return found < 0 ? FUnknown : list[static_cast<size_t>(found)].number;
}
