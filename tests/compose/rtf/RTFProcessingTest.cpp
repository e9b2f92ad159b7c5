/*
 * Checks the formatting that ProcessDoc works out, as seen by the last text run of small
 * documents. LastTextFormatting parses, processes and then walks the tree to that run, so each
 * input ends with the text whose state matters. The caller owns the document and can still ask it
 * for defaults afterwards.
 */
#include "compose/rtf/RTFDocument.h"

#include <gtest/gtest.h>

#include "compose/rtf/RTFText.h"

namespace {

// The formatting the processing walk stored in the last text run of the document.
TProcessingInfo LastTextFormatting(const char* aRTF, TRTFDocument& aDocument) {
    EXPECT_TRUE(aDocument.ParseString(QString::fromLatin1(aRTF)));
    aDocument.ProcessDoc();
    const TRTFNode* last = nullptr;
    // Each entry is the next node to visit at one depth, and a null entry means that this depth is
    // finished.
    std::vector<const TRTFNode*> pending {aDocument.FirstChild()};
    while (!pending.empty()) {
        const TRTFNode* node = pending.back();
        if (node == nullptr) {
            pending.pop_back();
            continue;
        }
        // The step to the sibling comes before the push, because after it back() would be the
        // child level.
        pending.back() = node->NextSibling();
        if (const TRTFGroup* group = node->AsGroup()) {
            pending.push_back(group->FirstChild());
        } else if (dynamic_cast<const TRTFText*>(node) != nullptr) {
            last = node;
        }
    }
    // A document without text gives default formatting. The result is returned by value, so it
    // does not depend on the tree.
    return last != nullptr ? last->ProcessingInfo() : TProcessingInfo();
}

TEST(RTFProcessingTest, ANumberingGroupHandsItsListStateBack) {
    TRTFDocument document;
    const TProcessingInfo info =
        LastTextFormatting("{\\rtf1{\\*\\pn\\pnlvlblt\\pnqr{\\pntxtb \\'b7}}x}", document);
    EXPECT_EQ(info.pn_Level, 11);
    EXPECT_EQ(info.pn_ListItem, 0);
    EXPECT_EQ(info.pn_Align, 1);
    // Everything else set inside the group ends with it.
    EXPECT_FALSE(info.Ignore);
}

TEST(RTFProcessingTest, EachParagraphInAListIsTheNextItem) {
    // Items count from 0: after \pnlvlbody, a is 0, b is 1 and c is 2. Level 0 with item -1 means
    // no list, which is the state after \pard and also when \pnlvlblt stands outside a \pn group.
    const struct {
        const char* RTF;
        int32_t Level;
        int32_t Item;
    } cases[] = {
        {"{\\rtf1{\\*\\pn\\pnlvlbody}a\\par b\\par c}", 10, 2},
        {"{\\rtf1{\\*\\pn\\pnlvlcont}a\\par b}", 12, 1},
        {"{\\rtf1{\\*\\pn\\pnlvlblt}a\\par\\pard b}", 0, -1},
        {"{\\rtf1\\pnlvlblt a\\par b}", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.RTF);
        TRTFDocument document;
        const TProcessingInfo info = LastTextFormatting(c.RTF, document);
        EXPECT_EQ(info.pn_Level, c.Level);
        EXPECT_EQ(info.pn_ListItem, c.Item);
    }
}

TEST(RTFProcessingTest, CharacterAndParagraphWordsSetTheFormatting) {
    TRTFDocument document;
    const TProcessingInfo info = LastTextFormatting(
        "{\\rtf1\\fs30\\f2\\cf3\\cb4\\lang1049\\fi-100\\li200\\ri300\\qj\\b\\i\\strike\\ul\\fs22 x}",
        document);
    EXPECT_EQ(info.FontSize, 22);
    // The first \fs in the text becomes the document default, and the later \fs22 changes only the
    // current formatting.
    EXPECT_EQ(document.DefFontSize(), 30);
    EXPECT_EQ(info.FontIndex, 2);
    EXPECT_EQ(info.ForegroundColor, 3);
    EXPECT_EQ(info.BackgroundColor, 4);
    EXPECT_EQ(info.Language, 1049);
    EXPECT_EQ(info.FirstLineIndent, -100);
    EXPECT_EQ(info.LeftIndent, 200);
    EXPECT_EQ(info.RightIndent, 300);
    EXPECT_EQ(info.Align, 2);
    EXPECT_TRUE(info.Bold && info.Italic && info.Strike && info.Underline);
}

TEST(RTFProcessingTest, PlainAndPardGoBackToTheDocumentDefaults) {
    TRTFDocument document;
    const TProcessingInfo info = LastTextFormatting("{\\rtf1\\deff1{\\colortbl;\\red255\\green255\\blue255;}"
                                                    "\\fs30\\f2\\cf0\\b\\i\\qc\\li5{\\*\\pn\\pnlvlblt}"
                                                    "\\fs22\\plain\\pard x}",
                                                    document);
    // The size returns to the first \fs30, not to the \fs22 just before \plain, and the font
    // returns to 1 from \deff1.
    EXPECT_EQ(info.FontSize, 30);
    EXPECT_EQ(info.FontIndex, 1);
    // \cf0, the automatic colour: a white entry is not taken for it.
    EXPECT_EQ(info.ForegroundColor, 0);
    EXPECT_FALSE(info.Bold || info.Italic);
    EXPECT_EQ(info.Align, 0);
    EXPECT_EQ(info.LeftIndent, 0);
    EXPECT_EQ(info.pn_Level, 0);
    EXPECT_EQ(info.pn_ListItem, -1);
}

TEST(RTFProcessingTest, GroupsScopeTheFormatting) {
    TRTFDocument document;
    // The last run is "out", which follows the closed group, so \b and \fs40 must no longer apply
    // to it.
    const TProcessingInfo info = LastTextFormatting("{\\rtf1\\fs20{\\b\\fs40 in}out}", document);
    EXPECT_EQ(info.FontSize, 20);
    EXPECT_FALSE(info.Bold);
}

} // namespace
