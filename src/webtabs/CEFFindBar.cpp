/*
 * Builds the search bar of a page and turns its input into calls on TCEFFindBarHost; the searching
 * itself is the host's work. The bar starts hidden with a height of 0. Typed text and button
 * clicks go out to the host, while match counts and the chosen layout are put in through
 * ShowFindResult and SetSearchBarLayout. No Qt layout is used: PlaceControls computes all
 * positions after construction, a resize and a change of language.
 */
#include "webtabs/CEFFindBar.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "shell/PanelIconSource.h"
#include "ui/Colors.h"
#include "webtabs/CEFFindBarHost.h"
#include "webtabs/WebTabsLog.h"

namespace {

// Each button carries the number of its hint in this property, from which UpdateTranslation
// fetches the tooltip again.
constexpr const char* HintProperty = "HintNumber";
constexpr int32_t TextSearch = 91;
constexpr int32_t TextClose = 1484;
constexpr int32_t TextTopAlignment = 1883;
constexpr int32_t TextBottomAlignment = 1483;
constexpr int32_t TextFindNext = 1571;
constexpr int32_t TextFindPrevious = 1572;

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// When the icon cannot be loaded the button keeps the one it had.
void SetGlyph(QToolButton* aButton, const TPanelIconSource& aIcons, int32_t aIcon) {
    QImage glyph;
    // Qt greys a disabled button's glyph itself.
    if (aIcons.LoadIcon(aIcon, 16, static_cast<uint32_t>(ColorToRGB(clBtnFace)), glyph))
        aButton->setIcon(QIcon(QPixmap::fromImage(glyph)));
}

} // namespace

// The host is kept by reference and has to outlive the bar.
TCEFFindBar::TCEFFindBar(QWidget* aParent, TCEFFindBarHost& aHost) : QWidget(aParent), FHost(aHost) {
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(0);
    setVisible(false);

    FSearchLbl = new QLabel(Text(TextSearch), this);
    FSearchLbl->adjustSize();
    FSearchLbl->move(6, 6);

    FSearchCb = new QComboBox(this);
    FSearchCb->setEditable(true);
    // The history is filled by AddSearchHistory alone, which leaves out empty and repeated texts.
    FSearchCb->setInsertPolicy(QComboBox::NoInsert);
    FSearchCb->setFocusPolicy(Qt::StrongFocus);
    // The filter watches the box and its line edit, as keys can arrive at either.
    FSearchCb->installEventFilter(this);
    if (FSearchCb->lineEdit() != nullptr)
        FSearchCb->lineEdit()->installEventFilter(this);
    // Picking an entry from the history changes the text as well, and so searches like typing
    // does.
    connect(FSearchCb, &QComboBox::editTextChanged, this,
            [this](const QString& aText) { FHost.FindAsTyped(aText); });

    FSearchInfoLbl = new QLabel(this);
    FSearchInfoLbl->setAlignment(Qt::AlignCenter);

    FFindPrevBtn = NewButton(TextFindPrevious);
    FFindNextBtn = NewButton(TextFindNext);
    FSearchLayoutBottomBtn = NewButton(TextBottomAlignment);
    FSearchLayoutTopBtn = NewButton(TextTopAlignment);
    FSearchCloseBtn = NewButton(TextClose);

    // Exclusive, so that checking one of the two layout buttons unchecks the other.
    auto* layoutGroup = new QButtonGroup(this);
    layoutGroup->setExclusive(true);
    for (QToolButton* button : {FSearchLayoutTopBtn, FSearchLayoutBottomBtn}) {
        button->setCheckable(true);
        layoutGroup->addButton(button);
    }
    FSearchLayoutTopBtn->setChecked(true);

    connect(FFindNextBtn, &QToolButton::clicked, this, [this] { FHost.FindNextInPage(true); });
    connect(FFindPrevBtn, &QToolButton::clicked, this, [this] { FHost.FindPreviousInPage(true); });
    connect(FSearchCloseBtn, &QToolButton::clicked, this, [this] { FHost.CloseSearchBar(); });
    // Layout 0 is the top and 1 the bottom, the same numbers SetSearchBarLayout takes.
    connect(FSearchLayoutTopBtn, &QToolButton::clicked, this, [this] { FHost.SetSearchBarLayout(0); });
    connect(FSearchLayoutBottomBtn, &QToolButton::clicked, this, [this] { FHost.SetSearchBarLayout(1); });
    PlaceControls();
}

QToolButton* TCEFFindBar::NewButton(int32_t aHint) {
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    // Without focus of its own, a clicked button leaves the keyboard in the search box.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(Text(aHint));
    button->setProperty(HintProperty, aHint);
    button->resize(ButtonWidth, ButtonHeight);
    return button;
}

QString TCEFFindBar::SearchText() const {
    return FSearchCb->currentText();
}

void TCEFFindBar::AddSearchHistory() {
    const QString text = SearchText();
    // The comparison is exact and minds case, so "Foo" and "foo" become two entries; a result
    // below 0 means not found.
    if (!text.isEmpty() && FSearchCb->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        FSearchCb->addItem(text);
}

// Any value but 1 selects the top. setChecked does not emit clicked, so the host can call this
// without being called back.
void TCEFFindBar::SetSearchBarLayout(int32_t aLayout) {
    (aLayout == 1 ? FSearchLayoutBottomBtn : FSearchLayoutTopBtn)->setChecked(true);
}

// The third of 17 matches shows as "3 / 17".
void TCEFFindBar::ShowFindResult(int32_t aActiveMatchOrdinal, int32_t aCount) {
    FSearchInfoLbl->setText(QString::number(aActiveMatchOrdinal) + QStringLiteral(" / ") +
                            QString::number(aCount));
}

void TCEFFindBar::LoadImages(const TPanelIconSource& aIcons) {
    SetGlyph(FFindNextBtn, aIcons, 53);
    SetGlyph(FFindPrevBtn, aIcons, 72);
    SetGlyph(FSearchCloseBtn, aIcons, 50);
    SetGlyph(FSearchLayoutTopBtn, aIcons, 140);
    SetGlyph(FSearchLayoutBottomBtn, aIcons, 137);
}

void TCEFFindBar::UpdateTranslation() {
    FSearchLbl->setText(Text(TextSearch));
    // The label is resized before PlaceControls runs, as its width decides where the search box
    // begins.
    FSearchLbl->adjustSize();
    for (QToolButton* button :
         {FFindPrevBtn, FFindNextBtn, FSearchLayoutBottomBtn, FSearchLayoutTopBtn, FSearchCloseBtn})
        button->setToolTip(Text(button->property(HintProperty).toInt()));
    PlaceControls();
}

void TCEFFindBar::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    PlaceControls();
}

void TCEFFindBar::PlaceControls() {
    // From the right edge leftwards, each 6 left of the one before.
    int32_t left = width() - 3;
    for (QToolButton* button :
         {FSearchCloseBtn, FSearchLayoutTopBtn, FSearchLayoutBottomBtn, FFindNextBtn, FFindPrevBtn}) {
        left -= ButtonWidth;
        button->move(left, 3);
        left -= Gap;
    }
    // The count is as wide as two buttons with their gap. The loop has already taken the gap off
    // left, so the label's right edge goes straight there.
    const int32_t infoWidth = 2 * ButtonWidth + Gap;
    FSearchInfoLbl->setGeometry(left - infoWidth, 3, infoWidth, ButtonHeight);
    // QRect::right() is the last pixel inside, hence the 1: a label at 6 that is 50 wide has
    // right() 55, and the box starts at 56 plus the gap.
    const int32_t boxLeft = FSearchLbl->geometry().right() + 1 + Gap;
    const int32_t boxRight = FSearchInfoLbl->x() - Gap;
    // In a bar too narrow for all the controls the box shrinks to 0 instead of getting a negative
    // width.
    FSearchCb->setGeometry(boxLeft, 3, std::max(0, boxRight - boxLeft), ButtonHeight);
}

bool TCEFFindBar::eventFilter(QObject* aWatched, QEvent* aEvent) {
    try {
        const bool inBox =
            aWatched == FSearchCb || (FSearchCb != nullptr && aWatched == FSearchCb->lineEdit());
        if (inBox && (aEvent->type() == QEvent::KeyPress || aEvent->type() == QEvent::KeyRelease)) {
            const auto* key = static_cast<QKeyEvent*>(aEvent);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // The press of Enter stores the text and is consumed, so the box does not act on it;
            // the release passes through.
            if (aEvent->type() == QEvent::KeyPress && enter) {
                AddSearchHistory();
                return true;
            }
            // Both halves of Escape are consumed, but the bar closes on the release. Closing on
            // the press would send the release to whichever widget has the focus next. The click
            // takes the same way to the host as one with the mouse.
            if (key->key() == Qt::Key_Escape) {
                if (aEvent->type() == QEvent::KeyRelease)
                    FSearchCloseBtn->click();
                return true;
            }
        }
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
    return QWidget::eventFilter(aWatched, aEvent);
}
