#include "viewers/TextViewer.h"

#include <QLayout>
#include <QTextEdit>

#include "viewers/ViewerLog.h"
#include "viewers/ViewerText.h"

TTextViewer::TTextViewer(QWidget* aParent) : TAttachmentPanel(aParent) {}

void TTextViewer::CreateObjects() {
    TAttachmentPanel::CreateObjects();
    FEditor = new QTextEdit(this);
    FEditor->setObjectName(QStringLiteral("TextViewerEditor"));
    FEditor->setReadOnly(true);
    FEditor->setFrameShape(QFrame::NoFrame);
    FEditor->setLineWrapMode(QTextEdit::WidgetWidth);
    FEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FEditor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A document reads as on paper: its own colours assume a white page.
    FEditor->setStyleSheet(QStringLiteral("QTextEdit { background-color: white; color: black; }"));
    layout()->addWidget(FEditor);
}

bool TTextViewer::LoadFromBytes(const QByteArray& aBytes) {
    if (FEditor == nullptr || !TAttachmentPanel::LoadFromBytes(aBytes))
        return false;
    const TViewerText text = DecodeViewerText(aBytes);
    if (text.IsHTML)
        FEditor->setHtml(text.Text);
    else
        FEditor->setPlainText(text.Text);
    qCDebug(lcViewers).noquote() << "text viewer shows" << FileName()
                                 << (text.IsHTML ? "formatted" : "as text") << "in"
                                 << FEditor->document()->characterCount() << "characters";
    return true;
}

void TTextViewer::SetFocusedComponent() {
    if (FEditor != nullptr && isVisible())
        FEditor->setFocus();
}
