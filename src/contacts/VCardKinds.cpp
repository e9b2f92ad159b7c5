/*
 * Ties each property code the editor knows to its group title, its at-most-one flag and a function
 * that builds its editing row. A panel manager is given one table entry and calls its row function
 * whenever it needs another row, so a new kind needs a maker and a table line here, and a place in
 * one of the editor's tabs. The makers differ in the row class, the caption, the constructor flags
 * and whether the Language list is shown. They hold no state, and the parent widget passed in owns
 * the new row.
 */
#include "contacts/VCardKinds.h"

#include "contacts/ChoiceVCardChildPanel.h"
#include "contacts/ComponentsVCardChildPanel.h"
#include "contacts/DateVCardChildPanel.h"
#include "contacts/ImageURIChildPanel.h"
#include "contacts/EditVCardChildPanel.h"
#include "contacts/MemoVCardChildPanel.h"
#include "contacts/URIChildPanel.h"
#include "contacts/VCardChildPanel_ADR.h"
#include "contacts/VCardChildPanel_CLIENTPIDMAP.h"
#include "contacts/VCardChildPanel_LANG.h"
#include "contacts/VCardChildPanel_N.h"
#include "contacts/VCardChildPanel_RELATED.h"
#include "contacts/VCardChildPanel_TEL.h"
#include "contacts/VCardChildPanel_TZ.h"
#include "storage/contacts/VCardPropertyList.h"
#include "ui/DialogTexts.h"

namespace {

using namespace VCardPropertyList;

// A row that shows the Language list.
TVCardChildPanel* WithLanguage(TVCardChildPanel* aRow) {
    // Hands back the row it was given, so a maker can wrap its constructor call in one expression.
    // The list is switched on before the caller binds a property to the row.
    aRow->SetShowLang(true);
    return aRow;
}

// Captions are looked up when the row is built, not when the table is, because the table is
// constant and holds only function pointers.
TVCardChildPanel* MakeFullName(QWidget* aParent) {
    return WithLanguage(new TEditVCardChildPanel(aParent, DialogText(986, "Full name"), true, true));
}
// An address has no language of its own, so this row goes without the list that the name, title
// and note rows show.
TVCardChildPanel* MakeEmail(QWidget* aParent) {
    return new TEditVCardChildPanel(aParent, DialogText(108, "eMail"), true, true);
}
TVCardChildPanel* MakeTitle(QWidget* aParent) {
    return WithLanguage(new TEditVCardChildPanel(aParent, DialogText(1002, "Position"), true, true));
}
TVCardChildPanel* MakeRole(QWidget* aParent) {
    return WithLanguage(new TEditVCardChildPanel(aParent, DialogText(1001, "Role"), true, true));
}
TVCardChildPanel* MakeNote(QWidget* aParent) {
    return WithLanguage(new TMemoVCardChildPanel(aParent, DialogText(997, "Notes"), true, true));
}
TVCardChildPanel* MakeName(QWidget* aParent) {
    return WithLanguage(new TVCardChildPanel_N(aParent));
}
TVCardChildPanel* MakeAddress(QWidget* aParent) {
    return WithLanguage(new TVCardChildPanel_ADR(aParent));
}
TVCardChildPanel* MakeTelephone(QWidget* aParent) {
    return new TVCardChildPanel_TEL(aParent);
}
TVCardChildPanel* MakeRelated(QWidget* aParent) {
    return new TVCardChildPanel_RELATED(aParent);
}
TVCardChildPanel* MakePIDMap(QWidget* aParent) {
    return new TVCardChildPanel_CLIENTPIDMAP(aParent);
}
// Serves the anniversary. The birthday uses the same row class but needs its own maker, since only
// that one shows the Language list.
TVCardChildPanel* MakeDate(QWidget* aParent) {
    return new TDateVCardChildPanel(aParent);
}
TVCardChildPanel* MakeGender(QWidget* aParent) {
    return new TVCardChildPanel_GENDER(aParent);
}
TVCardChildPanel* MakeKind(QWidget* aParent) {
    return new TVCardChildPanel_KIND(aParent);
}
// Serves the photo; the logo has a separate maker for the same row class because it adds the
// Language list.
TVCardChildPanel* MakeImage(QWidget* aParent) {
    return new TImageURIChildPanel(aParent);
}
TVCardChildPanel* MakeLogo(QWidget* aParent) {
    return WithLanguage(new TImageURIChildPanel(aParent));
}
TVCardChildPanel* MakeBirthday(QWidget* aParent) {
    return WithLanguage(new TDateVCardChildPanel(aParent));
}
TVCardChildPanel* MakeTimeZone(QWidget* aParent) {
    return new TVCardChildPanel_TZ(aParent);
}
TVCardChildPanel* MakeMessaging(QWidget* aParent) {
    // Messaging, web page, member, position and key share one row class. The write mode sets them
    // apart: messaging asks for the address as it is and the key accepts an address or plain text,
    // while the other three keep the class's default.
    return new TURIChildPanel(aParent, DialogText(119, "URI"), true, true,
                              TURIChildPanel::TWrite::AddressAsIs);
}
TVCardChildPanel* MakeWebPage(QWidget* aParent) {
    return new TURIChildPanel(aParent, DialogText(119, "URI"), true, true);
}
TVCardChildPanel* MakeMember(QWidget* aParent) {
    // The last flag is false here, unlike in the other URI rows.
    return new TURIChildPanel(aParent, DialogText(119, "URI"), true, false);
}
TVCardChildPanel* MakePosition(QWidget* aParent) {
    return new TURIChildPanel(aParent, DialogText(982, "Geographical position"), true, true);
}
TVCardChildPanel* MakeKey(QWidget* aParent) {
    return new TURIChildPanel(aParent, DialogText(989, "Key"), true, true,
                              TURIChildPanel::TWrite::AddressOrText);
}
TVCardChildPanel* MakeLanguage(QWidget* aParent) {
    return new TVCardChildPanel_LANG(aParent);
}
// The lists: each line of the memo one value.
TVCardChildPanel* MakeNicknames(QWidget* aParent) {
    // A single component at index 0 takes the whole value; the name row, by contrast, spreads its
    // value over the indexes 0 to 4. Organization and categories are built in the same way.
    return WithLanguage(new TComponentsVCardChildPanel(aParent, {{0, 996, "Nicknames"}}, true, true));
}
TVCardChildPanel* MakeOrganization(QWidget* aParent) {
    return WithLanguage(
        new TComponentsVCardChildPanel(aParent, {{0, 998, "Organizational name"}}, true, true));
}
TVCardChildPanel* MakeCategories(QWidget* aParent) {
    // Categories go without the Language list, unlike the two other list rows above.
    return new TComponentsVCardChildPanel(aParent, {{0, 542, "Categories"}}, true, true);
}

// clang-format off
constexpr TVCardKind Kinds[] = {
    {Adr, false, 538, "Address", MakeAddress},
    {Anniversary, true, 539, "Anniversary", MakeDate},
    {BDay, true, 540, "Birthday", MakeBirthday},
    {Categories, false, 542, "Categories", MakeCategories},
    {ClientPIDMap, false, 984, "PID source identifier", MakePIDMap},
    {Email, false, 546, "eMail", MakeEmail},
    {FullName, false, 548, "Full name", MakeFullName},
    {Gender, true, 549, "Gender", MakeGender},
    {Geo, false, 550, "Location", MakePosition},
    {IMPP, false, 552, "Instant messaging", MakeMessaging},
    {Key, false, 554, "Security", MakeKey},
    {Kind, true, 555, "Kind", MakeKind},
    {Lang, false, 557, "Language", MakeLanguage},
    {Logo, false, 558, "Logo", MakeLogo},
    {Member, false, 560, "Member", MakeMember},
    {Name, true, 561, "Name", MakeName},
    {Nickname, false, 563, "Nickname", MakeNicknames},
    {Note, false, 564, "Note", MakeNote},
    {Org, false, 565, "Organization", MakeOrganization},
    {Photo, false, 566, "Photo", MakeImage},
    {Related, false, 567, "Related", MakeRelated},
    {Role, false, 569, "Role", MakeRole},
    {Tel, false, 572, "Telephone", MakeTelephone},
    {Title, false, 573, "Title", MakeTitle},
    {TZ, false, 574, "Time zone", MakeTimeZone},
    {URL, false, 575, "URL", MakeWebPage},
};
// clang-format on

} // namespace

const TVCardKind* FindVCardKind(int32_t aCode) {
    // The loop variable must stay a reference: the address returned is that of the table entry,
    // which lives as long as the program. The panel manager keeps a reference to it, and a copy
    // would leave that dangling.
    for (const TVCardKind& kind : Kinds)
        if (kind.Code == aCode)
            return &kind;
    // The scroll box passes this null on, and the editor then skips the kind.
    return nullptr;
}

QString VCardKindTitle(const TVCardKind& aKind) {
    // Looked up anew on each call, so calling it again after a language change gives the title in
    // the new language.
    return DialogText(aKind.TitleText, aKind.Title);
}
