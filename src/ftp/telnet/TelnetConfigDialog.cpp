#include "ftp/telnet/TelnetConfigDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/DialogTexts.h"

namespace {

// The sixteen basic colours, 0x00BBGGRR.
constexpr int32_t BasicColors[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                   0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                   0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// Style values in the order of the list's items.
constexpr int32_t StyleValues[] = {0, 1, 2, 4, 16};

QColor ToQColor(int32_t aColor) {
    return {aColor & 0xFF, (aColor >> 8) & 0xFF, (aColor >> 16) & 0xFF};
}

QComboBox* NewColorBox(QWidget* aParent, int32_t aValue, const char* aName) {
    auto* box = new QComboBox(aParent);
    box->setObjectName(QString::fromLatin1(aName));
    auto add = [box](int32_t aColor) {
        QPixmap swatch(16, 16);
        swatch.fill(ToQColor(aColor));
        box->addItem(QIcon(swatch), ToQColor(aColor).name(), aColor);
    };
    for (const int32_t color : BasicColors)
        add(color);
    int index = box->findData(aValue & 0xFFFFFF);
    if (index < 0) {
        add(aValue & 0xFFFFFF);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
    return box;
}

} // namespace

TTelnetConfigDialog::TTelnetConfigDialog(const TValues& aValues, QWidget* aParent) : QDialog(aParent) {
    setObjectName(QStringLiteral("TelnetConfigDialog"));
    setWindowTitle(DialogText(1030, "Telnet configuration"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    FPages = new QListWidget(this);
    FPages->addItem(DialogText(780, "General"));
    FPages->addItem(DialogText(781, "Appearance"));
    FPages->setFixedWidth(180);
    FStack = new QStackedWidget(this);
    FStack->addWidget(GeneralPage());
    FStack->addWidget(AppearancePage());
    connect(FPages, &QListWidget::currentRowChanged, FStack, &QStackedWidget::setCurrentIndex);
    FPages->setCurrentRow(0);

    int cacheIndex = static_cast<int>(std::size(CacheSizes)) - 1;
    for (int i = 0; i + 1 < static_cast<int>(std::size(CacheSizes)); ++i)
        if (CacheSizes[i] == aValues.CacheSize)
            cacheIndex = i;
    FCacheSize->setCurrentIndex(cacheIndex);
    int styleIndex = 0;
    for (int i = 0; i < static_cast<int>(std::size(StyleValues)); ++i)
        if (StyleValues[i] == aValues.FontStyle)
            styleIndex = i;
    FStyle->setCurrentIndex(styleIndex);
    FSize->setValue(aValues.FontSize);
    if (!aValues.FontName.isEmpty())
        FFont->setCurrentFont(QFont(aValues.FontName));
    FForeground = NewColorBox(this, aValues.FontColor, "ForegroundCb");
    FBackground = NewColorBox(this, aValues.BackgroundColor, "BackgroundCb");
    auto* colors = static_cast<QFormLayout*>(FStack->widget(1)->layout());
    colors->insertRow(3, DialogText(970, "Foreground color"), FForeground);
    colors->insertRow(4, DialogText(971, "Background color"), FBackground);

    for (QComboBox* box : {FStyle, FForeground, FBackground})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { UpdateExample(); });
    connect(FFont, &QFontComboBox::currentFontChanged, this, [this] { UpdateExample(); });
    connect(FSize, &QSpinBox::valueChanged, this, [this] { UpdateExample(); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(DialogText(187, "Ok"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(DialogText(186, "Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* top = new QHBoxLayout;
    top->addWidget(FPages);
    top->addWidget(FStack, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);
    resize(611, 444);
    UpdateExample();
}

QWidget* TTelnetConfigDialog::GeneralPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    FCacheSize = new QComboBox(page);
    FCacheSize->setObjectName(QStringLiteral("CacheSizeCb"));
    for (const int32_t size : CacheSizes)
        FCacheSize->addItem(QString::number(size), size);
    form->addRow(DialogText(969, "Cache size"), FCacheSize);
    return page;
}

QWidget* TTelnetConfigDialog::AppearancePage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    FFont = new QFontComboBox(page);
    FFont->setObjectName(QStringLiteral("FontCb"));
    FSize = new QSpinBox(page);
    FSize->setObjectName(QStringLiteral("FontSizeEdt"));
    FSize->setRange(7, 150);
    FStyle = new QComboBox(page);
    FStyle->setObjectName(QStringLiteral("FontStyleCb"));
    FStyle->addItems({DialogText(1614, "Normal"), DialogText(1236, "Bold"), DialogText(1237, "Italic"),
                      DialogText(1239, "Underline"), DialogText(1238, "Strikethrough")});
    form->addRow(DialogText(1611, "Font name"), FFont);
    form->addRow(DialogText(1612, "Font size"), FSize);
    form->addRow(DialogText(1613, "Font style"), FStyle);
    auto* frame = new QFrame(page);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setAutoFillBackground(true);
    frame->setMinimumHeight(120);
    FExample = new QLabel(frame);
    FExample->setObjectName(QStringLiteral("ExampleLbl"));
    FExample->setAlignment(Qt::AlignCenter);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(FExample);
    form->addRow(DialogText(972, "Font example"), frame);
    return page;
}

TTelnetConfigDialog::TValues TTelnetConfigDialog::Values() const {
    return {.FontName = FFont->currentFont().family(),
            .FontSize = FSize->value(),
            .FontStyle = StyleValues[std::max(FStyle->currentIndex(), 0)],
            .FontColor = FForeground->currentData().toInt(),
            .BackgroundColor = FBackground->currentData().toInt(),
            .CacheSize = FCacheSize->currentData().toInt()};
}

void TTelnetConfigDialog::UpdateExample() {
    if (FExample == nullptr || FForeground == nullptr || FBackground == nullptr)
        return;
    const TValues values = Values();
    QFont font(values.FontName, values.FontSize);
    font.setBold((values.FontStyle & 1) != 0);
    font.setItalic((values.FontStyle & 2) != 0);
    font.setUnderline((values.FontStyle & 4) != 0);
    font.setStrikeOut((values.FontStyle & 16) != 0);
    FExample->setFont(font);
    FExample->setText(DialogText(121, "Font example") + u'\n' + values.FontName + u' ' +
                      QString::number(values.FontSize));
    QWidget* frame = FExample->parentWidget();
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, ToQColor(values.BackgroundColor));
    palette.setColor(QPalette::WindowText, ToQColor(values.FontColor));
    frame->setPalette(palette);
    FExample->setPalette(palette);
}

bool TTelnetConfigDialog::Edit(QWidget* aParent, TValues& aValues) {
    TTelnetConfigDialog dialog(aValues, aParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    aValues = dialog.Values();
    return true;
}
