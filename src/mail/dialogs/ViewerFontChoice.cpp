/*
 * Offers the installed font families in a combo box and keeps the font name it was last given, to
 * answer with when the list is empty.
 */
#include "mail/dialogs/ViewerFontChoice.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>

#include "ui/DialogTexts.h"

TViewerFontChoice::TViewerFontChoice(QWidget* aParent) : QWidget(aParent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    FLabel = new QLabel(this);
    FList = new QComboBox(this);
    FList->setObjectName(QStringLiteral("DefaultFontCmb"));
    FList->addItems(QFontDatabase::families());
    FLabel->setBuddy(FList);
    row->addWidget(FLabel);
    row->addWidget(FList, 1);
    UpdateTranslation();
}

void TViewerFontChoice::SetFont(const QString& aFont) {
    const int font = FList->findText(aFont);
    // findText answers -1 for an unknown name, and row 0 is taken instead. In an empty list even
    // row 0 leaves the index at -1, so Font() falls back to FFont.
    FList->setCurrentIndex(font >= 0 ? font : 0);
    FFont = aFont;
}

QString TViewerFontChoice::Font() const {
    return FList->currentIndex() >= 0 ? FList->currentText() : FFont;
}

void TViewerFontChoice::UpdateTranslation() {
    FLabel->setText(DialogText(874, "Default font"));
}
