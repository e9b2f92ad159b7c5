#include "ui/PanelManager.h"

#include <algorithm>

#include <QLabel>
#include <QMetaObject>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "ui/ChildPanel.h"
#include "ui/CustomUxTheme.h"
#include "ui/DialogTexts.h"
#include "ui/ImgLibrary.h"
#include "ui/PanelEx.h"
#include "ui/ScrollBoxEx.h"
#include "ui/UiLog.h"

namespace {

constexpr int32_t TextAdd = 1185;
constexpr int32_t TextTitle = 113;
constexpr int32_t AddIcon = 4;
constexpr int TitleHeight = 26;

QColor ToQColor(TColor aColor) {
    const auto rgb = plat::COLORREF(ColorToRGB(aColor));
    return QColor(plat::GetRValue(rgb), plat::GetGValue(rgb), plat::GetBValue(rgb));
}

TColor FromQColor(const QColor& aColor) {
    return TColor(plat::RGB(uint8_t(aColor.red()), uint8_t(aColor.green()), uint8_t(aColor.blue())));
}

} // namespace

TPanelManager::TPanelManager(QWidget* aParent) : TScrollBoxExChildPanel(aParent) {}

TPanelManager::~TPanelManager() = default;

TColor TPanelManager::BaseColour() const {
    TColor colour = clBtnFace;
    TStyleServices* style = TCustomUxTheme::ActiveStyle();
    if (FTryUseThemes && UseThemedStyle() && style != nullptr &&
        style->GetElementColor(TThemedElement::tpPanelBackground, TElementColor::ecFillColor, colour))
        return colour;
    return clBtnFace;
}

void TPanelManager::CreateObjects() {
    TScrollBoxExChildPanel::CreateObjects();
    const QColor base = ToQColor(BaseColour());
    FTitlePnl = new TPanelEx(this);
    FTitlePnl->SetColor(base);
    FTitlePnl->setGeometry(0, 0, width(), TitleHeight);
    FAddBtn = new QToolButton(FTitlePnl);
    FAddBtn->resize(23, 22);
    FAddBtn->setAutoRaise(true);
    FAddBtn->setToolTip(DialogText(TextAdd, "Add"));
    QObject::connect(FAddBtn, &QToolButton::clicked, this, [this] { static_cast<void>(AddChildPanel()); });
    FTitleLbl = new QLabel(DialogText(TextTitle, "Title"), FTitlePnl);
    QFont bold = FTitleLbl->font();
    bold.setBold(true);
    FTitleLbl->setFont(bold);
    FTitleLbl->adjustSize();
    PlaceAddButton();

    FPanelSBx = new QScrollArea(this);
    FPanelSBx->setFrameShape(QFrame::NoFrame);
    FPanelSBx->setWidgetResizable(false);
    FPanelSBx->setWidget(new QWidget);
    FPanelSBx->widget()->setAutoFillBackground(true);
    QPalette palette = FPanelSBx->widget()->palette();
    palette.setColor(QPalette::Window, base);
    FPanelSBx->widget()->setPalette(palette);
    FPanelSBx->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FPanelSBx->setVerticalScrollBarPolicy(FAutoStretch ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    FPanelSBx->setGeometry(0, TitleHeight, width(), std::max(0, height() - TitleHeight));
}

void TPanelManager::AfterCreation() {
    TScrollBoxExChildPanel::AfterCreation();
    LoadImages();
}

void TPanelManager::LoadImages() {
    if (FAddBtn && FImages != nullptr) {
        QImage glyph;
        if (FImages->LoadImage(AddIcon, glyph, BaseColour(), false, 16, 16))
            FAddBtn->setIcon(QIcon(QPixmap::fromImage(glyph)));
    }
}

QWidget* TPanelManager::PanelBox() const {
    return FPanelSBx ? FPanelSBx->widget() : nullptr;
}

QString TPanelManager::Title() const {
    return FTitleLbl ? FTitleLbl->text() : QString();
}

void TPanelManager::SetTitle(const QString& aValue) {
    if (!FTitleLbl)
        return;
    FTitleLbl->setText(aValue);
    FTitleLbl->adjustSize();
    PlaceAddButton();
}

TColor TPanelManager::TitleBkg() const {
    return FTitlePnl ? FromQColor(FTitlePnl->Color()) : clNone;
}

void TPanelManager::SetTitleBkg(TColor aValue) {
    if (FTitlePnl)
        FTitlePnl->SetColor(ToQColor(aValue));
}

void TPanelManager::SetAutoStretch(bool aValue) {
    FAutoStretch = aValue;
    if (FPanelSBx)
        FPanelSBx->setVerticalScrollBarPolicy(aValue ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void TPanelManager::PlaceAddButton() {
    if (!FTitleLbl || !FAddBtn || !FTitlePnl)
        return;
    FTitleLbl->move(10, (TitleHeight - FTitleLbl->height()) / 2);
    FAddBtn->move(FTitleLbl->x() + FTitleLbl->width() + 10, (TitleHeight - FAddBtn->height()) / 2);
}

TChildPanel* TPanelManager::GetChildPanel(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= ChildPanelCount())
        return nullptr;
    return FChildList[size_t(aIndex)];
}

int32_t TPanelManager::ChildPanelIndex(const TChildPanel* aPanel) const {
    const auto it = std::find(FChildList.begin(), FChildList.end(), aPanel);
    return it == FChildList.end() ? -1 : int32_t(it - FChildList.begin());
}

void TPanelManager::SetModified(bool aValue) {
    FModified = aValue;
    if (aValue) {
        // The rows of a TScrollBoxEx are children of its contents widget.
        for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget())
            if (auto* box = qobject_cast<TScrollBoxEx*>(up)) {
                box->SetModified(true);
                break;
            }
    } else
        for (TChildPanel* row : FChildList)
            row->SetModified(false);
}

int32_t TPanelManager::DoAddChildPanel() {
    int32_t id = -1;
    if (FLoading || !OnAddChildPanel)
        return id;
    OnAddChildPanel(this, FPanelType, id);
    return id;
}

bool TPanelManager::CreateChildPanel(TChildPanel*& aPanel) {
    aPanel = nullptr;
    if (!FPanelSBx)
        return false;
    QWidget* box = FPanelSBx->widget();
    TChildPanel* row = FFactory ? FFactory(box) : new TChildPanel(box);
    if (row == nullptr)
        return false;
    row->SetParentMgr(this);
    const int32_t id = DoAddChildPanel();
    if (id != -1)
        row->SetID(id);
    row->SetColor(FTitlePnl ? FTitlePnl->Color() : QColor(Qt::white));
    row->SetTryUseThemes(FTryUseThemes);
    row->setGeometry(0, ChildPanelsHeight(), FPanelSBx->viewport()->width(), 0);
    row->AfterCreation(FImages);
    row->resize(row->width(), row->MaxComponentBottom() + 10);
    row->show();
    aPanel = row;
    return true;
}

TChildPanel* TPanelManager::AddChildPanel() {
    TChildPanel* row = nullptr;
    if (CreateChildPanel(row)) {
        row->SetInitializing(false);
        FChildList.push_back(row);
    }
    StretchToContents(true);
    FitChildPanelWidths();
    return row;
}

void TPanelManager::PostRemoveChildPanel(int32_t aID) {
    // Queued, so the row goes after the click of its own button has returned.
    QPointer<TPanelManager> self = this;
    QMetaObject::invokeMethod(
        this,
        [self, aID] {
            if (self)
                self->RemoveChildPanelByID(aID);
        },
        Qt::QueuedConnection);
}

void TPanelManager::RemoveChildPanelByID(int32_t aID) {
    const auto it = std::find_if(FChildList.begin(), FChildList.end(),
                                 [aID](const TChildPanel* aRow) { return aRow->ID() == aID; });
    if (it != FChildList.end()) {
        if (OnRemoveChildPanel)
            OnRemoveChildPanel(this, aID);
        static_cast<void>(RemoveChildPanel(*it));
    }
    RestackChildPanels();
    StretchToContents(true);
    FitChildPanelWidths();
}

bool TPanelManager::RemoveChildPanel(TChildPanel* aPanel) {
    const auto it = std::find(FChildList.begin(), FChildList.end(), aPanel);
    if (it == FChildList.end())
        return false;
    FChildList.erase(it);
    delete aPanel;
    return true;
}

void TPanelManager::RestackChildPanels() {
    int top = 0;
    for (TChildPanel* row : FChildList) {
        row->move(0, top);
        top += row->height();
    }
}

int TPanelManager::ChildPanelsHeight() const {
    int height = 0;
    for (const TChildPanel* row : FChildList)
        height += row->height();
    return height;
}

void TPanelManager::StretchToContents(bool aNotify) {
    if (FPanelSBx)
        FPanelSBx->widget()->resize(FPanelSBx->viewport()->width(), ChildPanelsHeight());
    if (!FAutoStretch || !FTitlePnl)
        return;
    resize(width(), ChildPanelsHeight() + FTitlePnl->height());
    if (!aNotify)
        return;
    for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget())
        if (auto* box = qobject_cast<TScrollBoxEx*>(up)) {
            QPointer<TScrollBoxEx> target = box;
            QMetaObject::invokeMethod(
                box,
                [target] {
                    if (target)
                        target->SetChildPanelsTop();
                },
                Qt::QueuedConnection);
            break;
        }
}

void TPanelManager::FitChildPanelWidths() {
    if (!FPanelSBx)
        return;
    int rowWidth = width();
    if (FPanelSBx->verticalScrollBar()->isVisible())
        rowWidth -= FPanelSBx->verticalScrollBar()->width();
    for (TChildPanel* row : FChildList)
        row->resize(rowWidth, row->height());
    FPanelSBx->widget()->resize(rowWidth, ChildPanelsHeight());
}

void TPanelManager::Reset() {
    SetModified(false);
    while (FChildList.size() > 1) {
        TChildPanel* row = FChildList.back();
        FChildList.pop_back();
        delete row;
    }
    if (!FChildList.empty())
        FChildList.front()->Reset();
    RestackChildPanels();
    StretchToContents(true);
}

void TPanelManager::UpdateTranslation() {
    if (FAddBtn)
        FAddBtn->setToolTip(DialogText(TextAdd, "Add"));
    if (FTitleLbl)
        FTitleLbl->setText(DialogText(TextTitle, "Title"));
    for (auto it = FChildList.rbegin(); it != FChildList.rend(); ++it)
        (*it)->UpdateTranslation();
}

void TPanelManager::resizeEvent(QResizeEvent* aEvent) {
    TScrollBoxExChildPanel::resizeEvent(aEvent);
    if (FTitlePnl)
        FTitlePnl->resize(width(), TitleHeight);
    if (FPanelSBx)
        FPanelSBx->setGeometry(0, TitleHeight, width(), std::max(0, height() - TitleHeight));
    FitChildPanelWidths();
    StretchToContents(false);
}
