/*
 * Builds a red alert box in AfterCreation, the controls first because the icon needs its label.
 * The two buttons report through their clicked signals, while the links and the footer are plain
 * labels whose mouse releases reach eventFilter and are matched to an event by a tag from 1 to 4.
 * The same filter lays out the button bar and the message area whenever they are resized. The text
 * accessors share two helpers that work on labels and buttons alike.
 */
#include "ui/WarningPanel.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "ui/CustomUxTheme.h"
#include "ui/ImgLibrary.h"
#include "ui/UiLog.h"

namespace {

// A TColor holds red in its low byte, so this is red, not the blue it would be in 0xRRGGBB order.
constexpr TColor Red = 0x0000FF;
constexpr int32_t WarningIcon = 32;
// Links a label to its event: MakeLabel stores the tag under this name and eventFilter reads it
// back.
const char* const TagProperty = "warningTag";

TPanelEx* MakeBar(QWidget* aParent) {
    auto* panel = new TPanelEx(aParent);
    panel->SetColor(QColor(Qt::red));
    panel->setFocusPolicy(Qt::NoFocus);
    return panel;
}

QFont TahomaFont(int aPixelSize, bool aBold, bool aUnderline) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(aPixelSize);
    font.setBold(aBold);
    font.setUnderline(aUnderline);
    return font;
}

// Places a label by fixed geometry, outside any layout. Tag 0 means plain text: it gets no
// property and no hand cursor, so eventFilter passes over its clicks.
QLabel* MakeLabel(QWidget* aParent, const QRect& aGeometry, bool aUnderline, int aTag) {
    auto* label = new QLabel(aParent);
    label->setFont(TahomaFont(11, false, aUnderline));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->setGeometry(aGeometry);
    if (aTag != 0) {
        label->setProperty(TagProperty, aTag);
        label->setCursor(Qt::PointingHandCursor);
    }
    return label;
}

} // namespace

TWarningPanel::TWarningPanel(QWidget* aParent) : TPanelEx(aParent) {}

void TWarningPanel::AfterCreation(const TImgLibrary* aImages) {
    CreateComponents();
    LoadImages(aImages);
}

void TWarningPanel::CreateComponents() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FWarningTitlePnl = MakeBar(this);
    FWarningTitlePnl->setFixedHeight(40);
    auto* titleLayout = new QHBoxLayout(FWarningTitlePnl);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    FWarningImg = new QLabel(FWarningTitlePnl);
    FWarningImg->setFixedSize(32, 40);
    titleLayout->addWidget(FWarningImg);
    FWarningTitleLbl = new QLabel(FWarningTitlePnl);
    FWarningTitleLbl->setFont(TahomaFont(19, true, false));
    FWarningTitleLbl->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    FWarningTitleLbl->setAlignment(Qt::AlignCenter);
    titleLayout->addWidget(FWarningTitleLbl, 1);

    FWarningMsgPnl = MakeBar(this);
    FWarningBtnPnl = MakeBar(this);
    FWarningBtnPnl->setFixedHeight(40);
    layout->addWidget(FWarningTitlePnl);
    // The stretch gives the message bar all the height left between the two bars of fixed height
    // 40.
    layout->addWidget(FWarningMsgPnl, 1);
    layout->addWidget(FWarningBtnPnl);

    FWarningCloseBtn = new QPushButton(FWarningBtnPnl);
    FWarningCloseBtn->setGeometry(240, 9, 89, 25);
    FWarningIgnoreBtn = new QPushButton(FWarningBtnPnl);
    // No layout manages the buttons. PlaceButtons replaces x when the bar is resized, while y and
    // the size stay as set here.
    FWarningIgnoreBtn->setGeometry(73, 9, 89, 25);
    // Close comes first in the tab order, as the focus goes there.
    QWidget::setTabOrder(FWarningCloseBtn, FWarningIgnoreBtn);
    QObject::connect(FWarningCloseBtn, &QPushButton::clicked, this, [this] {
        if (OnCloseClick)
            OnCloseClick(this);
    });
    QObject::connect(FWarningIgnoreBtn, &QPushButton::clicked, this, [this] {
        if (OnIgnoreClick)
            OnIgnoreClick(this);
    });
    FWarningBtnPnl->installEventFilter(this);

    FWarningMsg1Lbl = MakeLabel(FWarningMsgPnl, QRect(50, 10, 310, 63), false, 0);
    FWarningMsg1Lbl->setWordWrap(true);
    FWarningMsg1Lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FWarningMsg2Lbl = MakeLabel(FWarningMsgPnl, QRect(50, 93, 310, 13), false, 0);
    FWarningLink1Lbl = MakeLabel(FWarningMsgPnl, QRect(73, 112, 105, 13), true, 1);
    FWarningLink2Lbl = MakeLabel(FWarningMsgPnl, QRect(73, 131, 84, 13), true, 2);
    FWarningLink3Lbl = MakeLabel(FWarningMsgPnl, QRect(73, 150, 126, 13), true, 3);
    // Starting geometry only: a resize of the message bar moves the footer to the bottom edge and
    // sets its width.
    FWarningFtrLbl = MakeLabel(FWarningMsgPnl, QRect(50, 182, 310, 18), true, 4);
    for (QLabel* label :
         {FWarningLink1Lbl.data(), FWarningLink2Lbl.data(), FWarningLink3Lbl.data(), FWarningFtrLbl.data()})
        label->installEventFilter(this);
    // Installed after the labels exist, because the resize branch of eventFilter uses the first
    // message and the footer without a null check.
    FWarningMsgPnl->installEventFilter(this);
}

void TWarningPanel::LoadImages(const TImgLibrary* aImages) {
    if (!FWarningImg || !FWarningTitlePnl || aImages == nullptr)
        return;
    TColor background = Red;
    TStyleServices* style = TCustomUxTheme::ActiveStyle();
    // The style's panel colour is used only if theming is wanted and active, a style exists and
    // the query succeeds. Otherwise red is set again, so the result does not depend on what a
    // failed query left in the variable.
    if (!(FTryUseThemes && UseThemedStyle() && style != nullptr &&
          style->GetElementColor(TThemedElement::tpPanelBackground, TElementColor::ecFillColor, background)))
        background = Red;
    QImage icon;
    // When the library cannot supply the icon, the label keeps what it shows.
    if (aImages->LoadImage(WarningIcon, icon, background, false, 32, 32))
        SetImageBitmap(icon);
}

void TWarningPanel::SetFocusedComponent() {
    // isVisible is true only once the parents are shown too, so a call before the panel is on
    // screen leaves the focus where it was.
    if (FWarningCloseBtn && FWarningCloseBtn->isEnabled() && FWarningCloseBtn->isVisible())
        FWarningCloseBtn->setFocus();
}

void TWarningPanel::PlaceButtons() {
    if (!FWarningBtnPnl || !FWarningIgnoreBtn || !FWarningCloseBtn)
        return;
    // The group is ignore button, a gap one button wide, close button. With a bar of 402 and
    // buttons of 89, left is (402 - 267) / 2 = 67, so ignore goes to 67 and close to 67 + 178 =
    // 245. A bar of 200 gives -33, and ignore starts outside the left edge.
    const int width = FWarningIgnoreBtn->width();
    // Integer division rounding toward zero, so a bar narrower than three buttons goes negative.
    const int left = (FWarningBtnPnl->width() - 3 * width) / 2;
    FWarningIgnoreBtn->move(left, FWarningIgnoreBtn->y());
    FWarningCloseBtn->move(left + 2 * width, FWarningCloseBtn->y());
}

// Exceptions, including those from the owner's link handlers, are logged here because they must
// not travel through Qt's event dispatch. The filter consumes nothing itself: the base class gets
// the event in each case and decides the result.
bool TWarningPanel::eventFilter(QObject* aWatched, QEvent* aEvent) {
    try {
        if (aWatched == FWarningBtnPnl && aEvent->type() == QEvent::Resize)
            PlaceButtons();
        else if (aWatched == FWarningMsgPnl && aEvent->type() == QEvent::Resize) {
            // The first message spans the area between its paddings; the footer sits at the bottom.
            const int inner = std::max(0, FWarningMsgPnl->width() - 100);
            // 100 is the left and right padding of 50 each: a bar 402 wide gives 302, and one
            // narrower than 100 gives 0 rather than a negative width.
            FWarningMsg1Lbl->resize(inner, FWarningMsg1Lbl->height());
            FWarningFtrLbl->setGeometry(50, FWarningMsgPnl->height() - 18, inner, 18);
        } else if (aEvent->type() == QEvent::MouseButtonRelease) {
            // An object without a tag yields an invalid QVariant, so releases on the bars
            // themselves end here.
            const QVariant tag = aWatched->property(TagProperty);
            if (tag.isValid())
                LabelClicked(tag.toInt());
        }
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
    return TPanelEx::eventFilter(aWatched, aEvent);
}

// Picks the event by address, which avoids copying the std::function. The second test is needed
// because calling an empty std::function throws.
void TWarningPanel::LabelClicked(int aTag) {
    const TNotifyEvent* event = aTag == 1   ? &OnLink1Click
                                : aTag == 2 ? &OnLink2Click
                                : aTag == 3 ? &OnLink3Click
                                : aTag == 4 ? &OnFooterClick
                                            : nullptr;
    if (event != nullptr && *event)
        (*event)(this);
}

// Uses the same tags that CreateComponents gives the labels and LabelClicked maps to events, so
// the three must change together.
QLabel* TWarningPanel::LinkLabel(int aTag) const {
    switch (aTag) {
    case 1:
        return FWarningLink1Lbl;
    case 2:
        return FWarningLink2Lbl;
    case 3:
        return FWarningLink3Lbl;
    case 4:
        return FWarningFtrLbl;
    default:
        return nullptr;
    }
}

// qobject_cast returns null for a null pointer, which is why the getters may run before the
// controls exist and then read empty.
QString TWarningPanel::TextOf(const QWidget* aControl) {
    if (const auto* label = qobject_cast<const QLabel*>(aControl))
        return label->text();
    if (const auto* button = qobject_cast<const QPushButton*>(aControl))
        return button->text();
    return {};
}

// A null control or one of another type is skipped silently, so a text set before AfterCreation is
// lost, not stored for later.
void TWarningPanel::SetTextOf(QWidget* aControl, const QString& aValue) {
    if (auto* label = qobject_cast<QLabel*>(aControl))
        label->setText(aValue);
    else if (auto* button = qobject_cast<QPushButton*>(aControl))
        button->setText(aValue);
}

QString TWarningPanel::Title() const {
    return TextOf(FWarningTitleLbl);
}
void TWarningPanel::SetTitle(const QString& aValue) {
    SetTextOf(FWarningTitleLbl, aValue);
}
QString TWarningPanel::MessageText1() const {
    return TextOf(FWarningMsg1Lbl);
}
void TWarningPanel::SetMessageText1(const QString& aValue) {
    SetTextOf(FWarningMsg1Lbl, aValue);
}
QString TWarningPanel::MessageText2() const {
    return TextOf(FWarningMsg2Lbl);
}
void TWarningPanel::SetMessageText2(const QString& aValue) {
    SetTextOf(FWarningMsg2Lbl, aValue);
}
QString TWarningPanel::LinkText1() const {
    return TextOf(FWarningLink1Lbl);
}
void TWarningPanel::SetLinkText1(const QString& aValue) {
    SetTextOf(FWarningLink1Lbl, aValue);
}
QString TWarningPanel::LinkText2() const {
    return TextOf(FWarningLink2Lbl);
}
void TWarningPanel::SetLinkText2(const QString& aValue) {
    SetTextOf(FWarningLink2Lbl, aValue);
}
QString TWarningPanel::LinkText3() const {
    return TextOf(FWarningLink3Lbl);
}
void TWarningPanel::SetLinkText3(const QString& aValue) {
    SetTextOf(FWarningLink3Lbl, aValue);
}
QString TWarningPanel::Footer() const {
    return TextOf(FWarningFtrLbl);
}
void TWarningPanel::SetFooter(const QString& aValue) {
    SetTextOf(FWarningFtrLbl, aValue);
}
// The button texts go through the same helpers and end in their QPushButton branch.
QString TWarningPanel::IgnoreText() const {
    return TextOf(FWarningIgnoreBtn);
}
void TWarningPanel::SetIgnoreText(const QString& aValue) {
    SetTextOf(FWarningIgnoreBtn, aValue);
}
QString TWarningPanel::CloseText() const {
    return TextOf(FWarningCloseBtn);
}
void TWarningPanel::SetCloseText(const QString& aValue) {
    SetTextOf(FWarningCloseBtn, aValue);
}

// The image is converted back from the label's pixmap, so its pixel format may differ from that of
// the image that was set.
QImage TWarningPanel::ImageBitmap() const {
    if (!FWarningImg || FWarningImg->pixmap().isNull())
        return {};
    return FWarningImg->pixmap().toImage();
}

void TWarningPanel::SetImageBitmap(const QImage& aValue) {
    if (!FWarningImg || aValue.isNull())
        return;
    FWarningImg->setPixmap(QPixmap::fromImage(aValue));
}
