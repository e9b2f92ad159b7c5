/*
 * Builds a fixed-size window with a read-only text area above a single OK button. The text is set
 * separately after construction, and OK closes the window through accept().
 */
#include "ui/TextViewerFrm.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/DialogTexts.h"

TTextViewerFrm::TTextViewerFrm(QWidget* aOwner)
    : TChildForm(aOwner, Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Its name among the placements the program keeps.
    setObjectName(QStringLiteral("TextViewerFrm"));
    // Only a starting title: TTextViewerLauncher::Execute replaces it with its own caption before
    // the form is shown.
    setWindowTitle(QStringLiteral("Connection error"));
    setFixedSize(750, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 0);
    layout->setSpacing(0);
    FTextMem = new QPlainTextEdit(this);
    FTextMem->setReadOnly(true);
    FTextMem->setLineWrapMode(QPlainTextEdit::NoWrap);
    FTextMem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FTextMem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(FTextMem, 1);
    auto* buttonPnl = new QWidget(this);
    // The 25-pixel button and its margins of 10 above and below fill these 45 exactly, which
    // leaves 500 - 10 - 45 = 445 pixels of height for the text.
    buttonPnl->setFixedHeight(45);
    auto* buttonLayout = new QHBoxLayout(buttonPnl);
    buttonLayout->setContentsMargins(0, 10, 0, 10);
    FOkBtn = new QPushButton(DialogText(TextOk, "OK"), buttonPnl);
    FOkBtn->setFixedSize(145, 25);
    FOkBtn->setDefault(true);
    buttonLayout->addStretch();
    buttonLayout->addWidget(FOkBtn);
    layout->addWidget(buttonPnl);
    connect(FOkBtn, &QPushButton::clicked, this, [this] { accept(); });
}

void TTextViewerFrm::SetText(const QString& aText) {
    FTextMem->setPlainText(aText);
}
