// The contact editor against real cards: an edit in a row (its control and the value typed) is
// written back into the card as the right content line, parameters the row does not show
// included, and every commit reaches the owner.

#include <ostream>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

#include "contacts/VCardChildPanel.h"
#include "contacts/VCardEditor.h"
#include "contacts/VCardKinds.h"
#include "contacts/VCardPanelManager.h"
#include "contacts/VCardScrollBox.h"
#include "storage/contacts/VCard.h"

// Readable failures.
void PrintTo(const QString& aText, std::ostream* aStream) {
    *aStream << '"' << aText.toStdString() << '"';
}

namespace {

using namespace VCardPropertyList;

// Wraps the given content lines in a version 4.0 card. The body has to bring its own line ends,
// because END:VCARD is appended straight after it: "FN:A\r\n" gives a valid card, while "FN:A"
// would run into the closing line.
QString Card(const QString& aBody) {
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:4.0\r\n") + aBody + QStringLiteral("END:VCARD\r\n");
}

// An editor showing a card, and the card its owner stores at every commit.
class TEditorFixture {
public:
    // The callback is set before the card is loaded, so a commit raised by loading or by ShowInfo
    // would be counted too; one test relies on that to find FCommits still at 0. The checks are
    // EXPECT, as the ASSERT forms return from the function and cannot be used in a constructor, so
    // a card that fails to load is reported and the test runs on.
    explicit TEditorFixture(const QString& aText) {
        EXPECT_TRUE(FSource.LoadFromString(aText));
        FEditor.resize(900, 700);
        // Plays the owner: count the commit, take the contact out of the editor, then clear the
        // modified mark. The lambda holds this, so the fixture has to stay where it was built.
        FEditor.OnModified = [this] {
            ++FCommits;
            EXPECT_TRUE(FEditor.SaveToVcard(FStored));
            // Clearing the mark after the save puts the editor back in the state of a stored
            // contact, from which the next edit has to raise a commit of its own; several tests
            // make two edits and count two.
            FEditor.SetModified(false);
        };
        FEditor.LoadFromVcard(&FSource);
        EXPECT_TRUE(FEditor.ShowInfo());
    }

    // Looks through the pages in tab order for the group of one property code and returns the
    // first match, so callers need not know which page a property is on. The result is null when
    // no page has such a group.
    TVCardPanelManager* Manager(int32_t aCode) const {
        for (int page = 0; page < TVCardEditor::TabCount; ++page)
            for (TVCardPanelManager* manager : FEditor.Page(page)->Managers())
                if (manager->PanelType() == aCode)
                    return manager;
        return nullptr;
    }
    // A missing group gives null rather than a crash, so tests can assert on the row before they
    // use it.
    TVCardChildPanel* Row(int32_t aCode, int32_t aIndex) const {
        TVCardPanelManager* manager = Manager(aCode);
        return manager ? manager->Row(aIndex) : nullptr;
    }
    // The stored card's lines of one property name.
    QStringList StoredLines(const QString& aName) const {
        // Reads FStored, not the editor, so the list is empty until the first commit. The name
        // must be followed by ';' or ':', which keeps "N" from also taking in "NOTE:..." lines.
        // The order of the card is kept, and the comparisons in the tests depend on it.
        QStringList lines;
        FStored.ContentLines(lines);
        QStringList result;
        for (const QString& line : lines)
            if (line.startsWith(aName + QLatin1Char(';')) || line.startsWith(aName + QLatin1Char(':')))
                result.append(line);
        return result;
    }

    // The editor is given a pointer to FSource, and its callback writes into FStored. Members are
    // destroyed in reverse order, so with both cards declared ahead of FEditor they outlive it.
    TVCard FSource;
    TVCard FStored;
    TVCardEditor FEditor;
    // Grows by one for each call of OnModified, whether or not the save that follows succeeds.
    int FCommits = 0;
};

// What the user does to one control of a row.
enum class TAction { Type, Check, Slide, Choose, Date };

// One edit and its result. Body holds content lines with their line ends but without the BEGIN,
// VERSION and END lines. Control is the object name of the widget, and Value is text whose meaning
// depends on Action: the text itself, "1" for ticked, a slider position, a list index or an ISO
// date. Property may name another line than the edited one: the case that types a full name checks
// that BDAY:--0412 is left as it was.
struct TEditCase {
    const char* Name;
    const char* Body;
    int32_t Code;
    int32_t Row;
    const char* Control;
    TAction Action;
    const char* Value;
    std::vector<const char*> Expected; // the stored lines of that property name, in card order
    const char* Property;
};

// Finds the control by object name inside the row and changes it through its setter. Qt raises
// change signals such as textChanged for this, but not the ones kept for user input such as
// textEdited, so the row has to listen to the former. Setting the value a control already has
// raises nothing, so a case needs a value that differs from the loaded one. A missing control is
// recorded as a failure without leaving the test.
void Apply(TVCardChildPanel& aRow, const TEditCase& aCase) {
    const QString control = QString::fromLatin1(aCase.Control);
    const QString value = QString::fromUtf8(aCase.Value);
    switch (aCase.Action) {
    case TAction::Type:
        // The same action serves one-line and multi-line controls. In a multi-line one each line
        // is a value of its own: "Ann\nMarie" ends up as "Ann,Marie" in N, while a comma typed
        // within a line is escaped.
        if (auto* edit = aRow.findChild<QLineEdit*>(control))
            edit->setText(value);
        else if (auto* memo = aRow.findChild<QPlainTextEdit*>(control))
            memo->setPlainText(value);
        else
            ADD_FAILURE() << "no text control " << aCase.Control;
        break;
    case TAction::Check:
        // Only "1" ticks the box; other text clears it.
        if (auto* box = aRow.findChild<QCheckBox*>(control))
            box->setChecked(value == QLatin1String("1"));
        else
            ADD_FAILURE() << "no check box " << aCase.Control;
        break;
    case TAction::Choose:
        // The value is a position in the list, not its caption, so reordering the entries behind a
        // control changes what the cases select. Text that is not a number turns into 0, the first
        // entry.
        if (auto* list = aRow.findChild<QComboBox*>(control))
            list->setCurrentIndex(value.toInt());
        else
            ADD_FAILURE() << "no list " << aCase.Control;
        break;
    case TAction::Date:
        // A string that is not an ISO date gives an invalid QDate, which QDateEdit ignores, so the
        // edit would not happen and the commit check would fail.
        if (auto* date = aRow.findChild<QDateEdit*>(control))
            date->setDate(QDate::fromString(value, Qt::ISODate));
        else
            ADD_FAILURE() << "no date " << aCase.Control;
        break;
    case TAction::Slide:
        // The slider runs opposite to PREF: 100 is written as PREF=1, the strongest preference,
        // and 1 removes the parameter. QSlider clamps values outside its range.
        if (auto* slider = aRow.findChild<QSlider*>(control))
            slider->setValue(value.toInt());
        else
            ADD_FAILURE() << "no slider " << aCase.Control;
        break;
    }
}

// The cases use row 0 throughout; Kind, Geo and Key have one even when the card lacks the
// property, as "FN:A" alone shows. In the language list index 56 is en, 87 is de and 0 removes the
// parameter. A rewritten text line gains VALUE=text, and an address typed as "tel:" or "urn:"
// turns it into VALUE=uri. Known TYPE values come first and foreign ones after them: ticking Home
// on TYPE=cell gives home,cell, and x-car stays last. A zone typed as "+05:30" is written as
// +0530, and a time typed as "16:00" gets its seconds: 160000.
const TEditCase EditCases[] = {
    {"full name escaped",
     "FN:Ann\r\n",
     FullName,
     0,
     "Full name",
     TAction::Type,
     "Smith, Ann",
     {"FN;VALUE=text:Smith\\, Ann"},
     "FN"},
    {"telephone keeps language, preference and foreign types",
     "FN:A\r\nTEL;TYPE=cell,x-car;LANGUAGE=en;PREF=3:+1 555 0199\r\n",
     Tel,
     0,
     "Telephone",
     TAction::Type,
     "+1 555 0100",
     {"TEL;LANGUAGE=en;PREF=3;TYPE=cell,x-car;VALUE=text:+1 555 0100"},
     "TEL"},
    {"telephone kind ticked",
     "FN:A\r\nTEL;TYPE=cell:+1 555 0199\r\n",
     Tel,
     0,
     "Home",
     TAction::Check,
     "1",
     {"TEL;TYPE=home,cell;VALUE=text:+1 555 0199"},
     "TEL"},
    {"telephone address",
     "FN:A\r\nTEL:+1 555 0199\r\n",
     Tel,
     0,
     "Telephone",
     TAction::Type,
     "tel:+1-555-0100",
     {"TEL;VALUE=uri:tel:+1-555-0100"},
     "TEL"},
    {"related person as escaped text",
     "FN:A\r\nRELATED:Bob\r\n",
     Related,
     0,
     "Relationship",
     TAction::Type,
     "Smith, Bob; Jr",
     {"RELATED;VALUE=text:Smith\\, Bob\\; Jr"},
     "RELATED"},
    {"related person by address",
     "FN:A\r\nRELATED:Bob\r\n",
     Related,
     0,
     "Relationship",
     TAction::Type,
     "urn:uuid:f81d4fae-7dec-11d0-a765-00a0c91e6bf6",
     {"RELATED;VALUE=uri:urn:uuid:f81d4fae-7dec-11d0-a765-00a0c91e6bf6"},
     "RELATED"},
    {"related address back to text",
     "FN:A\r\nRELATED;VALUE=uri:urn:uuid:f81d4fae-7dec-11d0-a765-00a0c91e6bf6\r\n",
     Related,
     0,
     "Relationship",
     TAction::Type,
     "Bob",
     {"RELATED;VALUE=text:Bob"},
     "RELATED"},
    {"relation ticked keeps preference and foreign types",
     "FN:A\r\nRELATED;TYPE=friend,x-old;PREF=2:Bob\r\n",
     Related,
     0,
     "Emergency",
     TAction::Check,
     "1",
     {"RELATED;PREF=2;TYPE=friend,emergency,x-old;VALUE=text:Bob"},
     "RELATED"},
    {"relation cleared leaves the others",
     "FN:A\r\nRELATED;TYPE=work,friend,emergency:Bob\r\n",
     Related,
     0,
     "Friend",
     TAction::Check,
     "0",
     {"RELATED;TYPE=work,emergency;VALUE=text:Bob"},
     "RELATED"},
    {"preference at the top",
     "FN:A\r\nEMAIL:a@example.org\r\n",
     Email,
     0,
     "Preferred",
     TAction::Slide,
     "100",
     {"EMAIL;PREF=1;VALUE=text:a@example.org"},
     "EMAIL"},
    {"preference back to none",
     "FN:A\r\nEMAIL;PREF=40:a@example.org\r\n",
     Email,
     0,
     "Preferred",
     TAction::Slide,
     "1",
     {"EMAIL;VALUE=text:a@example.org"},
     "EMAIL"},
    {"street lines stay two values",
     "FN:A\r\nADR;TYPE=home:;;Old Road;Town;;;\r\n",
     Adr,
     0,
     "Street address",
     TAction::Type,
     "1 Main St\nFlat 2",
     {"ADR;TYPE=home;VALUE=text:;;1 Main St,Flat 2;Town;;;"},
     "ADR"},
    {"given names as a list",
     "FN:A\r\nN:Smith;Ann;;;\r\n",
     Name,
     0,
     "Given names",
     TAction::Type,
     "Ann\nMarie",
     {"N;VALUE=text:Smith;Ann,Marie;;;"},
     "N"},
    {"categories stay apart",
     "FN:A\r\nCATEGORIES:one\r\n",
     Categories,
     0,
     "Categories",
     TAction::Type,
     "friends\nwork, home",
     {"CATEGORIES;VALUE=text:friends,work\\, home"},
     "CATEGORIES"},
    {"gender comment escaped whole",
     "FN:A\r\nGENDER:M\r\n",
     Gender,
     0,
     "Comments",
     TAction::Type,
     "he; him, \\his",
     {"GENDER;VALUE=text:M;he\\; him\\, \\\\his"},
     "GENDER"},
    {"time zone from the offset",
     "FN:A\r\nTZ:-0500\r\n",
     TZ,
     0,
     "TimeZoneOffset",
     TAction::Type,
     "+05:30",
     {"TZ;VALUE=utc-offset:+0530"},
     "TZ"},
    {"time zone named",
     "FN:A\r\nTZ:-0500\r\n",
     TZ,
     0,
     "Comment / URI",
     TAction::Type,
     "Europe/Paris",
     {"TZ;VALUE=text:Europe/Paris"},
     "TZ"},
    {"gender chosen",
     "FN:A\r\nGENDER:M;tall\r\n",
     Gender,
     0,
     "Gender",
     TAction::Choose,
     "5",
     {"GENDER;VALUE=text:U;tall"},
     "GENDER"},
    {"kind chosen",
     "FN:A\r\n",
     Kind,
     0,
     "Kind",
     TAction::Choose,
     "5",
     {"KIND;VALUE=text:application"},
     "KIND"},
    {"birthday date",
     "FN:A\r\nBDAY:19850412\r\n",
     BDay,
     0,
     "Date",
     TAction::Date,
     "2001-02-03",
     {"BDAY:20010203"},
     "BDAY"},
    {"quoted-printable written once as text",
     "FN:A\r\nNOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:caf=C3=A9\r\n",
     Note,
     0,
     "Notes",
     TAction::Type,
     "caf\u00e9 au lait",
     {"NOTE;VALUE=text:caf\u00e9 au lait"},
     "NOTE"},
    {"address zone typed",
     "FN:A\r\nADR:;;Old Road;Town;;;\r\n",
     Adr,
     0,
     "TimeZoneOffset",
     TAction::Type,
     "+05:30",
     {"ADR;VALUE=text;TZ=+0530:;;Old Road;Town;;;"},
     "ADR"},
    {"address zone west of UTC replaces the old one",
     "FN:A\r\nADR;TZ=\"+01:00\":;;Old Road;Town;;;\r\n",
     Adr,
     0,
     "TimeZoneOffset",
     TAction::Type,
     "-03:00",
     {"ADR;VALUE=text;TZ=-0300:;;Old Road;Town;;;"},
     "ADR"},
    {"address zone given by name kept when the street changes",
     "FN:A\r\nADR;TZ=Europe/London:;;Old Road;Town;;;\r\n",
     Adr,
     0,
     "Street address",
     TAction::Type,
     "New Road",
     {"ADR;TZ=Europe/London;VALUE=text:;;New Road;Town;;;"},
     "ADR"},
    {"no zone written for an address that had none",
     "FN:A\r\nADR:;;Old Road;Town;;;\r\n",
     Adr,
     0,
     "Street address",
     TAction::Type,
     "New Road",
     {"ADR;VALUE=text:;;New Road;Town;;;"},
     "ADR"},
    {"language chosen",
     "FN:Ann\r\n",
     FullName,
     0,
     "Language",
     TAction::Choose,
     "87",
     {"FN;LANGUAGE=de;VALUE=text:Ann"},
     "FN"},
    {"language replaced",
     "FN:Ann\r\nTITLE;LANGUAGE=de:Chef\r\n",
     Title,
     0,
     "Language",
     TAction::Choose,
     "56",
     {"TITLE;LANGUAGE=en;VALUE=text:Chef"},
     "TITLE"},
    {"language set to all removed",
     "FN:Ann\r\nN;LANGUAGE=en:Smith;Ann;;;\r\n",
     Name,
     0,
     "Language",
     TAction::Choose,
     "0",
     {"N;VALUE=text:Smith;Ann;;;"},
     "N"},
    {"language the table lacks kept when the text changes",
     "FN;LANGUAGE=x-klingon:Ann\r\n",
     FullName,
     0,
     "Full name",
     TAction::Type,
     "Ann B",
     {"FN;LANGUAGE=x-klingon;VALUE=text:Ann B"},
     "FN"},
    {"language of an address chosen",
     "FN:A\r\nADR:;;Old Road;Town;;;\r\n",
     Adr,
     0,
     "Language",
     TAction::Choose,
     "56",
     {"ADR;LANGUAGE=en;VALUE=text:;;Old Road;Town;;;"},
     "ADR"},
    {"web page comma left unescaped",
     "FN:A\r\nURL:http://old.example/\r\n",
     URL,
     0,
     "URI",
     TAction::Type,
     "http://a.example/x,y",
     {"URL;VALUE=uri:http://a.example/x,y"},
     "URL"},
    {"messaging account keeps its value type",
     "FN:A\r\nIMPP:xmpp:ann@old.example\r\n",
     IMPP,
     0,
     "URI",
     TAction::Type,
     "xmpp:ann@example.org",
     {"IMPP:xmpp:ann@example.org"},
     "IMPP"},
    {"member by address",
     "FN:A\r\nKIND:group\r\nMEMBER;PREF=2:urn:uuid:1\r\n",
     Member,
     0,
     "URI",
     TAction::Type,
     "mailto:bob@example.org",
     {"MEMBER;PREF=2;VALUE=uri:mailto:bob@example.org"},
     "MEMBER"},
    {"position typed",
     "FN:A\r\n",
     Geo,
     0,
     "Geographical position",
     TAction::Type,
     "geo:37.386013,-122.082932",
     {"GEO;VALUE=uri:geo:37.386013,-122.082932"},
     "GEO"},
    {"key by address",
     "FN:A\r\n",
     Key,
     0,
     "Key",
     TAction::Type,
     "https://keys.example/ann.asc",
     {"KEY;VALUE=uri:https://keys.example/ann.asc"},
     "KEY"},
    {"key as text escaped",
     "FN:A\r\nKEY;VALUE=uri:https://keys.example/ann.asc\r\n",
     Key,
     0,
     "Key",
     TAction::Type,
     "fingerprint; 12,34",
     {"KEY;VALUE=text:fingerprint\\; 12\\,34"},
     "KEY"},
    {"spoken language chosen",
     "FN:A\r\nLANG:fr\r\n",
     Lang,
     0,
     "Language",
     TAction::Choose,
     "56",
     {"LANG;VALUE=language-tag:en"},
     "LANG"},
    {"spoken language the table lacks kept when the preference changes",
     "FN:A\r\nLANG:x-klingon\r\n",
     Lang,
     0,
     "Preferred",
     TAction::Slide,
     "100",
     {"LANG;PREF=1:x-klingon"},
     "LANG"},
    {"a year-less birthday keeps no year when its day changes",
     "FN:A\r\nBDAY:--0412\r\n",
     BDay,
     0,
     "Date",
     TAction::Date,
     "2000-05-01",
     {"BDAY:--0501"},
     "BDAY"},
    {"a year-less birthday stays when the name changes",
     "FN:A\r\nBDAY:--0412\r\n",
     FullName,
     0,
     "Full name",
     TAction::Type,
     "B",
     {"BDAY:--0412"},
     "BDAY"},
    {"a zoned time keeps its zone when the time changes",
     "FN:A\r\nANNIVERSARY:20050630T143000+0200\r\n",
     Anniversary,
     0,
     "Time",
     TAction::Type,
     "16:00",
     {"ANNIVERSARY:20050630T160000+0200"},
     "ANNIVERSARY"},
    {"a zoned time keeps its time when the date changes",
     "FN:A\r\nBDAY:19750412T083000-0500\r\n",
     BDay,
     0,
     "Date",
     TAction::Date,
     "1975-04-13",
     {"BDAY:19750413T083000-0500"},
     "BDAY"},
    {"a UTC time keeps its Z",
     "FN:A\r\nANNIVERSARY:20050630T143000Z\r\n",
     Anniversary,
     0,
     "Date",
     TAction::Date,
     "2006-06-30",
     {"ANNIVERSARY:20060630T143000Z"},
     "ANNIVERSARY"},
    {"a floating time stays without a zone",
     "FN:A\r\nBDAY:19750412T0830\r\n",
     BDay,
     0,
     "Time",
     TAction::Type,
     "09:15:00",
     {"BDAY:19750412T091500"},
     "BDAY"},
    {"a zone typed for a time",
     "FN:A\r\nBDAY:19750412T083000\r\n",
     BDay,
     0,
     "TimeZoneOffset",
     TAction::Type,
     "+05:30",
     {"BDAY:19750412T083000+0530"},
     "BDAY"},
};

// Has no members of its own; it gives TEST_P the parameter type and the suite name that the
// instantiation below refers to.
class VCardEditorEditTest : public ::testing::TestWithParam<TEditCase> {};

// Runs one entry of EditCases from loading to the stored line: build the editor, change one
// control, then compare what the commit has put into FStored.
TEST_P(VCardEditorEditTest, TheEditIsWrittenAsTheLine) {
    const TEditCase& edit = GetParam();
    TEditorFixture fixture(Card(QString::fromUtf8(edit.Body)));
    TVCardChildPanel* row = fixture.Row(edit.Code, edit.Row);
    // Has to stop the test here, since Apply takes the row by reference.
    ASSERT_NE(row, nullptr);
    Apply(*row, edit);
    // Asks only that the edit was committed; the number of commits for a single change is pinned
    // down in other tests.
    EXPECT_GE(fixture.FCommits, 1);
    QStringList expected;
    for (const char* line : edit.Expected)
        expected.append(QString::fromUtf8(line));
    // Compares the whole list, so a duplicated or dropped line of the property fails as well as a
    // wrong one.
    EXPECT_EQ(fixture.StoredLines(QString::fromLatin1(edit.Property)), expected);
    // The saved card itself must carry the modified mark, apart from the mark in the editor that
    // the callback clears.
    EXPECT_TRUE(fixture.FStored.IsModified());
}

INSTANTIATE_TEST_SUITE_P(Rows, VCardEditorEditTest, ::testing::ValuesIn(EditCases),
                         [](const ::testing::TestParamInfo<TEditCase>& aInfo) {
                             // Test names may hold only ASCII letters, digits and underscores, so
                             // other characters become '_': "gender chosen" is run as
                             // Rows/VCardEditorEditTest.TheEditIsWrittenAsTheLine/gender_chosen.
                             // The results must be unique, so two case names must not differ in
                             // punctuation alone. The cast is needed because isalnum is undefined
                             // for negative char values.
                             std::string name;
                             for (const char* c = aInfo.param.Name; *c != '\0'; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// A vCard 2.1 card: its plain comma belongs to the name part, shown and written so.
TEST(VCardEditorTest, AVersion21NamePartKeepsItsComma) {
    // Spelled out in full because Card would put VERSION:4.0 at the top, and there the same comma
    // would separate two family names.
    TEditorFixture fixture(QStringLiteral("BEGIN:VCARD\r\nVERSION:2.1\r\nN:M\u00FCller, Jr.;J\u00FCrgen\r\n"
                                          "FN:J\u00FCrgen M\u00FCller\r\nEND:VCARD\r\n"));
    TVCardChildPanel* name = fixture.Row(Name, 0);
    ASSERT_NE(name, nullptr);
    auto* family = name->findChild<QPlainTextEdit*>(QStringLiteral("Family names"));
    ASSERT_NE(family, nullptr);
    // Two values would appear on two lines; a single line with the comma in it shows that the name
    // was read as one.
    EXPECT_EQ(family->toPlainText(), QStringLiteral("M\u00FCller, Jr."));
    name->findChild<QPlainTextEdit*>(QStringLiteral("Given names"))->setPlainText(QStringLiteral("Hans"));
    // Changing the given name rewrites the whole N line in the newer form: the comma is now
    // escaped, and the two parts that were read are filled up to five with empty ones.
    EXPECT_EQ(fixture.StoredLines(QStringLiteral("N")),
              QStringList {QStringLiteral("N;VALUE=text:M\u00FCller\\, Jr.;Hans;;;")});
}

// Two promises: filling the rows does not count as an edit, and a commit rewrites only the row
// that was touched.
TEST(VCardEditorTest, ALoadedContactIsNotCommittedAndUntouchedRowsAreNotRewritten) {
    TEditorFixture fixture(Card(QStringLiteral("FN:A\r\nTEL;X-FOO=1;TYPE=x-odd:1\r\nTEL:2\r\n")));
    EXPECT_EQ(fixture.FCommits, 0);
    TVCardChildPanel* second = fixture.Row(Tel, 1);
    ASSERT_NE(second, nullptr);
    second->findChild<QLineEdit*>(QStringLiteral("Telephone"))->setText(QStringLiteral("3"));
    // The first line keeps its parameters in the order read and gains no VALUE, which a rewritten
    // line would have; the second shows the rewritten form.
    EXPECT_EQ(fixture.StoredLines(QStringLiteral("TEL")),
              (QStringList {QStringLiteral("TEL;X-FOO=1;TYPE=x-odd:1"), QStringLiteral("TEL;VALUE=text:3")}));
}

// A control moved away and back to what was loaded: the line says what was loaded again, the
// parameter in the form it was read (a zone by name, an offset as quoted, or none).
TEST(VCardEditorTest, AZoneOrLanguageBackToTheLoadedOneWritesTheLoadedParameter) {
    // Away and Back are set one after the other on the same control, as list indexes for Language
    // and as offsets for the zone. Body needs its line end, as it is appended to the FN line.
    struct TBack {
        const char* Body;
        int32_t Code;
        const char* Control;
        const char* Away;
        const char* Back;
        const char* Property;
        const char* Expected;
    };
    // The control alone cannot tell these cases apart: it stands at "+00:00" both for a zone given
    // by name and for no zone, and at index 0 both for a language outside the table and for none.
    // So the row has to go back to the parameter it read. Note the places: a zone that was changed
    // and put back stands after VALUE, while in EditCases an untouched one stays before it.
    const TBack cases[] = {
        {"ADR;TZ=Europe/London:;;Road;;;;\r\n", Adr, "TimeZoneOffset", "+02:00", "+00:00", "ADR",
         "ADR;VALUE=text;TZ=Europe/London:;;Road;;;;"},
        {"ADR:;;Road;;;;\r\n", Adr, "TimeZoneOffset", "+02:00", "+00:00", "ADR", "ADR;VALUE=text:;;Road;;;;"},
        {"ADR;TZ=\"-05:00\":;;Road;;;;\r\n", Adr, "TimeZoneOffset", "+02:00", "-05:00", "ADR",
         "ADR;VALUE=text;TZ=\"-05:00\":;;Road;;;;"},
        {"TITLE;LANGUAGE=x-klingon:Chef\r\n", Title, "Language", "87", "0", "TITLE",
         "TITLE;LANGUAGE=x-klingon;VALUE=text:Chef"},
        {"TITLE:Chef\r\n", Title, "Language", "87", "0", "TITLE", "TITLE;VALUE=text:Chef"},
    };
    for (const TBack& back : cases) {
        // Adds the body of the current case to a failure message, as the loop runs them inside one
        // test.
        SCOPED_TRACE(back.Body);
        TEditorFixture fixture(Card(QStringLiteral("FN:A\r\n") + QString::fromUtf8(back.Body)));
        TVCardChildPanel* row = fixture.Row(back.Code, 0);
        ASSERT_NE(row, nullptr);
        // Language is a list and the other control used here a line edit. The finds below are not
        // checked for null, so a new kind of control needs a branch of its own.
        const bool list = QLatin1String(back.Control) == QLatin1String("Language");
        for (const char* value : {back.Away, back.Back}) {
            if (list)
                row->findChild<QComboBox*>(QString::fromLatin1(back.Control))
                    ->setCurrentIndex(QString::fromLatin1(value).toInt());
            else
                row->findChild<QLineEdit*>(QString::fromLatin1(back.Control))
                    ->setText(QString::fromLatin1(value));
        }
        // Exactly one commit for each change; going back to the loaded value is a change like any
        // other and must also reach the owner, or the stored card would keep the Away value.
        EXPECT_EQ(fixture.FCommits, 2);
        EXPECT_EQ(fixture.StoredLines(QString::fromLatin1(back.Property)),
                  QStringList {QString::fromUtf8(back.Expected)});
    }
}

// Once edited, a row is written even if its text equals the loaded one again. The line is
// therefore "FN;VALUE=text:Ann" and not the "FN:Ann" that was read. Without the second commit the
// stored card would still say "Ann B".
TEST(VCardEditorTest, AnEditBackToTheLoadedValueIsWrittenToo) {
    TEditorFixture fixture(Card(QStringLiteral("FN:Ann\r\n")));
    auto* edit = fixture.Row(FullName, 0)->findChild<QLineEdit*>(QStringLiteral("Full name"));
    edit->setText(QStringLiteral("Ann B"));
    edit->setText(QStringLiteral("Ann"));
    EXPECT_EQ(fixture.FCommits, 2);
    EXPECT_EQ(fixture.StoredLines(QStringLiteral("FN")), QStringList {QStringLiteral("FN;VALUE=text:Ann")});
}

TEST(VCardEditorTest, RemovingARowMarksTheContactModified) {
    TEditorFixture fixture(Card(QStringLiteral("FN:A\r\nEMAIL:a@example.org\r\nEMAIL:b@example.org\r\n")));
    TVCardPanelManager* emails = fixture.Manager(Email);
    ASSERT_EQ(emails->ChildPanelCount(), 2);
    // Rows are removed by ID, not by position, so the ID is taken from the row at index 1 first.
    emails->RemoveChildPanelByID(emails->Row(1)->ID());
    // Removal alone raises the commit; no control is touched.
    EXPECT_EQ(fixture.FCommits, 1);
    EXPECT_TRUE(fixture.FStored.IsModified());
    // The remaining address has no VALUE added: removing a neighbour does not rewrite it.
    EXPECT_EQ(fixture.StoredLines(QStringLiteral("EMAIL")),
              QStringList {QStringLiteral("EMAIL:a@example.org")});
}

// ALTID ties several N lines together as versions of one name, so it depends on how many rows
// there are and not on the edited row alone.
TEST(VCardEditorTest, SeveralNamesAreWrittenAsAlternativesAndALoneOneWithout) {
    TEditorFixture fixture(Card(QStringLiteral("FN:A\r\nN;ALTID=1;LANGUAGE=en:Smith;Ann;;;\r\n"
                                               "N;ALTID=1;LANGUAGE=fr:Smythe;Anne;;;\r\n")));
    TVCardPanelManager* names = fixture.Manager(Name);
    ASSERT_EQ(names->ChildPanelCount(), 2);
    names->Row(0)
        ->findChild<QPlainTextEdit*>(QStringLiteral("Given names"))
        ->setPlainText(QStringLiteral("Anna"));
    // Only the first name was edited, yet the second line is written anew too: its ALTID now
    // follows LANGUAGE and VALUE=text has been added.
    EXPECT_EQ(fixture.StoredLines(QStringLiteral("N")),
              (QStringList {QStringLiteral("N;LANGUAGE=en;ALTID=1;VALUE=text:Smith;Anna;;;"),
                            QStringLiteral("N;LANGUAGE=fr;ALTID=1;VALUE=text:Smythe;Anne;;;")}));
    // With one name left, the next write drops ALTID but keeps LANGUAGE, which belongs to the name
    // itself.
    names->RemoveChildPanelByID(names->Row(1)->ID());
    names->Row(0)
        ->findChild<QPlainTextEdit*>(QStringLiteral("Given names"))
        ->setPlainText(QStringLiteral("Ann"));
    EXPECT_EQ(fixture.StoredLines(QStringLiteral("N")),
              QStringList {QStringLiteral("N;LANGUAGE=en;VALUE=text:Smith;Ann;;;")});
}

TEST(VCardEditorTest, AnAddedRowBindsANewPropertyThatIsWrittenOnceTyped) {
    TEditorFixture fixture(Card(QStringLiteral("FN:A\r\nTEL:1\r\n")));
    TVCardPanelManager* phones = fixture.Manager(Tel);
    // Adds the row directly through the manager, without the button, so that only the binding of
    // the new property is tested.
    TChildPanel* added = phones->AddChildPanel();
    ASSERT_NE(added, nullptr);
    EXPECT_GE(added->ID(), 0);
    // An empty added row is no change of the contact yet; the commit comes with the first text
    // typed into it.
    EXPECT_EQ(fixture.FCommits, 0);
    added->findChild<QLineEdit*>(QStringLiteral("Telephone"))->setText(QStringLiteral("22"));
    // The new line goes after the existing one, which stays as it was read.
    EXPECT_EQ(fixture.StoredLines(QStringLiteral("TEL")),
              (QStringList {QStringLiteral("TEL:1"), QStringLiteral("TEL;VALUE=text:22")}));
}

} // namespace

namespace {

TEST(VCardEditorTest, TheKeyboardFollowsTheGroupAndAnAddedRowTakesIt) {
    TEditorFixture fixture(Card(QStringLiteral("FN:A\r\nTEL:1\r\n")));
    TVCardPanelManager* phones = fixture.Manager(Tel);
    ASSERT_NE(phones->AddButton(), nullptr);
    // Goes through the button because a click also has to move the keyboard focus into the new
    // row.
    phones->AddButton()->click();
    ASSERT_EQ(phones->ChildPanelCount(), 2);
    TVCardChildPanel* added = phones->Row(1);
    auto* number = added->findChild<QLineEdit*>(QStringLiteral("Telephone"));
    // The editor is never shown in this test, so no widget has the real keyboard focus. The
    // focusWidget of the window still names the child that would get it once the window is active.
    EXPECT_EQ(fixture.FEditor.window()->focusWidget(), number);
    // Backwards from a number: the preference slider, the remove button, then the add button of
    // the group for the first row; the rows follow one another.
    QWidget* first = phones->Row(0)->findChild<QLineEdit*>(QStringLiteral("Telephone"));
    EXPECT_EQ(first->previousInFocusChain()->previousInFocusChain()->previousInFocusChain(),
              phones->AddButton());
    // The last tick box is the end of the first row in the chain. The added row must follow
    // directly, and it starts with its remove button, just as the first row does after the add
    // button.
    QWidget* last = phones->Row(0)->findChildren<QCheckBox*>().constLast();
    EXPECT_EQ(last->nextInFocusChain(), added->RemoveButton());
}

} // namespace

namespace {

// Loops over two groups and brings the page of each to the front itself, so it holds wherever the
// groups are placed.
TEST(VCardEditorTest, EveryPageShowsItsRowsWholeWhenItComesToTheFront) {
    TEditorFixture fixture(Card(QStringLiteral("FN:A\r\nEMAIL:a@example.org\r\nTEL:1\r\n")));
    // Must be shown, as the visible region of a hidden widget is empty and the check below would
    // fail for that reason alone.
    fixture.FEditor.show();
    for (const int32_t code : {Email, Tel}) {
        SCOPED_TRACE(code);
        TVCardChildPanel* row = fixture.Row(code, 0);
        ASSERT_NE(row, nullptr);
        // Finds the page by asking which one contains the row, then makes it current. No events
        // are processed before the check, so the layout has to be right as soon as the page is
        // switched.
        for (int page = 0; page < TVCardEditor::TabCount; ++page)
            if (fixture.FEditor.Page(page)->isAncestorOf(row))
                fixture.FEditor.Pages()->setCurrentIndex(page);
        // The visible region is cut down by the parents of a widget. A field reaching past the
        // edge of its scroll area therefore gives a smaller rectangle than rect().
        const QLineEdit* field = row->findChildren<QLineEdit*>().constFirst();
        // The whole field can be seen, not only the caption beside it.
        EXPECT_EQ(field->visibleRegion().boundingRect(), field->rect());
    }
}

} // namespace

namespace {

// The PID map has a group of its own though the editor shows none: a card from another client
// keeps its map, and the group writes it back as any other.
struct TPIDMapCase {
    // Line is given without a line end, unlike Body in TEditCase; the test adds it. Expected is
    // the full content line.
    const char* Name;
    const char* Line;
    const char* Control;
    const char* Value;
    const char* Expected;
};

// An entry is a number and an address, and each control changes one of them and leaves the other.
// Input that is not a number above zero ("two", empty, "0") does not reach the card: the old entry
// stays whole, number included.
const TPIDMapCase PIDMapCases[] = {
    {"a new number", "CLIENTPIDMAP:1;urn:uuid:a", "PID source identifier", "3", "CLIENTPIDMAP:3;urn:uuid:a"},
    {"a new address keeps the parameters", "CLIENTPIDMAP;X-ORIGIN=phone:1;urn:uuid:a", "URI",
     "http://example.org/sync", "CLIENTPIDMAP;X-ORIGIN=phone:1;http://example.org/sync"},
    {"no number keeps the entry", "CLIENTPIDMAP:1;urn:uuid:a", "PID source identifier", "two",
     "CLIENTPIDMAP:1;urn:uuid:a"},
    {"an empty number keeps the entry", "CLIENTPIDMAP:1;urn:uuid:a", "PID source identifier", "",
     "CLIENTPIDMAP:1;urn:uuid:a"},
    {"number zero keeps the entry", "CLIENTPIDMAP:2;urn:uuid:a", "PID source identifier", "0",
     "CLIENTPIDMAP:2;urn:uuid:a"},
};

// Drives a panel manager without the editor: load the properties of one code, edit a row, write
// back into the same card.
TEST(VCardPIDMapRowTest, AnEditedEntryIsWrittenAsTheLine) {
    for (const TPIDMapCase& edit : PIDMapCases) {
        SCOPED_TRACE(edit.Name);
        // The manager is built on host and filled from card, so both are declared before it and
        // outlive it.
        TVCard card;
        ASSERT_TRUE(card.LoadFromString(
            Card(QStringLiteral("FN:A\r\n") + QString::fromLatin1(edit.Line) + QStringLiteral("\r\n"))));
        const TVCardKind* kind = FindVCardKind(ClientPIDMap);
        ASSERT_NE(kind, nullptr);
        QWidget host;
        TVCardPanelManager manager(&host, *kind);
        manager.AfterCreation();
        // The manager gets only the properties of its own code, a filter the caller has to apply;
        // the FN line of the card is passed over.
        for (int32_t i = 0; i < card.PropertyCount(); ++i)
            if (card.GetPropertyItem(i).Code == ClientPIDMap)
                manager.AddProperty(card.GetPropertyItem(i));
        TVCardChildPanel* row = manager.Row(0);
        ASSERT_NE(row, nullptr);
        // Filling the row must not mark it as changed, or untouched entries would count as edits.
        EXPECT_FALSE(row->HasChanged());
        auto* field = row->findChild<QLineEdit*>(QString::fromLatin1(edit.Control));
        ASSERT_NE(field, nullptr);
        field->setText(QString::fromLatin1(edit.Value));
        // Holds for the refused values too: typing "two" marks the row as changed, and it is the
        // write below that keeps the old entry.
        EXPECT_TRUE(row->HasChanged());
        // The result goes into the card the properties came from, so the lines can be compared at
        // once without a commit.
        manager.UpdateVCard(card);
        QStringList lines;
        card.ContentLines(lines);
        EXPECT_EQ(lines.filter(QStringLiteral("CLIENTPIDMAP")),
                  QStringList {QString::fromLatin1(edit.Expected)});
    }
}

TEST(VCardEditorTest, ARelatedPersonSurvivesARoundTripWithItsParameters) {
    // Mixes what the row shows (friend, the preference, the address) with what it has no control
    // for (X-SRC, x-old), and has no VALUE, so that a rewrite can be told from a line left alone.
    const QString kept = QStringLiteral("RELATED;X-SRC=book;TYPE=friend,x-old;PREF=1:urn:uuid:abc");
    TEditorFixture first(Card(kept + QStringLiteral("\r\nRELATED:Carol\r\n")));
    first.Row(Related, 1)
        ->findChild<QLineEdit*>(QStringLiteral("Relationship"))
        ->setText(QStringLiteral("Carol B"));
    // Stops the test on a mismatch, since the second editor is built from this result.
    ASSERT_EQ(first.StoredLines(QStringLiteral("RELATED")),
              (QStringList {kept, QStringLiteral("RELATED;VALUE=text:Carol B")}));

    // The second editor reads the text form of the stored card, so writing and reading are both
    // tested, not just the objects in memory.
    TEditorFixture second(first.FStored.AsString());
    TVCardChildPanel* person = second.Row(Related, 0);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->findChild<QLineEdit*>(QStringLiteral("Relationship"))->text(),
              QStringLiteral("urn:uuid:abc"));
    // Friend is ticked from TYPE; x-old has no box and must survive without one.
    EXPECT_TRUE(person->findChild<QCheckBox*>(QStringLiteral("Friend"))->isChecked());
    EXPECT_FALSE(person->findChild<QCheckBox*>(QStringLiteral("Me"))->isChecked());
    // Pref uses the scale of the slider, where PREF=1 is 100.
    EXPECT_EQ(person->Pref(), 100);
    EXPECT_EQ(second.Row(Related, 1)->findChild<QLineEdit*>(QStringLiteral("Relationship"))->text(),
              QStringLiteral("Carol B"));
    person->findChild<QCheckBox*>(QStringLiteral("Me"))->setChecked(true);
    // Now the row is edited, so its line is rebuilt: "me" goes in among the known types ahead of
    // x-old, TYPE moves behind PREF, and the address gets VALUE=uri. X-SRC stays in front, and
    // Carol's line is unchanged.
    EXPECT_EQ(
        second.StoredLines(QStringLiteral("RELATED")),
        (QStringList {QStringLiteral("RELATED;X-SRC=book;PREF=1;TYPE=friend,me,x-old;VALUE=uri:urn:uuid:abc"),
                      QStringLiteral("RELATED;VALUE=text:Carol B")}));
}

} // namespace
// Tab walks an address row in screen order: the label, the zone picker's edit and button, then
// the position.
TEST(VCardEditorTest, TabWalksAnAddressThroughItsTimeZoneBeforeItsPosition) {
    TEditorFixture fixture(Card(QStringLiteral("FN:A\r\nADR:;;Road;;;;\r\n")));
    fixture.FEditor.show();
    // The address group is on the page with index 1. It has to be in front, because controls of a
    // page behind it count as hidden and the walk below would skip them.
    fixture.FEditor.Pages()->setCurrentIndex(1);
    TVCardChildPanel* row = fixture.Row(Adr, 0);
    ASSERT_NE(row, nullptr);
    // The walk starts at the label, which is not itself recorded.
    QWidget* control = row->findChild<QPlainTextEdit*>(QStringLiteral("Address label"));
    ASSERT_NE(control, nullptr);
    QStringList walked;
    for (int i = 0; i < 3; ++i) {
        // The focus chain also links widgets that Tab never stops at, such as captions and
        // containers, and hidden ones. They are stepped over to get the stops a user would see.
        // The chain is a ring, so the loop ends at the latest when it returns to the control it
        // started from.
        do
            control = control->nextInFocusChain();
        while ((control->focusPolicy() & Qt::TabFocus) == 0 || !control->isVisibleTo(&fixture.FEditor));
        walked.append(control->objectName());
    }
    // The comparison is by object name, so a stop without a name would show up as an empty string
    // in the failure.
    EXPECT_EQ(walked, (QStringList {QStringLiteral("TimeZoneOffset"), QStringLiteral("ChooseTimeZone"),
                                    QStringLiteral("Geographical position")}));
}
