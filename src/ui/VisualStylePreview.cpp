/*
 * Keeps a stack of two pages, a centred text and a panel of sample controls, and shows the panel
 * while a style is held. BuildSamples replaces the whole panel, so SetTexts saves what the rebuild
 * loses and puts it back with the style's palette and sheet. SetStyle swaps the style and picks
 * the page to match.
 */
#include "ui/VisualStylePreview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/VisualStyle.h"

TVisualStylePreview::TVisualStylePreview(QWidget* aParent) : QWidget(aParent) {
    FStack = new QStackedLayout(this);
    FUnavailableLbl = new QLabel(FTexts.Unavailable, this);
    FUnavailableLbl->setAlignment(Qt::AlignCenter);
    FStack->addWidget(FUnavailableLbl);
    BuildSamples();
    FStack->setCurrentWidget(FUnavailableLbl);
}

TVisualStylePreview::~TVisualStylePreview() = default;

void TVisualStylePreview::BuildSamples() {
    // Deleting the panel takes its controls and its stack entry along, and the QPointers to the
    // panel and the caption turn null. On the first call there is nothing to delete.
    delete FSamples;
    FSamples = new QWidget(this);
    FSamples->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(FSamples);
    auto* menu = new QMenuBar(FSamples);
    // A native menu bar would leave the panel on platforms with a global menu, out of the style
    // sheet's reach.
    menu->setNativeMenuBar(false);
    for (const QString& title : {FTexts.File, FTexts.Edit, FTexts.View, FTexts.Help})
        menu->addMenu(title);
    layout->setMenuBar(menu);
    FCaptionLbl = new QLabel(FSamples);
    layout->addWidget(FCaptionLbl);
    auto* tabs = new QTabBar(FSamples);
    tabs->addTab(FTexts.Selected);
    tabs->addTab(FTexts.Hot);
    tabs->addTab(FTexts.Normal);
    tabs->addTab(FTexts.Disabled);
    tabs->setTabEnabled(3, false);
    layout->addWidget(tabs);
    auto* row = new QHBoxLayout;
    auto* normal = new QPushButton(FTexts.Normal, FSamples);
    auto* pressed = new QPushButton(FTexts.Pressed, FSamples);
    pressed->setDown(true);
    auto* disabled = new QPushButton(FTexts.Disabled, FSamples);
    disabled->setEnabled(false);
    auto* tool = new QToolButton(FSamples);
    tool->setText(FTexts.Button);
    for (QWidget* button : std::initializer_list<QWidget*> {normal, pressed, disabled, tool})
        row->addWidget(button);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    FStack->addWidget(FSamples);
}

void TVisualStylePreview::SetTexts(const TTexts& aTexts) {
    FTexts = aTexts;
    FUnavailableLbl->setText(FTexts.Unavailable);
    // Both are read before the rebuild, which destroys the caption label and can change the
    // stack's current page.
    const QString caption = Caption();
    const bool unavailable = ShowsUnavailable();
    BuildSamples();
    SetCaption(caption);
    if (FStyle) {
        FSamples->setPalette(FStyle->Palette());
        FSamples->setStyleSheet(FStyle->StyleSheet());
    }
    FStack->setCurrentWidget(unavailable ? static_cast<QWidget*>(FUnavailableLbl) : FSamples.data());
}

void TVisualStylePreview::SetStyle(std::unique_ptr<TVisualStyle> aStyle) {
    FStyle = std::move(aStyle);
    if (!FStyle) {
        FSamples->setStyleSheet(QString());
        // Without a style the samples go back to the preview's own palette, so nothing of the
        // previous style stays on them.
        FSamples->setPalette(palette());
        FStack->setCurrentWidget(FUnavailableLbl);
        return;
    }
    FSamples->setPalette(FStyle->Palette());
    FSamples->setStyleSheet(FStyle->StyleSheet());
    FStack->setCurrentWidget(FSamples);
}

bool TVisualStylePreview::ShowsUnavailable() const {
    return FStack->currentWidget() == FUnavailableLbl;
}

QString TVisualStylePreview::Caption() const {
    return FCaptionLbl ? FCaptionLbl->text() : QString();
}

void TVisualStylePreview::SetCaption(const QString& aValue) {
    if (FCaptionLbl)
        FCaptionLbl->setText(aValue);
}
