/*
 * Drives the spelling dialog over an editor whose misspelt words are marked by a real checker
 * thread. Text typed into the editor is checked through the queue and the thread, and the answers
 * come back later as wave marks. The dialog then walks those marks from left to right, so the test
 * has to wait for them before it opens the dialog.
 */
#include <memory>

#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

#include "broker/spelling/HubSpellingQueue.h"
#include "compose/composer/SpellCheckFrm.h"
#include "compose/editor/LiveSpelling.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "compose/spelling/SpellCheckerThread.h"
#include "platform/base/Messages.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// The editor checked as the user types against Debian's en_US dictionary, as in a composer.
class SpellCheckFrmTest : public testing::Test {
protected:
    // The queue is built before the thread, which takes it by reference. The lambda therefore
    // looks at FThread at each call and answers false while there is no thread to post to.
    SpellCheckFrmTest()
        : FQueue([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              return FThread != nullptr &&
                     plat::PostThreadMessage(FThread->ThreadID(), aMsg, aWParam, aLParam);
          }) {
        FThread =
            std::make_unique<TSpellCheckerThread>(FQueue, QStringList {u"/usr/share/hunspell/"_s}, nullptr);
        FThread->Start();
        FEdit = std::make_unique<TSyntaxRichEdit>();
        FEdit->resize(400, 300);
        FLive = new TLiveSpelling(*FEdit, FQueue, u"en_US"_s);
    }
    ~SpellCheckFrmTest() override {
        // The editor goes first, while the thread and the queue that its checking uses still
        // exist. The thread follows, and the queue goes last as a member.
        FEdit.reset();
        FThread.reset();
    }

    THubSpellingQueue FQueue;
    std::unique_ptr<TSpellCheckerThread> FThread;
    std::unique_ptr<TSyntaxRichEdit> FEdit;
    TLiveSpelling* FLive = nullptr;
};

TEST_F(SpellCheckFrmTest, WalksTheMarkedWordsReplacingAndIgnoringUntilNoneIsLeft) {
    FEdit->textCursor().insertText(u"Ths is a tst of speling"_s);
    // In the typed text "Ths" starts at 0 and "speling" at 16. Waiting for both the first and the
    // last misspelt word keeps the walk from starting on a half-marked text.
    ASSERT_TRUE(SpinUntil([this] { return FEdit->HasWave(0) && FEdit->HasWave(16); }));
    TSpellCheckFrm dialog(*FEdit, *FLive);
    bool ended = false;
    QObject::connect(&dialog, &TSpellCheckFrm::CorrectionEnded, [&ended] { ended = true; });

    ASSERT_TRUE(dialog.ShowWordFrom(0));
    EXPECT_EQ(dialog.MisspelledWord(), u"Ths"_s);
    EXPECT_EQ(FEdit->textCursor().selectedText(), u"Ths"_s) << "the word is selected in the editor";
    // Suggestions are answered by the checker thread, so the list fills some time after the word
    // is shown.
    ASSERT_TRUE(SpinUntil(
        [&] { return !dialog.SuggestionList()->findItems(u"This"_s, Qt::MatchExactly).isEmpty(); }));
    dialog.SuggestionList()->setCurrentItem(
        dialog.SuggestionList()->findItems(u"This"_s, Qt::MatchExactly).first());
    EXPECT_EQ(dialog.ReplacementEdit()->text(), u"This"_s);

    // Replacing also moves on to the next marked word. "This" is one letter longer than "Ths", so
    // "tst" has shifted from 9 to 10.
    dialog.Replace();
    EXPECT_EQ(FEdit->toPlainText(), u"This is a tst of speling"_s);
    EXPECT_EQ(dialog.MisspelledWord(), u"tst"_s);
    EXPECT_EQ(dialog.WordIndex(), 10);

    // An empty replacement changes nothing.
    dialog.ReplacementEdit()->clear();
    dialog.Replace();
    EXPECT_EQ(dialog.MisspelledWord(), u"tst"_s);

    dialog.Ignore();
    EXPECT_EQ(dialog.MisspelledWord(), u"speling"_s);
    EXPECT_FALSE(ended);
    // No marked word follows "speling", so this step emits the signal and sets the index to -1.
    dialog.Ignore();
    EXPECT_TRUE(ended);
    EXPECT_EQ(dialog.WordIndex(), -1);
    EXPECT_EQ(FEdit->toPlainText(), u"This is a tst of speling"_s);
}

} // namespace
