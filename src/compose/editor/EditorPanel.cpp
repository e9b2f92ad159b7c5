/*
 * Builds the rich-text editor with its tool bar and keeps the two in step in both directions. A
 * click or pick on the bar becomes a format merged into the selection, while the editor's caret
 * and format signals run UpdateToolbarState, which sets the bar from the text. FUpdating separates
 * the directions: while the bar is being set, CanCommand is false and the bar's format handlers
 * return without touching the text. Pictures and links go in through a text cursor, and loading
 * and saving work on the editor's document as RTF or plain text.
 */
#include "compose/editor/EditorPanel.h"

#include <utility>

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QImageReader>
#include <QInputDialog>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextList>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "compose/editor/ColorComboBox.h"
#include "compose/editor/EditorLog.h"
#include "compose/editor/EditorPictures.h"
#include "compose/editor/RichTextRTFReader.h"
#include "compose/editor/RichTextRTFWriter.h"
#include "compose/editor/SyntaxRichEdit.h"
#include "compose/rtf/FontSizeTable.h"
#include "i18n/TranslationsEx.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// 0x00BBGGRR, as the colour list holds its colours.
QColor ColorOf(uint32_t aValue) {
    return QColor(int(aValue & 0xFF), int((aValue >> 8) & 0xFF), int((aValue >> 16) & 0xFF));
}

// The reverse of ColorOf, without the alpha channel: pure red gives 0x0000FF.
uint32_t ValueOf(const QColor& aColor) {
    return uint32_t(aColor.red()) | (uint32_t(aColor.green()) << 8) | (uint32_t(aColor.blue()) << 16);
}

// The schemes a message's link may lead to; anything else (javascript:, file: ...) is refused.
bool IsLinkAddress(const QUrl& aAddress) {
    static const QStringList schemes = {QStringLiteral("http"),   QStringLiteral("https"),
                                        QStringLiteral("mailto"), QStringLiteral("ftp"),
                                        QStringLiteral("news"),   QStringLiteral("nntp")};
    return aAddress.isValid() && schemes.contains(aAddress.scheme().toLower()) &&
           (!aAddress.host().isEmpty() || !aAddress.path().isEmpty());
}

constexpr int32_t BiggestSizeIndex = TFontSizeTable::Count - 1;
// The smaller button stops here; entry 0 is reached only by text that has that size already.
constexpr int32_t SmallestStepIndex = 1;

} // namespace

TEditorPanel::TEditorPanel(QWidget* aParent) : QWidget(aParent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FButtonPnl = new QWidget(this);
    FButtonPnl->setObjectName(QStringLiteral("EditorToolBar"));
    layout->addWidget(FButtonPnl);
    FEditor = new TSyntaxRichEdit(this);
    FEditor->setObjectName(QStringLiteral("MsgEditor"));
    FEditor->setLineWrapMode(QTextEdit::WidgetWidth);
    // The text is written on white paper whatever the theme: what the editor shows is what a reader
    // sees, whose program shows a message without colours black on white.
    QPalette paper = FEditor->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    paper.setColor(QPalette::Link, QColor(0, 0, 238));
    FEditor->setPalette(paper);
    // The program's style sheet paints over a palette; the editor's own sheet wins over it.
    FEditor->setStyleSheet(QStringLiteral("QTextEdit { background-color: white; color: black; }"));
    layout->addWidget(FEditor, 1);
    CreateToolbar();

    // The starting size is set twice: as the document's default font, for text that carries no
    // size of its own, and as the current format, for what is typed next. The table holds heights,
    // so PointsOf converts the entry to points first.
    QTextCharFormat format;
    format.setFontPointSize(TFontSizeTable::PointsOf(TFontSizeTable::HeightAt(DefaultSizeIndex)));
    QFont font = FEditor->document()->defaultFont();
    font.setPointSizeF(format.fontPointSize());
    FEditor->document()->setDefaultFont(font);
    FEditor->mergeCurrentCharFormat(format);
    // Both signals are needed: the caret can move without a change of format, for instance into a
    // paragraph aligned differently, and the format can change while the caret stays.
    connect(FEditor, &QTextEdit::cursorPositionChanged, this, &TEditorPanel::UpdateToolbarState);
    connect(FEditor, &QTextEdit::currentCharFormatChanged, this, &TEditorPanel::UpdateToolbarState);
    // A virtual call in a constructor runs this class's version, so a derived panel's override is
    // not reached from here.
    UpdateTranslation();
    UpdateToolbarState();
}

QToolButton* TEditorPanel::AddButton(const QString& aObjectName, const QString& aCaption, bool aCheckable) {
    auto* button = new QToolButton(FButtonPnl);
    button->setObjectName(aObjectName);
    button->setText(aCaption);
    button->setCheckable(aCheckable);
    button->setAutoRaise(true);
    // Without focus of its own, a clicked button leaves the caret and the keyboard in the text.
    button->setFocusPolicy(Qt::NoFocus);
    // Needs the bar's layout to exist already; CreateToolbar makes it before the first button.
    FButtonPnl->layout()->addWidget(button);
    return button;
}

void TEditorPanel::CreateToolbar() {
    // Giving the panel as parent installs the layout on it, which AddButton relies on. The buttons
    // appear in the order of the calls below.
    auto* bar = new QHBoxLayout(FButtonPnl);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    auto styled = [](QToolButton* aButton, auto aSet) {
        QFont font(QStringLiteral("Times New Roman"));
        aSet(font);
        aButton->setFont(font);
        return aButton;
    };
    FBoldBtn = styled(AddButton(QStringLiteral("BoldBtn"), QStringLiteral("B"), true),
                      [](QFont& aFont) { aFont.setBold(true); });
    FItalicBtn = styled(AddButton(QStringLiteral("ItalicBtn"), QStringLiteral("I"), true),
                        [](QFont& aFont) { aFont.setItalic(true); });
    FStrikeBtn = styled(AddButton(QStringLiteral("StrikeBtn"), QStringLiteral("S"), true),
                        [](QFont& aFont) { aFont.setStrikeOut(true); });
    FUnderlineBtn = styled(AddButton(QStringLiteral("UnderlineBtn"), QStringLiteral("U"), true),
                           [](QFont& aFont) { aFont.setUnderline(true); });
    bar->addSpacing(6);
    FBulletsBtn = AddButton(QStringLiteral("BulletsBtn"), QStringLiteral("\u2022"), true);
    bar->addSpacing(6);
    FAlignLeftBtn = AddButton(QStringLiteral("AlignLeftBtn"), QStringLiteral("\u2630"), true);
    FAlignCenterBtn = AddButton(QStringLiteral("AlignCenterBtn"), QStringLiteral("\u2261"), true);
    FAlignRightBtn = AddButton(QStringLiteral("AlignRightBtn"), QStringLiteral("\u2637"), true);
    FAlignGroup = new QButtonGroup(this);
    FAlignGroup->setExclusive(true);
    // The Qt alignment value serves as the button's id, so idClicked can cast it straight back to
    // an alignment and UpdateToolbarState can find the button by it.
    FAlignGroup->addButton(FAlignLeftBtn, int(Qt::AlignLeft));
    FAlignGroup->addButton(FAlignCenterBtn, int(Qt::AlignHCenter));
    FAlignGroup->addButton(FAlignRightBtn, int(Qt::AlignRight));
    bar->addSpacing(6);
    FFontSizeIncBtn = AddButton(QStringLiteral("FontSizeIncBtn"), QStringLiteral("A\u25B4"), false);
    FFontSizeDecBtn = AddButton(QStringLiteral("FontSizeDecBtn"), QStringLiteral("A\u25BE"), false);
    bar->addSpacing(6);
    FFontNamesCb = new QComboBox(FButtonPnl);
    FFontNamesCb->setObjectName(QStringLiteral("FontNamesCb"));
    FFontNamesCb->setFocusPolicy(Qt::NoFocus);
    FFontNamesCb->setFixedWidth(145);
    FFontNamesCb->addItems(QFontDatabase::families());
    bar->addWidget(FFontNamesCb);
    bar->addSpacing(6);
    FColorCb = new TColorComboBox(FButtonPnl);
    FColorCb->setObjectName(QStringLiteral("ColorCb"));
    FColorCb->setFocusPolicy(Qt::NoFocus);
    FColorCb->setFixedWidth(145);
    bar->addWidget(FColorCb);
    bar->addSpacing(6);
    FPictureBtn = AddButton(QStringLiteral("InsertPictureBtn"), QStringLiteral("\u25A3"), false);
    // Hidden until SetAcceptsPictures turns pictures on.
    FPictureBtn->setVisible(false);
    FLinkBtn = AddButton(QStringLiteral("InsertLinkBtn"), QStringLiteral("\u2197"), false);
    bar->addSpacing(6);
    FSpellCheckBtn = AddButton(QStringLiteral("EditorSpellCheckBtn"), QStringLiteral("ABC\u2713"), false);
    bar->addStretch(1);

    // Connects a checkable button to one format property. The toggled signal also fires when
    // UpdateToolbarState calls setChecked, hence the CanCommand test. The format holds just the
    // property set by aApply, so merging it leaves the selection's other formatting alone.
    auto toggle = [this](QToolButton* aButton, auto aApply) {
        connect(aButton, &QToolButton::toggled, this, [this, aApply](bool aOn) {
            if (!CanCommand())
                return;
            QTextCharFormat format;
            aApply(format, aOn);
            FEditor->mergeCurrentCharFormat(format);
        });
    };
    toggle(FBoldBtn, [](QTextCharFormat& aFormat, bool aOn) {
        aFormat.setFontWeight(aOn ? QFont::Bold : QFont::Normal);
    });
    toggle(FItalicBtn, [](QTextCharFormat& aFormat, bool aOn) { aFormat.setFontItalic(aOn); });
    toggle(FStrikeBtn, [](QTextCharFormat& aFormat, bool aOn) { aFormat.setFontStrikeOut(aOn); });
    // The user's own underline, which spelling marks never touch.
    connect(FUnderlineBtn, &QToolButton::toggled, this, [this](bool aOn) {
        if (CanCommand())
            FEditor->SetNormalUnderline(aOn);
    });
    connect(FBulletsBtn, &QToolButton::toggled, this, [this](bool aOn) {
        if (CanCommand())
            SetBullets(aOn);
    });
    // idClicked comes from clicks and not from setChecked, so setting the bar does not realign the
    // paragraph.
    connect(FAlignGroup, &QButtonGroup::idClicked, this, [this](int aAlignment) {
        if (CanCommand())
            FEditor->setAlignment(Qt::Alignment(aAlignment));
    });
    connect(FFontSizeIncBtn, &QToolButton::clicked, this, &TEditorPanel::IncreaseFontSize);
    connect(FFontSizeDecBtn, &QToolButton::clicked, this, &TEditorPanel::DecreaseFontSize);
    // The activated signal reports a choice by the user, even of the item already shown, and stays
    // silent when the index is set from code.
    connect(FFontNamesCb, &QComboBox::activated, this, [this](int aIndex) {
        if (!CanCommand() || aIndex < 0)
            return;
        QTextCharFormat format;
        format.setFontFamilies({FFontNamesCb->itemText(aIndex)});
        FEditor->mergeCurrentCharFormat(format);
        FEditor->setFocus();
    });
    // Picking the entry already shown still applies it. That matters for text whose colour is not
    // in the list: the bar shows black for it, and choosing black then really makes it black.
    connect(FColorCb, &QComboBox::activated, this, [this] {
        if (!CanCommand() || FColorCb->Selected() == TColorComboBox::NoColor)
            return;
        QTextCharFormat format;
        format.setForeground(ColorOf(FColorCb->Selected()));
        FEditor->mergeCurrentCharFormat(format);
        FEditor->setFocus();
    });
    connect(FPictureBtn, &QToolButton::clicked, this, &TEditorPanel::PickPicture);
    connect(FLinkBtn, &QToolButton::clicked, this, &TEditorPanel::AskLink);
    // The call is virtual, so a click reaches the derived panel's override.
    connect(FSpellCheckBtn, &QToolButton::clicked, this, [this] { SpellCheckBtnClick(); });
}

void TEditorPanel::SetAcceptsPictures(bool aValue) {
    // The editor's own setting and the button change together, so the bar does not offer what the
    // editor declines.
    FEditor->SetAcceptsPictures(aValue);
    FPictureBtn->setVisible(aValue);
}

void TEditorPanel::InsertPicture(const QImage& aPicture) {
    // A null image is what a failed read in PickPicture yields; it ends here with the text
    // unchanged.
    if (!CanCommand() || aPicture.isNull())
        return;
    QTextCursor cursor = FEditor->textCursor();
    const QString id = InsertEditorPicture(cursor, aPicture);
    // The insertion worked on a copy of the editor's cursor, so the caret moves to its new place
    // only when the copy is set back.
    FEditor->setTextCursor(cursor);
    qCDebug(lcEditor).noquote() << "shows the picture" << id << "of" << aPicture.width() << "x"
                                << aPicture.height();
}

bool TEditorPanel::InsertLink(const QString& aAddress) {
    const QUrl address = QUrl::fromUserInput(aAddress.trimmed());
    if (!CanCommand() || !IsLinkAddress(address))
        return false;
    QTextCursor cursor = FEditor->textCursor();
    // One edit block makes inserting the address and formatting it a single undo step.
    cursor.beginEditBlock();
    QTextCharFormat link;
    link.setAnchor(true);
    // The link target is stored percent-encoded, while the text inserted below uses the more
    // readable form of the same address.
    link.setAnchorHref(address.toString(QUrl::FullyEncoded));
    link.setFontUnderline(true);
    if (cursor.hasSelection()) {
        cursor.mergeCharFormat(link);
        // Drops the selection and leaves the caret behind the link, where the format for further
        // typing is set below.
        cursor.setPosition(cursor.selectionEnd());
    } else {
        // The address takes the formatting at the caret, such as font and size, before the link
        // properties are merged over it.
        const QTextCharFormat around = cursor.charFormat();
        const int start = cursor.position();
        cursor.insertText(address.toString(), around);
        const int end = cursor.position();
        // Selects exactly the inserted text, from the remembered start to the caret. If the caret
        // was at 20 and 18 characters went in, that is 20 to 38.
        cursor.setPosition(start, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(link);
        cursor.setPosition(end);
    }
    cursor.endEditBlock();
    qCDebug(lcEditor).noquote() << "links to" << link.anchorHref();
    // What is typed after the link is no part of it.
    QTextCharFormat plain = cursor.charFormat();
    plain.setAnchor(false);
    plain.setAnchorHref(QString());
    plain.setFontUnderline(false);
    // With no selection, this sets the format of the next insertion and leaves existing text as it
    // is.
    cursor.setCharFormat(plain);
    FEditor->setTextCursor(cursor);
    return true;
}

void TEditorPanel::PickPicture() {
    qCDebug(lcEditor) << "asks for a picture";
    QStringList patterns;
    // Builds the file filter from the formats the installed image plugins can read, as in "*.png
    // *.jpg".
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    const QString file = QFileDialog::getOpenFileName(
        this, Text(3), QString(), Text(3) + QStringLiteral(" (") + patterns.join(u' ') + u')');
    if (file.isEmpty())
        return;
    QImageReader reader(file);
    InsertPicture(reader.read());
    FEditor->setFocus();
}

void TEditorPanel::AskLink() {
    qCDebug(lcEditor) << "asks for a link's address";
    bool accepted = false;
    const QString address = QInputDialog::getText(this, Text(18), Text(18), QLineEdit::Normal,
                                                  QStringLiteral("https://"), &accepted);
    if (accepted)
        static_cast<void>(InsertLink(address));
    FEditor->setFocus();
}

void TEditorPanel::UpdateTranslation() {
    const std::pair<QToolButton*, int32_t> hints[] = {
        {FBoldBtn, 1236},        {FItalicBtn, 1237},      {FStrikeBtn, 1238},      {FUnderlineBtn, 1239},
        {FBulletsBtn, 1240},     {FAlignLeftBtn, 1241},   {FAlignCenterBtn, 1242}, {FAlignRightBtn, 1243},
        {FFontSizeIncBtn, 1244}, {FFontSizeDecBtn, 1245}, {FSpellCheckBtn, 1246},  {FPictureBtn, 3},
        {FLinkBtn, 18}};
    for (const auto& [button, text] : hints)
        button->setToolTip(Text(text));
    // The colour names are item texts, so the list has to be filled again in the new language.
    FColorCb->PopulateList();
}

void TEditorPanel::UpdateToolbarState() {
    // Must be set before the first setChecked. Otherwise, with a selection of mixed text, checking
    // the bold button to show the caret's format would make the whole selection bold.
    FUpdating = true;
    const QTextCharFormat format = FEditor->currentCharFormat();
    // Text without a size of its own reports 0 and is shown in the document's default size.
    const double points =
        format.fontPointSize() > 0 ? format.fontPointSize() : FEditor->document()->defaultFont().pointSizeF();
    FFontDimIdx = TFontSizeTable().GetFontSizeIndex(float(points));
    FBoldBtn->setChecked(format.fontWeight() >= QFont::Bold);
    FItalicBtn->setChecked(format.fontItalic());
    FStrikeBtn->setChecked(format.fontStrikeOut());
    // Asks the editor and not the character format, because underlining in this editor may also be
    // a spelling mark.
    FUnderlineBtn->setChecked(FEditor->HasNormalUnderline());
    const Qt::Alignment alignment = FEditor->alignment() & Qt::AlignHorizontal_Mask;
    // Alignments without a button, such as justified, show as left. The group is exclusive, so
    // checking one button releases the other two.
    QAbstractButton* aligned = FAlignGroup->button(alignment == Qt::AlignHCenter ? int(Qt::AlignHCenter)
                                                   : alignment == Qt::AlignRight ? int(Qt::AlignRight)
                                                                                 : int(Qt::AlignLeft));
    aligned->setChecked(true);
    const QTextList* list = FEditor->textCursor().currentList();
    // Only disc lists count as bullets; in a numbered list the button stays up.
    FBulletsBtn->setChecked(list != nullptr && list->format().style() == QTextListFormat::ListDisc);
    const QStringList families = format.fontFamilies().toStringList();
    // A family missing from the combo gives -1 from findText, which leaves the box without a
    // selection.
    FFontNamesCb->setCurrentIndex(families.isEmpty() ? -1 : FFontNamesCb->findText(families.first()));
    const uint32_t color =
        format.hasProperty(QTextFormat::ForegroundBrush) ? ValueOf(format.foreground().color()) : 0;
    // Text with no colour, or with one outside the list, is shown as black, entry 0x000000.
    FColorCb->SetSelected(FColorCb->KnownColor(color) ? color : 0);
    FUpdating = false;
}

// aIndex must be a valid table entry; both callers check their limit first. The size is absolute,
// so a selection of mixed sizes ends up in one size, a step away from the size the bar had read.
void TEditorPanel::SetSelectionSizeIndex(int32_t aIndex) {
    FFontDimIdx = aIndex;
    QTextCharFormat format;
    format.setFontPointSize(TFontSizeTable::PointsOf(TFontSizeTable::HeightAt(aIndex)));
    FEditor->mergeCurrentCharFormat(format);
}

void TEditorPanel::IncreaseFontSize() {
    if (CanCommand() && FFontDimIdx < BiggestSizeIndex)
        SetSelectionSizeIndex(FFontDimIdx + 1);
}

void TEditorPanel::DecreaseFontSize() {
    // From entry 2 this goes to 1 and stops; at entry 1 or 0 it does nothing.
    if (CanCommand() && FFontDimIdx > SmallestStepIndex)
        SetSelectionSizeIndex(FFontDimIdx - 1);
}

void TEditorPanel::SetBullets(bool aOn) {
    QTextCursor cursor = FEditor->textCursor();
    cursor.beginEditBlock();
    if (aOn) {
        cursor.createList(QTextListFormat::ListDisc);
    } else if (QTextList* list = cursor.currentList()) {
        list->remove(cursor.block());
        QTextBlockFormat block = cursor.blockFormat();
        // Taking a block out of its list leaves it indented, so the indent is cleared to bring it
        // back to the margin.
        block.setIndent(0);
        cursor.setBlockFormat(block);
    }
    cursor.endEditBlock();
}

bool TEditorPanel::LoadFromRTF(const QString& aRTF) {
    return LoadRTFIntoDocument(aRTF, *FEditor->document());
}

void TEditorPanel::LoadFromText(const QString& aText) {
    FEditor->setPlainText(aText);
}

QString TEditorPanel::SaveToRTF() const {
    return DocumentToRTF(*FEditor->document());
}

QString TEditorPanel::SaveToPlainText() const {
    return FEditor->toPlainText();
}

bool TEditorPanel::Modified() const {
    return FEditor->document()->isModified();
}

void TEditorPanel::SetModified(bool aValue) {
    FEditor->document()->setModified(aValue);
}
