// The message editor's choice of signature: which one is chosen after a series of choices, and
// where its HTML lands in what the editor saves.
#include <cstdint>
#include <vector>

#include <QComboBox>
#include <QString>

#include <gtest/gtest.h>

#include "compose/editor/MsgEditorPanel.h"
#include "compose/editor/SyntaxRichEdit.h"

using namespace Qt::StringLiterals;

namespace {

// Each contents string carries the id MsgSig exactly once, so counting that word in a saved page
// counts the signatures in it.
const QString WorkSig = u"<div id='MsgSig'><b>Jane</b> at work</div>"_s;
const QString HomeSig = u"<div id='MsgSig'>Jane at home</div>"_s;
const QString NewerWorkSig = u"<div id='MsgSig'>Jane, new job</div>"_s;

// Three of the four entries can be offered. Id 7 appears twice with different contents, so a case
// can tell which of the two a choice by id ends up with.
std::vector<TSignatureInfo> Signatures() {
    TSignatureInfo removed {.id = 5, .name = u"Old"_s, .contents = u"<div>gone</div>"_s, .deleted = true};
    return {{.id = 7, .name = u"Work"_s, .contents = WorkSig},
            {.id = 9, .name = u"Home"_s, .contents = HomeSig},
            removed,
            {.id = 7, .name = u"Work 2"_s, .contents = NewerWorkSig}};
}

// Choices are applied in order; ChosenID and Contents describe the state after the last one, with
// 0 and an empty string when no signature is chosen.
struct TSelectorCase {
    const char* Name;
    bool Shown;
    std::vector<int32_t> Choices;
    QString Body;
    int32_t ChosenID;
    QString Contents;
};

class SignatureSelector : public testing::TestWithParam<TSelectorCase> {};

TEST_P(SignatureSelector, ChoosesAndEndsTheSavedPage) {
    const TSelectorCase& c = GetParam();
    TMsgEditorPanel panel;
    panel.SetShowSigSelector(c.Shown);
    // The call returns false for a hidden selector, and a later choice of 7 then leaves the id at
    // 0.
    EXPECT_EQ(panel.CopyFromSignatureInfoArray(Signatures()), c.Shown);
    if (c.Shown) {
        // "No signature" and every signature not removed.
        ASSERT_EQ(panel.SignaturesCb()->count(), 4);
        EXPECT_EQ(panel.SignaturesCb()->currentIndex(), 0);
    }
    for (int32_t id : c.Choices)
        panel.SetSelectedSignatureID(id);
    // The text is set after the choice, so the choice also has to survive a change of the editor's
    // text.
    panel.Editor()->setPlainText(c.Body);
    EXPECT_EQ(panel.SelectedSignatureID(), c.ChosenID);
    EXPECT_EQ(panel.SelectedSignatureContents(), c.Contents);

    const QString page = panel.SaveToHTML(false);
    // With neither text nor signature the page is an empty string, so there is no body tag to
    // search for and the case ends here.
    if (c.Body.isEmpty() && c.Contents.isEmpty()) {
        EXPECT_TRUE(page.isEmpty()) << qPrintable(page);
        return;
    }
    // The closing tag is the reference point for the checks below. A missing tag gives -1, and the
    // assertion stops the test before that is used as a position.
    const qsizetype end = page.lastIndexOf(u"</body>"_s);
    ASSERT_GT(end, 0) << qPrintable(page);
    if (!c.Body.isEmpty())
        EXPECT_LT(page.indexOf(c.Body), end) << qPrintable(page);
    if (c.Contents.isEmpty()) {
        EXPECT_FALSE(page.contains(u"MsgSig"_s)) << qPrintable(page);
    } else {
        // The signature closes the body, after the text.
        EXPECT_EQ(page.indexOf(c.Contents), end - c.Contents.size()) << qPrintable(page);
        EXPECT_EQ(page.count(u"MsgSig"_s), 1) << qPrintable(page);
    }
    // The signature's own fragment never carries the chosen signature.
    EXPECT_FALSE(panel.SaveToHTML(true).contains(c.Contents.isEmpty() ? u"\x01"_s : c.Contents));
}

// The first field ends the test's name, so it must be unique and free of spaces and punctuation.
// After {9, 42} the id is still 9, because 42 is not in the list; choosing 7 gives the contents of
// the later of its two entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignatureSelector,
    testing::Values(TSelectorCase {"Hidden", false, {7}, u"Hello"_s, 0, {}},
                    TSelectorCase {"NothingChosen", true, {}, u"Hello"_s, 0, {}},
                    TSelectorCase {"Chosen", true, {9}, u"Hello"_s, 9, HomeSig},
                    TSelectorCase {"UnknownKeepsTheChoice", true, {9, 42}, u"Hello"_s, 9, HomeSig},
                    TSelectorCase {"RemovedIsNotOffered", true, {9, 5}, u"Hello"_s, 9, HomeSig},
                    TSelectorCase {"SameIdTwiceTheLastWins", true, {7}, u"Hello"_s, 7, NewerWorkSig},
                    TSelectorCase {"EmptyBodyKeepsTheSignature", true, {9}, {}, 9, HomeSig},
                    TSelectorCase {"EmptyBodyWithoutSignature", true, {}, {}, 0, {}}),
    [](const testing::TestParamInfo<TSelectorCase>& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
