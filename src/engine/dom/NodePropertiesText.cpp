/*
 * Turns a node's layout state into parallel lists of names and texts for the inspector.
 * GetAllPropertiesAsText lets the base class add its pairs first, then appends the box values, the
 * font metrics if there are any, the line box values, the status flags and the enclosure. The rows
 * go through TPairs, which adds a name and its value together, so that an index means the same
 * property in both lists. The code only reads the node; the order of the calls is the order of the
 * rows.
 */
#include "engine/dom/NodeExt.h"

#include <charconv>

#include "core/FastStringList.h"
#include "core/LocaleFormat.h"
#include "engine/dom/TextInfo.h"

// Without a format argument, to_chars writes the shortest text that reads back as the same float,
// in fixed or exponent form, whichever is shorter, and ignores the locale. toUpper only affects
// letters: 1e10f gives "1e+10", shown as "1E+10", while 0.5f stays "0.5".
QString PlainFloatText(float aValue) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, aValue);
    // to_chars writes no terminating zero, so the length has to come from result.ptr. The shortest
    // form of a float takes about 15 characters at most, well within the 32 bytes.
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer)).toUpper();
}

namespace {

QString BoolText(bool aValue) {
    return aValue ? QStringLiteral("True") : QStringLiteral("False");
}

// The 32 layout flags in the inspector's order.
struct TFlagName {
    const char* Name;
    // The mask handed to HasStatus when the rows are written.
    uint32_t Flag;
};

// The table's order is the row order, and each name is spelled out beside its constant, so
// renaming a flag does not change the text shown.
constexpr TFlagName StatusFlags[] = {
    {"INTERNAL_ANYLINK", NodeStatus::INTERNAL_ANYLINK},
    {"RECALCULATE", NodeStatus::RECALCULATE},
    {"RECALCULATEFINALCOORDS", NodeStatus::RECALCULATEFINALCOORDS},
    {"REPROCESSCHILDREN", NodeStatus::REPROCESSCHILDREN},
    {"HASFLOATINGCHILDREN", NodeStatus::HASFLOATINGCHILDREN},
    {"HASCOLLAPSEDCHILDREN", NodeStatus::HASCOLLAPSEDCHILDREN},
    {"HASABSOLUTECHILDREN", NodeStatus::HASABSOLUTECHILDREN},
    {"HASABSOLUTEDESCENDANTS", NodeStatus::HASABSOLUTEDESCENDANTS},
    {"HASRELATIVEDESCENDANTS", NodeStatus::HASRELATIVEDESCENDANTS},
    {"HASFLOATINGDESCENDANTS", NodeStatus::HASFLOATINGDESCENDANTS},
    {"HASFIXEDDESCENDANTS", NodeStatus::HASFIXEDDESCENDANTS},
    {"CALCULATEDSIZE", NodeStatus::CALCULATEDSIZE},
    {"PROCESSED", NodeStatus::PROCESSED},
    {"DOUBLEPASS", NodeStatus::DOUBLEPASS},
    {"HASCLEAREDCHILDREN", NodeStatus::HASCLEAREDCHILDREN},
    {"SINGLE_PASS", NodeStatus::SINGLE_PASS},
    {"FIRST_PASS", NodeStatus::FIRST_PASS},
    {"SECOND_PASS", NodeStatus::SECOND_PASS},
    {"CLEARED", NodeStatus::CLEARED},
    {"CLEAREDOFFSET", NodeStatus::CLEAREDOFFSET},
    {"ADDNEWLINE", NodeStatus::ADDNEWLINE},
    {"ANCHOREDTOP", NodeStatus::ANCHOREDTOP},
    {"ISCLIPPED", NodeStatus::ISCLIPPED},
    {"ADDINDENT", NodeStatus::ADDINDENT},
    {"HASLISTITEMPARENT", NodeStatus::HASLISTITEMPARENT},
    {"HASDOUBLEPASSPARENT", NodeStatus::HASDOUBLEPASSPARENT},
    {"HASSUBSUPPARENT", NodeStatus::HASSUBSUPPARENT},
    {"FIRSTNODEFOUND", NodeStatus::FIRSTNODEFOUND},
    {"ISFIRSTBLOCKNODE", NodeStatus::ISFIRSTBLOCKNODE},
    {"CLEAREDCOLLAPSEDTHROUGH", NodeStatus::CLEAREDCOLLAPSEDTHROUGH},
    {"HASFIXEDWIDTHPARENT", NodeStatus::HASFIXEDWIDTHPARENT},
    {"HASCHILDREN", NodeStatus::HASCHILDREN},
};

// Holds references to the caller's lists and owns neither, so it must not outlive them. Rows
// already in the lists stay in front of the new ones.
class TPairs {
public:
    TPairs(TFastStringList& aNames, TFastStringList& aValues) : FNames(aNames), FValues(aValues) {}
    void Add(const char* aName, const QString& aValue) {
        FNames.Add(QString::fromLatin1(aName));
        FValues.Add(aValue);
    }
    // Not interchangeable with Plain: the text comes from FloatToLocaleCurrStr instead of the
    // shortest exact form.
    void Four(const char* aName, float aValue) { Add(aName, FloatToLocaleCurrStr(aValue)); }
    void Plain(const char* aName, float aValue) { Add(aName, PlainFloatText(aValue)); }
    void Integer(const char* aName, int32_t aValue) { Add(aName, QString::number(aValue)); }
    // The parameter is a bool, so a number passed here would show only whether it is nonzero.
    void Flag(const char* aName, bool aValue) { Add(aName, BoolText(aValue)); }

private:
    TFastStringList& FNames;
    TFastStringList& FValues;
};

} // namespace

void TNodeExt::GetAllPropertiesAsText(TFastStringList& aNamesSL, TFastStringList& aPropertiesSL) const {
    TNode::GetAllPropertiesAsText(aNamesSL, aPropertiesSL);
    const TNodeExt& aNode = *this;
    TPairs pairs(aNamesSL, aPropertiesSL);
    const TNodeLayout& box = aNode.LayoutValues();
    pairs.Four("left", box.left);
    pairs.Four("top", box.top);
    pairs.Four("width", box.width);
    pairs.Four("height", box.height);
    pairs.Four("baseline", box.baseline);
    pairs.Four("BaseLineOffset", box.BaseLineOffset);
    pairs.Integer("lineID", box.lineID);
    pairs.Integer("InternalID", aNode.InternalID);
    pairs.Integer("FinalCoords.top", box.FinalCoords.top);
    pairs.Integer("FinalCoords.left", box.FinalCoords.left);
    pairs.Integer("FinalCoords.baseline", box.FinalCoords.baseline);
    pairs.Four("FinalCoords.top_double", box.FinalCoords.top_double);
    pairs.Four("FinalCoords.left_double", box.FinalCoords.left_double);
    pairs.Four("FinalCoords.baseline_double", box.FinalCoords.baseline_double);
    // A node without text info gets none of these 13 rows, so the position of every later row
    // depends on the node; look rows up by name rather than by a fixed index.
    if (const TTextInfo* info = box.TextInfo) {
        pairs.Plain("TextInfo.Height", info->Height);
        pairs.Plain("TextInfo.Ascent", info->Ascent);
        pairs.Plain("TextInfo.Descent", info->Descent);
        pairs.Plain("TextInfo.UpperExternalLeading", info->UpperExternalLeading);
        pairs.Plain("TextInfo.LowerExternalLeading", info->LowerExternalLeading);
        pairs.Plain("TextInfo.ExternalLeading", info->ExternalLeading);
        pairs.Plain("TextInfo.xWidth", info->xWidth);
        pairs.Four("TextInfo.AvgCharWidth", info->AvgCharWidth);
        pairs.Four("TextInfo.SpaceWidth", info->SpaceWidth);
        pairs.Integer("TextInfo.FontSize_refr", info->FontSize_refr);
        pairs.Integer("TextInfo.FontSize_modf", info->FontSize_modf);
        pairs.Flag("TextInfo.FontWeight", info->FontWeight);
        pairs.Flag("TextInfo.FontStyle", info->FontStyle);
    }
    pairs.Plain("LineBoxHeight", box.LineBoxHeight);
    pairs.Plain("LineBoxAscent", box.LineBoxAscent);
    pairs.Plain("LineBoxDescent", box.LineBoxDescent);
    pairs.Plain("LineBoxUpperExtLeading", box.LineBoxUpperExtLeading);
    pairs.Plain("LineBoxLowerExtLeading", box.LineBoxLowerExtLeading);
    // A minimum not computed yet still holds NotSet and appears as the plain number -2097152.
    pairs.Plain("LineBoxMinAscent", box.LineBoxMinAscent);
    pairs.Plain("LineBoxMinDescent", box.LineBoxMinDescent);
    pairs.Plain("LineBoxMinUpperExtLeading", box.LineBoxMinUpperExtLeading);
    pairs.Plain("LineBoxMinLowerExtLeading", box.LineBoxMinLowerExtLeading);
    pairs.Plain("HalfLeading", box.HalfLeading);
    pairs.Plain("ParentLeftWidth", box.ParentLeftWidth);
    pairs.Plain("ParentRightWidth", box.ParentRightWidth);
    // Flags that are not set get a row too, with "False", so this block always has the same
    // length.
    for (const TFlagName& flag : StatusFlags)
        pairs.Flag(flag.Name, aNode.HasStatus(flag.Flag));
    pairs.Four("Enclosure.left", box.Enclosure.left);
    pairs.Four("Enclosure.top", box.Enclosure.top);
    pairs.Four("Enclosure.width", box.Enclosure.width);
    pairs.Four("Enclosure.height", box.Enclosure.height);
    pairs.Flag("HandledChildren", aNode.HandledChildren());
}
