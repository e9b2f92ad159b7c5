#include "storage/contacts/VCardPropertyList.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace VCardPropertyList {

namespace {

// Sorted; a name's code is its place.
constexpr std::array<std::u16string_view, Unknown> Names = {
    u"ADR",        u"AGENT",   u"ANNIVERSARY", u"BDAY",      u"BEGIN",        u"BIRTHPLACE",
    u"CALADRURI",  u"CALURI",  u"CATEGORIES",  u"CLASS",     u"CLIENTPIDMAP", u"DEATHDATE",
    u"DEATHPLACE", u"EMAIL",   u"END",         u"EXPERTISE", u"FBURL",        u"FN",
    u"GENDER",     u"GEO",     u"HOBBY",       u"IMPP",      u"INTEREST",     u"KEY",
    u"KIND",       u"LABEL",   u"LANG",        u"LOGO",      u"MAILER",       u"MEMBER",
    u"N",          u"NAME",    u"NICKNAME",    u"NOTE",      u"ORG",          u"ORG-DIRECTORY",
    u"PHOTO",      u"PRODID",  u"PROFILE",     u"RELATED",   u"REV",          u"ROLE",
    u"SOUND",      u"SOURCE",  u"TEL",         u"TITLE",     u"TZ",           u"UID",
    u"URL",        u"VERSION", u"XML"};

static_assert(std::is_sorted(Names.begin(), Names.end()));
static_assert(Names[Begin] == u"BEGIN" && Names[End] == u"END" && Names[Email] == u"EMAIL" &&
              Names[FullName] == u"FN" && Names[Name] == u"N" && Names[Photo] == u"PHOTO" &&
              Names[Tel] == u"TEL" && Names[Version] == u"VERSION" && Names[Rev] == u"REV" &&
              Names[Sound] == u"SOUND" && Names[OldName] == u"NAME" && Names[XML] == u"XML");

} // namespace

int32_t GetValueByName(const QString& aName) {
    const std::u16string_view name(reinterpret_cast<const char16_t*>(aName.utf16()), aName.size());
    const auto found = std::lower_bound(Names.begin(), Names.end(), name);
    return found != Names.end() && *found == name ? static_cast<int32_t>(found - Names.begin()) : Unknown;
}

QString GetNameByValue(int32_t aCode) {
    if (aCode < 0 || aCode >= Unknown)
        return {};
    const std::u16string_view name = Names[static_cast<size_t>(aCode)];
    return QString(reinterpret_cast<const QChar*>(name.data()), static_cast<qsizetype>(name.size()));
}

bool IsOldVersionOnly(int32_t aCode) {
    return aCode == Agent || aCode == Class || aCode == Label || aCode == Mailer || aCode == OldName ||
           aCode == Profile;
}

} // namespace VCardPropertyList
