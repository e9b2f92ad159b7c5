/*
 * Shows a text attachment in a read-only editor and prints it from there. CreateObjects builds the
 * print button and the editor; until it has run, both pointers are null and the other methods
 * check for that. LoadFromBytes hands the bytes to the base class first, then decodes them with
 * DecodeViewerText and fills the editor as HTML or plain text. Printing takes the editor's
 * document, not the bytes, so it prints what was decoded.
 */
#include "viewers/TextViewer.h"

#include <QLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

#include "i18n/TranslationsEx.h"
#include "viewers/ViewerLog.h"
#include "viewers/ViewerPrinting.h"
#include "viewers/ViewerText.h"

namespace {

constexpr int32_t TextPrint = 1140;

// Looks at the direct children of the root frame, so a table nested in another table's cell is not
// counted. The cast gives null for frames that are not tables.
int TableCount(const QTextDocument& aDocument) {
    int count = 0;
    for (const QTextFrame* frame : aDocument.rootFrame()->childFrames())
        count += qobject_cast<const QTextTable*>(frame) != nullptr ? 1 : 0;
    return count;
}

// Lines that start with a list's marker, a bullet or a number with its stop, as the reader writes
// them from a word processor's list text; a line break inside a paragraph starts a line too.
int ListItemCount(const QTextDocument& aDocument) {
    // The white space required after the marker keeps a line that opens with a number such as 1.5
    // from counting, while "1. Milk" counts. Being static, the pattern is compiled once.
    static const QRegularExpression marker(QStringLiteral("(^|\u2028)\\s*(\u2022|\\d+[.)])\\s"));
    int count = 0;
    for (QTextBlock block = aDocument.begin(); block.isValid(); block = block.next())
        for (auto it = marker.globalMatch(block.text()); it.hasNext(); it.next())
            ++count;
    return count;
}

} // namespace

TTextViewer::TTextViewer(QWidget* aParent) : TAttachmentPanel(aParent) {}

void TTextViewer::CreateObjects() {
    // The base goes first, as the layout the editor is added to below is not made in this class.
    TAttachmentPanel::CreateObjects();
    FPrintBtn = new QToolButton(this);
    FPrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    FPrintBtn->setAutoRaise(true);
    connect(FPrintBtn, &QToolButton::clicked, this, &TTextViewer::PrintBtnClick);
    Buttons()->insertWidget(1, FPrintBtn);
    FEditor = new QTextEdit(this);
    FEditor->setObjectName(QStringLiteral("TextViewerEditor"));
    FEditor->setReadOnly(true);
    FEditor->setFrameShape(QFrame::NoFrame);
    FEditor->setLineWrapMode(QTextEdit::WidgetWidth);
    FEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Must follow setReadOnly, which sets the interaction flags itself and would drop selection by
    // keyboard.
    FEditor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A document reads as on paper: its own colours assume a white page.
    FEditor->setStyleSheet(QStringLiteral("QTextEdit { background-color: white; color: black; }"));
    layout()->addWidget(FEditor);
    // The base gave its texts before the print button was there.
    UpdateTranslation();
}

bool TTextViewer::LoadFromBytes(const QByteArray& aBytes) {
    // The editor is tested first, so before CreateObjects the base class is not given the bytes
    // either.
    if (FEditor == nullptr || !TAttachmentPanel::LoadFromBytes(aBytes))
        return false;
    const TViewerText text = DecodeViewerText(aBytes);
    if (text.IsHTML)
        FEditor->setHtml(text.Text);
    else
        FEditor->setPlainText(text.Text);
    // The logging macro evaluates its arguments only when debug output is on for this category, so
    // the two counts, which walk the document, normally cost nothing.
    qCDebug(lcViewers).noquote() << "text viewer shows" << FileName()
                                 << (text.IsHTML ? "formatted" : "as text") << "in"
                                 << FEditor->document()->characterCount() << "characters and"
                                 << TableCount(*FEditor->document()) << "tables and"
                                 << ListItemCount(*FEditor->document()) << "list items";
    return true;
}

void TTextViewer::UpdateTranslation() {
    TAttachmentPanel::UpdateTranslation();
    // The base class also calls this while the button does not exist yet, which is why
    // CreateObjects calls it again at its end.
    if (FPrintBtn != nullptr) {
        FPrintBtn->setText(GlobalTranslations().GetItem(TextPrint));
        FPrintBtn->setToolTip(FPrintBtn->text());
    }
}

void TTextViewer::PrintBtnClick() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(FileName());
    // A declined dialog ends here quietly; the warning is only for a confirmed print that PrintTo
    // refused.
    if (AskPrinter(this, printer) && !PrintTo(printer))
        qCWarning(lcViewers).noquote() << "could not print" << FileName();
}

bool TTextViewer::PrintTo(QPrinter& aPrinter) {
    if (FEditor == nullptr)
        return false;
    aPrinter.setDocName(FileName());
    // The margins are screen pixels; the page layout takes points.
    const QMargins margins = ViewerPrinterMargins(DownloadManager());
    // At 96 dots per inch a margin of 50 pixels becomes 50 * 72 / 96 = 37.5 points. qMax keeps a
    // reported resolution of 0 from dividing by zero. The horizontal resolution serves all four
    // margins.
    const double points = 72.0 / qMax(1, logicalDpiX());
    aPrinter.setPageMargins(QMarginsF(margins.left() * points, margins.top() * points,
                                      margins.right() * points, margins.bottom() * points),
                            QPageLayout::Point);
    // QTextDocument::print returns nothing, so true below means that the document was handed to
    // the printer.
    FEditor->document()->print(&aPrinter);
    return true;
}

void TTextViewer::SetFocusedComponent() {
    // A viewer that is not visible, such as one in a background tab, does not ask for the focus.
    if (FEditor != nullptr && isVisible())
        FEditor->setFocus();
}
