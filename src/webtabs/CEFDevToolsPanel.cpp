/*
 * Places the developer tools beside or below the page and passes the panel's buttons on to the
 * tab. A layout button goes through LayoutClick to SetDevToolsLayout, which stores the layout and
 * lets ArrangeDevToolsPanel place panel and splitter; the other buttons call the host directly.
 * InspectPage ties a web page to a view inside the docking window, independently of the layout.
 * The splitter has to be set before an arrangement can show anything.
 */
#include "webtabs/CEFDevToolsPanel.h"

#include <QButtonGroup>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "platform/cef/CEFWindowParent.h"
#include "shell/PanelIconSource.h"
#include "ui/Align.h"
#include "ui/Colors.h"
#include "ui/GripSplitter.h"
#include "webtabs/CEFDevToolsHost.h"
#include "webtabs/WebTabsLog.h"

namespace {

// One button of the row: its slot, the number of its tool tip in the translations and the number
// of its glyph in the icon set.
struct TButtonRow {
    TCEFDevToolsPanel::TSlot Slot;
    int32_t Hint;
    int32_t Icon;
};

// No protocol information button: Qt WebEngine does not give a page's response headers.
constexpr TButtonRow Buttons[] = {
    {TCEFDevToolsPanel::bsLayoutLeft, 1481, 138},   {TCEFDevToolsPanel::bsLayoutRight, 1482, 139},
    {TCEFDevToolsPanel::bsLayoutBottom, 1483, 137}, {TCEFDevToolsPanel::bsWhois, 1486, 27},
    {TCEFDevToolsPanel::bsDNS, 1487, 51},           {TCEFDevToolsPanel::bsPing, 1485, 158},
    {TCEFDevToolsPanel::bsClose, 1484, 50},
};

// The slots 0 to 5 are their own index. bsClose is 100, so it is mapped to the last of the seven
// places, 6.
int32_t IndexOf(TCEFDevToolsPanel::TSlot aSlot) {
    return aSlot == TCEFDevToolsPanel::bsClose ? TCEFDevToolsPanel::ButtonCount - 1
                                               : static_cast<int32_t>(aSlot);
}

} // namespace

TCEFDevToolsPanel::TCEFDevToolsPanel(QWidget* aParent, TCEFDevToolsHost& aHost, int32_t aBrowserID)
    : QWidget(aParent), FHost(aHost) {
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    // A child hidden explicitly stays hidden when its parent is shown, so the panel first appears
    // when a layout is arranged.
    setVisible(false);

    FDevButtonPanel = new QWidget(this);
    FDevButtonPanel->setFixedHeight(ButtonPanelHeight);
    auto* layoutGroup = new QButtonGroup(this);
    layoutGroup->setExclusive(true);
    for (const TButtonRow& row : Buttons) {
        QToolButton* button = CreateDevToolsButton(row.Hint, row.Slot);
        // The three layout slots come first in the enumeration, so this comparison picks them out.
        // They share an exclusive group, in which pressing one releases the others.
        if (row.Slot <= bsLayoutBottom) {
            button->setCheckable(true);
            layoutGroup->addButton(button);
            connect(button, &QToolButton::clicked, this, [this, row] { LayoutClick(row.Slot); });
        }
    }
    // Button reads what the loop above has stored, so these connections must come after it.
    connect(Button(bsWhois), &QToolButton::clicked, this, [this] { FHost.RequestWhois(); });
    connect(Button(bsDNS), &QToolButton::clicked, this, [this] { FHost.RequestDNS(); });
    connect(Button(bsPing), &QToolButton::clicked, this, [this] { FHost.PingDomain(); });
    connect(Button(bsClose), &QToolButton::clicked, this, [this] { FHost.HideDevTools(); });

    FDevTools = new plat::TCEFWindowParent(this);
    FDevTools->setObjectName(QStringLiteral("DevTools") + QString::number(aBrowserID));
    FDevTools->setFocusPolicy(Qt::StrongFocus);
}

TCEFDevToolsPanel::~TCEFDevToolsPanel() {
    // The page is undocked and the view deleted while the panel's members still exist, before
    // QWidget destroys the child windows.
    InspectPage(nullptr);
}

QToolButton* TCEFDevToolsPanel::CreateDevToolsButton(int32_t aHint, TSlot aSlot) {
    auto* button = new QToolButton(FDevButtonPanel);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(GlobalTranslations().GetItem(aHint));
    // The step of 26 is the button's width of 23 and a gap of 3, so bsWhois in slot 3 starts at
    // 81. bsClose lands far outside at 2603 until resizeEvent moves it to the right edge.
    button->setGeometry(3 + static_cast<int32_t>(aSlot) * 26, 3, ButtonWidth, ButtonHeight);
    FButtons[IndexOf(aSlot)] = button;
    return button;
}

QToolButton* TCEFDevToolsPanel::Button(TSlot aSlot) const {
    const int32_t index = IndexOf(aSlot);
    return index >= 0 && index < ButtonCount ? FButtons[index] : nullptr;
}

void TCEFDevToolsPanel::SetGripSplitter(TGripSplitter* aSplitter) {
    FGripSplitter = aSplitter;
}

void TCEFDevToolsPanel::LayoutClick(int32_t aTag) {
    if (!FResettingLayout)
        SetDevToolsLayout(aTag);
}

void TCEFDevToolsPanel::SetDevToolsLayout(int32_t aValue) {
    // The early return also means that setting the same layout again does not rearrange;
    // ArrangeDevToolsPanel does that.
    if (aValue == FDevToolsLayout)
        return;
    // Hiding leaves the last visible layout in place, so that the panel can be reopened where it
    // was; before any choice that is the bottom.
    if (aValue != dlHidden)
        FLastDevToolsLayout = aValue;
    FDevToolsLayout = aValue;
    FResettingLayout = true;
    // The layout values 0 to 2 equal the slots of their buttons, which is why the cast finds the
    // right one. dlHidden has no button and leaves the pressed one as it is.
    if (aValue >= bsLayoutLeft && aValue <= bsLayoutBottom)
        Button(static_cast<TSlot>(aValue))->setChecked(true);
    FResettingLayout = false;
    ArrangeDevToolsPanel();
}

void TCEFDevToolsPanel::ArrangeDevToolsPanel() {
    if (parentWidget() != nullptr)
        ArrangeDevToolsPanel(parentWidget()->rect());
}

void TCEFDevToolsPanel::ArrangeDevToolsPanel(const QRect& aArea) {
    TGripSplitter* splitter = FGripSplitter;
    // Without a splitter nothing is placed, and a layout chosen earlier takes effect at the next
    // arrangement after SetGripSplitter.
    if (splitter == nullptr)
        return;
    // Both are hidden and taken out of their alignment first, and each gets its new alignment only
    // once its geometry is set.
    hide();
    splitter->hide();
    splitter->SetControl(this);
    SetWidgetAlign(this, TAlign::alNone);
    splitter->SetAlign(TAlign::alNone);
    // The third or half is measured on the whole parent, while aArea gives the position and the
    // other dimension.
    const int32_t tabWidth = parentWidget() != nullptr ? parentWidget()->width() : aArea.width();
    const int32_t tabHeight = parentWidget() != nullptr ? parentWidget()->height() : aArea.height();
    QRect panel;
    QRect bar;
    TAlign align = TAlign::alNone;
    auto direction = TGripSplitter::TSplitterDirection::sdVertical;
    switch (FDevToolsLayout) {
    case dlLeft:
        panel = QRect(aArea.left(), aArea.top(), tabWidth / 3, aArea.height());
        bar = QRect(panel.width() + 1, aArea.top(), SplitterSize, aArea.height());
        align = TAlign::alLeft;
        break;
    case dlRight:
        // QRect's right() is the last column inside, hence the + 1. In an area and tab 1200 wide
        // the panel starts at 1199 + 1 - 400 = 800, and the bar takes 795 to 799.
        panel = QRect(aArea.right() + 1 - tabWidth / 3, aArea.top(), tabWidth / 3, aArea.height());
        bar = QRect(panel.left() - SplitterSize, aArea.top(), SplitterSize, aArea.height());
        align = TAlign::alRight;
        break;
    case dlBottom:
        // The same holds for bottom(): with a height of 600 the panel starts at 300 and the bar at
        // 295.
        panel = QRect(aArea.left(), aArea.bottom() + 1 - tabHeight / 2, aArea.width(), tabHeight / 2);
        bar = QRect(aArea.left(), panel.top() - SplitterSize, aArea.width(), SplitterSize);
        align = TAlign::alBottom;
        direction = TGripSplitter::TSplitterDirection::sdHorizontal;
        break;
    default:
        // A hidden layout needs no more than this, as both widgets were hidden above; the splitter
        // lets go of the panel.
        splitter->setEnabled(false);
        splitter->SetControl(nullptr);
        return;
    }
    setGeometry(panel);
    SetWidgetAlign(this, align);
    show();
    splitter->SetDirection(direction);
    splitter->setGeometry(bar);
    splitter->SetAlign(align);
    splitter->setEnabled(true);
    splitter->show();
}

void TCEFDevToolsPanel::InspectPage(QWebEnginePage* aInspected) {
    // The former page is released before the view can be deleted or given to another page.
    // FInspected is a QPointer, so a page destroyed in the meantime reads as null and is skipped.
    if (FInspected != nullptr && FInspected != aInspected)
        FInspected->setDevToolsPage(nullptr);
    FInspected = aInspected;
    if (aInspected == nullptr) {
        delete FDevToolsView;
        FDevToolsView = nullptr;
        return;
    }
    // The view is made for the first inspected page, with that page's profile, and is reused until
    // InspectPage(nullptr) deletes it.
    if (FDevToolsView == nullptr) {
        FDevToolsView = new QWebEngineView(aInspected->profile(), FDevTools);
        FDevToolsView->show();
        FDevTools->UpdateSize();
    }
    aInspected->setDevToolsPage(FDevToolsView->page());
}

void TCEFDevToolsPanel::LoadImages(const TPanelIconSource& aIcons) {
    for (const TButtonRow& row : Buttons) {
        QImage glyph;
        // Qt greys a disabled button's glyph itself.
        if (aIcons.LoadIcon(row.Icon, 16, static_cast<uint32_t>(ColorToRGB(clBtnFace)), glyph))
            Button(row.Slot)->setIcon(QIcon(QPixmap::fromImage(glyph)));
    }
}

void TCEFDevToolsPanel::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    FDevButtonPanel->setGeometry(0, 0, width(), ButtonPanelHeight);
    // The button panel has its new width by now: at 400 the close button moves to 400 - 3 - 23 =
    // 374.
    if (QToolButton* close = Button(bsClose))
        close->move(FDevButtonPanel->width() - 3 - close->width(), 3);
    // The docking window gets the height below the buttons; a panel lower than 28 gives it 0, not
    // a negative height.
    FDevTools->setGeometry(0, ButtonPanelHeight, width(), std::max(0, height() - ButtonPanelHeight));
}
