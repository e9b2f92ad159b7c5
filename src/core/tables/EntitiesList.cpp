/*
 * Turns HTML 4 entity names into characters, characters back into names, and plain text into HTML
 * with references. One constant table sorted by name serves the look-up by name, and an index
 * computed from it at compile time serves the look-up by character, so the two cannot drift apart.
 * Both escaping methods feed AppendEscaped, which asks GetNameByTag for a name and falls back on a
 * hexadecimal reference where there is none.
 */
#include "core/tables/EntitiesList.h"

#include <algorithm>
#include <array>

#include <QChar>

#include "core/text/TextHelpers.h"

namespace {

// The 252 character entities of HTML 4, in ordinal order of their names.
constexpr std::array<TEntitiesSearchItem, 252> kEntities = {{
    {198, u"AElig"},   {193, u"Aacute"},  {194, u"Acirc"},   {192, u"Agrave"},  {913, u"Alpha"},
    {197, u"Aring"},   {195, u"Atilde"},  {196, u"Auml"},    {914, u"Beta"},    {199, u"Ccedil"},
    {935, u"Chi"},     {8225, u"Dagger"}, {916, u"Delta"},   {208, u"ETH"},     {201, u"Eacute"},
    {202, u"Ecirc"},   {200, u"Egrave"},  {917, u"Epsilon"}, {919, u"Eta"},     {203, u"Euml"},
    {915, u"Gamma"},   {205, u"Iacute"},  {206, u"Icirc"},   {204, u"Igrave"},  {921, u"Iota"},
    {207, u"Iuml"},    {922, u"Kappa"},   {923, u"Lambda"},  {924, u"Mu"},      {209, u"Ntilde"},
    {925, u"Nu"},      {338, u"OElig"},   {211, u"Oacute"},  {212, u"Ocirc"},   {210, u"Ograve"},
    {937, u"Omega"},   {927, u"Omicron"}, {216, u"Oslash"},  {213, u"Otilde"},  {214, u"Ouml"},
    {934, u"Phi"},     {928, u"Pi"},      {8243, u"Prime"},  {936, u"Psi"},     {929, u"Rho"},
    {352, u"Scaron"},  {931, u"Sigma"},   {222, u"THORN"},   {932, u"Tau"},     {920, u"Theta"},
    {218, u"Uacute"},  {219, u"Ucirc"},   {217, u"Ugrave"},  {933, u"Upsilon"}, {220, u"Uuml"},
    {926, u"Xi"},      {221, u"Yacute"},  {376, u"Yuml"},    {918, u"Zeta"},    {225, u"aacute"},
    {226, u"acirc"},   {180, u"acute"},   {230, u"aelig"},   {224, u"agrave"},  {8501, u"alefsym"},
    {945, u"alpha"},   {38, u"amp"},      {8743, u"and"},    {8736, u"ang"},    {229, u"aring"},
    {8776, u"asymp"},  {227, u"atilde"},  {228, u"auml"},    {8222, u"bdquo"},  {946, u"beta"},
    {166, u"brvbar"},  {8226, u"bull"},   {8745, u"cap"},    {231, u"ccedil"},  {184, u"cedil"},
    {162, u"cent"},    {967, u"chi"},     {710, u"circ"},    {9827, u"clubs"},  {8773, u"cong"},
    {169, u"copy"},    {8629, u"crarr"},  {8746, u"cup"},    {164, u"curren"},  {8659, u"dArr"},
    {8224, u"dagger"}, {8595, u"darr"},   {176, u"deg"},     {948, u"delta"},   {9830, u"diams"},
    {247, u"divide"},  {233, u"eacute"},  {234, u"ecirc"},   {232, u"egrave"},  {8709, u"empty"},
    {8195, u"emsp"},   {8194, u"ensp"},   {949, u"epsilon"}, {8801, u"equiv"},  {951, u"eta"},
    {240, u"eth"},     {235, u"euml"},    {8364, u"euro"},   {8707, u"exist"},  {402, u"fnof"},
    {8704, u"forall"}, {189, u"frac12"},  {188, u"frac14"},  {190, u"frac34"},  {8260, u"frasl"},
    {947, u"gamma"},   {8805, u"ge"},     {62, u"gt"},       {8660, u"hArr"},   {8596, u"harr"},
    {9829, u"hearts"}, {8230, u"hellip"}, {237, u"iacute"},  {238, u"icirc"},   {161, u"iexcl"},
    {236, u"igrave"},  {8465, u"image"},  {8734, u"infin"},  {8747, u"int"},    {953, u"iota"},
    {191, u"iquest"},  {8712, u"isin"},   {239, u"iuml"},    {954, u"kappa"},   {8656, u"lArr"},
    {955, u"lambda"},  {9001, u"lang"},   {171, u"laquo"},   {8592, u"larr"},   {8968, u"lceil"},
    {8220, u"ldquo"},  {8804, u"le"},     {8970, u"lfloor"}, {8727, u"lowast"}, {9674, u"loz"},
    {8206, u"lrm"},    {8249, u"lsaquo"}, {8216, u"lsquo"},  {60, u"lt"},       {175, u"macr"},
    {8212, u"mdash"},  {181, u"micro"},   {183, u"middot"},  {8722, u"minus"},  {956, u"mu"},
    {8711, u"nabla"},  {160, u"nbsp"},    {8211, u"ndash"},  {8800, u"ne"},     {8715, u"ni"},
    {172, u"not"},     {8713, u"notin"},  {8836, u"nsub"},   {241, u"ntilde"},  {957, u"nu"},
    {243, u"oacute"},  {244, u"ocirc"},   {339, u"oelig"},   {242, u"ograve"},  {8254, u"oline"},
    {969, u"omega"},   {959, u"omicron"}, {8853, u"oplus"},  {8744, u"or"},     {170, u"ordf"},
    {186, u"ordm"},    {248, u"oslash"},  {245, u"otilde"},  {8855, u"otimes"}, {246, u"ouml"},
    {182, u"para"},    {8706, u"part"},   {8240, u"permil"}, {8869, u"perp"},   {966, u"phi"},
    {960, u"pi"},      {982, u"piv"},     {177, u"plusmn"},  {163, u"pound"},   {8242, u"prime"},
    {8719, u"prod"},   {8733, u"prop"},   {968, u"psi"},     {34, u"quot"},     {8658, u"rArr"},
    {8730, u"radic"},  {9002, u"rang"},   {187, u"raquo"},   {8594, u"rarr"},   {8969, u"rceil"},
    {8221, u"rdquo"},  {8476, u"real"},   {174, u"reg"},     {8971, u"rfloor"}, {961, u"rho"},
    {8207, u"rlm"},    {8250, u"rsaquo"}, {8217, u"rsquo"},  {8218, u"sbquo"},  {353, u"scaron"},
    {8901, u"sdot"},   {167, u"sect"},    {173, u"shy"},     {963, u"sigma"},   {962, u"sigmaf"},
    {8764, u"sim"},    {9824, u"spades"}, {8834, u"sub"},    {8838, u"sube"},   {8721, u"sum"},
    {8835, u"sup"},    {185, u"sup1"},    {178, u"sup2"},    {179, u"sup3"},    {8839, u"supe"},
    {223, u"szlig"},   {964, u"tau"},     {8756, u"there4"}, {952, u"theta"},   {977, u"thetasym"},
    {8201, u"thinsp"}, {254, u"thorn"},   {732, u"tilde"},   {215, u"times"},   {8482, u"trade"},
    {8657, u"uArr"},   {250, u"uacute"},  {8593, u"uarr"},   {251, u"ucirc"},   {249, u"ugrave"},
    {168, u"uml"},     {978, u"upsih"},   {965, u"upsilon"}, {252, u"uuml"},    {8472, u"weierp"},
    {958, u"xi"},      {253, u"yacute"},  {165, u"yen"},     {255, u"yuml"},    {950, u"zeta"},
    {8205, u"zwj"},    {8204, u"zwnj"},
}};

// Compares by UTF-16 code unit, without locale or case folding: "Zeta" comes before "aacute"
// because capitals have the lower codes. When one name is the start of the other, the shorter
// comes first, as "sup" before "sup1". It is constexpr so that the check below can run during
// compilation.
constexpr bool NameLess(QStringView aLeft, QStringView aRight) {
    for (qsizetype i = 0; i < aLeft.size() && i < aRight.size(); ++i) {
        if (aLeft[i].unicode() != aRight[i].unicode()) {
            return aLeft[i].unicode() < aRight[i].unicode();
        }
    }
    return aLeft.size() < aRight.size();
}

// A row added in the wrong place stops the build here instead of making some names impossible to
// find. Equal neighbours pass the check, so it does not detect a name entered twice.
static_assert(std::is_sorted(kEntities.begin(), kEntities.end(),
                             [](const auto& a, const auto& b) { return NameLess(a.name, b.name); }),
              "entity names must stay in ordinal order for the name search");

// Row positions in ascending order of the characters, for the look-up by character.
constexpr std::array<uint8_t, kEntities.size()> kByCharacter = [] {
    // A row position fits in uint8_t only while the table has at most 256 rows; it has 252. A
    // larger table needs a wider type here and in the comparisons that take a row.
    std::array<uint8_t, kEntities.size()> order {};
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = uint8_t(i);
    }
    // The index starts as 0, 1, 2 and so on, and only these positions are sorted; the table keeps
    // its order by name. The first entries then lead to quot (34), amp (38), lt (60) and gt (62).
    // GetNameByTag must compare the numbers in the same unsigned way, or its binary search would
    // miss rows.
    std::sort(order.begin(), order.end(), [](uint8_t a, uint8_t b) {
        return uint16_t(kEntities[a].number) < uint16_t(kEntities[b].number);
    });
    return order;
}();

// The highest character in the table, 9830 ("diams"). AppendEscaped asks for no name above it, so
// an entity with a higher number would be written in hexadecimal until this value is raised.
constexpr uint16_t kLastEntityCharacter = 0x2666;

// Pads to at least four digits and lets longer values grow: the apostrophe gives "&#x0027;" and
// U+1F600 gives "&#x1F600;". Upper case is applied to the digits alone, so the "x" stays small.
void AppendHexReference(QString& aResult, char32_t aCodePoint) {
    aResult += QStringLiteral("&#x");
    aResult += QStringLiteral("%1").arg(uint(aCodePoint), 4, 16, QLatin1Char('0')).toUpper();
    aResult += QLatin1Char(';');
}

} // namespace

TEntitiesList::TEntitiesList() : FItemList(kEntities) {}

int16_t TEntitiesList::GetTagByName(QStringView aName) const {
    const qsizetype row = SortedNameTable::FindRow(FItemList, aName);
    // The numbers in the table end at 9830, so they fit the signed result and none can be mistaken
    // for Unknown (-1).
    return row < 0 ? Unknown : FItemList[row].number;
}

QString TEntitiesList::GetNameByTag(uint16_t aTag) const {
    const auto found =
        std::lower_bound(kByCharacter.begin(), kByCharacter.end(), aTag,
                         [](uint8_t row, uint16_t tag) { return uint16_t(kEntities[row].number) < tag; });
    // The search stops at the first row whose character is not below aTag, which need not be a
    // match: 39 stops at "lt" (60) and gives an empty name. The test for the end has to come
    // first, since past the last character there is no row to read.
    if (found == kByCharacter.end() || uint16_t(kEntities[*found].number) != aTag) {
        return {};
    }
    return SortedNameTable::NameOf(kEntities[*found].name);
}

bool TEntitiesList::GetEntity(QStringView aEntityName, QChar& aRsltChar) const {
    const int16_t character = GetTagByName(aEntityName);
    if (character == Unknown) {
        // The output is written on failure too, so a caller does not go on with the character of
        // an earlier call.
        aRsltChar = QChar(0);
        return false;
    }
    aRsltChar = QChar(uint16_t(character));
    return true;
}

QString TEntitiesList::EscapeString(const QString& aSrcString, bool aCleanWhiteSpace, bool aAllowCRLF) const {
    QString result;
    if (aCleanWhiteSpace) {
        // The cleaning works on a copy, as the caller's string is const. Control characters have
        // to become spaces before the collapse, so that the spaces they leave are merged with
        // their neighbours.
        QString source = aSrcString;
        ControlCharsToSpaces(source);
        AppendEscaped(result, CollapseSpaces(source), TPlainSet::NoMarkup, aAllowCRLF);
    } else {
        AppendEscaped(result, aSrcString, TPlainSet::NoMarkup, aAllowCRLF);
    }
    return result;
}

QString TEntitiesList::EscapeText(QStringView aSrcString) const {
    QString result;
    // The final argument has no effect with Markup, which keeps line breaks whatever it says.
    AppendEscaped(result, aSrcString, TPlainSet::Markup, true);
    return result;
}

// Adds to aResult without clearing it. Each character is copied, or written as one reference for a
// surrogate pair, as a named entity, or as a hexadecimal reference, tried in that order. With
// NoMarkup, a less-than sign, U+00E9 and an apostrophe become "&lt;", "&eacute;" and "&#x0027;".
void TEntitiesList::AppendEscaped(QString& aResult, QStringView aSource, TPlainSet aPlain,
                                  bool aAllowCRLF) const {
    // Room for the text if nothing needs escaping; references make the string grow further.
    aResult.reserve(aResult.size() + aSource.size());
    for (qsizetype i = 0; i < aSource.size(); ++i) {
        const char16_t c = aSource[i].unicode();
        // The range ends at 0x7E, so the control character 0x7F is not plain and comes out as
        // "&#x007F;".
        const bool printable = c >= 0x20 && c <= 0x7E;
        const bool markup = c == u'&' || c == u'<' || c == u'>' || c == u'"' || c == u'\'';
        const bool lineBreak = c == u'\r' || c == u'\n';
        bool plain = false;
        if (aPlain == TPlainSet::Markup) {
            // The ampersand is copied as well, so references already in the text are not escaped a
            // second time.
            plain = printable || lineBreak || c == u'\t';
        } else {
            // Tab is not plain here, even when line breaks are allowed, and becomes "&#x0009;".
            plain = (printable && !markup) || (lineBreak && aAllowCRLF);
        }
        if (plain) {
            aResult += QChar(c);
            continue;
        }
        // A character beyond the Basic Multilingual Plane is one reference, not one per surrogate.
        if (QChar::isHighSurrogate(c) && i + 1 < aSource.size() && aSource[i + 1].isLowSurrogate()) {
            AppendHexReference(aResult, QChar::surrogateToUcs4(c, aSource[i + 1].unicode()));
            // The low half has been used up in the reference; without this step the loop would
            // write it again by itself.
            ++i;
            continue;
        }
        // Saves the search for characters that cannot have a name: U+4E2D goes straight to
        // "&#x4E2D;".
        if (c <= kLastEntityCharacter) {
            const QString name = GetNameByTag(c);
            if (!name.isEmpty()) {
                aResult += QLatin1Char('&');
                aResult += name;
                aResult += QLatin1Char(';');
                continue;
            }
        }
        AppendHexReference(aResult, c);
    }
}
