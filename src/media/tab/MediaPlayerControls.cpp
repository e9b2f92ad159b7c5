/*
 * Builds the control bar and turns its clicks and slider moves into callbacks. A click goes
 * through Clicked, which picks the matching callback or, for the two open buttons, asks in a
 * dialog first and leaves the answer in the public fields before the callback runs. The position
 * setters go the other way and hold FUpdatingState up while they change a widget, so that the
 * player's own update isn't reported back as the user's. The button tables are indexed by TButton
 * and must keep its order.
 */
#include "media/tab/MediaPlayerControls.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "core/MailValueHelpers.h"
#include "media/tab/SimpleProgressBar.h"
#include "shell/PanelIconSource.h"
#include "shell/TabContentsPanel.h"
#include "ui/Colors.h"
#include "ui/DialogTexts.h"

namespace {

// Name becomes the button's object name, Hint and English go together to DialogText for the
// tooltip, and Icon is the number given to LoadIcon.
struct TButtonRow {
    const char* Name;
    int32_t Hint;
    const char* English;
    int32_t Icon;
};

// In TButton order; laid out in the order of LayoutOrder.
constexpr TButtonRow ButtonRows[TMediaPlayerControls::ButtonCount] = {
    {"PlayBtn", 1218, "Play", 118},
    {"PauseBtn", 1219, "Pause", 153},
    {"StopBtn", 1145, "Stop", 175},
    {"NextBtn", 1221, "Next", 148},
    {"PrevBtn", 1222, "Previous", 166},
    {"OpenFileBtn", 1178, "Open file", 111},
    {"OpenURIBtn", 1220, "Open URI", 121},
    {"FullScreenBtn", 1165, "Full screen", 120},
    {"ConfigurationBtn", 1155, "Configuration", 41},
    {"PlaylistBtn", 1681, "Playlist", 138},
};

// The order from left to right, which differs from the enum's: Prev stands before Next here. A
// button left out of this list would be created but not placed in the row.
constexpr TMediaPlayerControls::TButton LayoutOrder[] = {
    TMediaPlayerControls::OpenFile,     TMediaPlayerControls::OpenURI,    TMediaPlayerControls::Play,
    TMediaPlayerControls::Pause,        TMediaPlayerControls::Stop,       TMediaPlayerControls::Prev,
    TMediaPlayerControls::Next,         TMediaPlayerControls::FullScreen, TMediaPlayerControls::Playlist,
    TMediaPlayerControls::Configuration};

// Indexed by TButton. The 0 for Playlist makes EnableControls pass it over, so that button stays
// usable whatever the mask says.
constexpr uint32_t ButtonBits[TMediaPlayerControls::ButtonCount] = {
    TMediaPlayerControls::PlayBit,          TMediaPlayerControls::PauseBit,
    TMediaPlayerControls::StopBit,          TMediaPlayerControls::NextBit,
    TMediaPlayerControls::PrevBit,          TMediaPlayerControls::OpenFileBit,
    TMediaPlayerControls::OpenURIBit,       TMediaPlayerControls::FullScreenBit,
    TMediaPlayerControls::ConfigurationBit, 0};

// Used twice: shown in the dialog's filter and searched for in the filter the dialog hands back.
// FileTypeOfFilter recognises the choice by this exact text, so both must use the same string.
const char* const MediaMasks =
    "*.wav *.mp3 *.mpa *.wma *.ogg *.oga *.flac *.mka *.avi *.wmv *.mp4 *.mkv *.ogv "
    "*.flv *.webm *.3gp *.mpg *.mpeg";
const char* const PlaylistMasks = "*.m3u *.m3u8 *.pls *.xspf *.wpl";

// The value is set before the caller connects valueChanged, so the starting value raises no event.
// Without a focus policy a click on the slider leaves the keyboard focus where it was.
QSlider* NewSlider(QWidget* aParent, const char* aName, int aMin, int aMax, int aValue) {
    auto* slider = new QSlider(Qt::Horizontal, aParent);
    slider->setObjectName(QString::fromLatin1(aName));
    slider->setRange(aMin, aMax);
    slider->setValue(aValue);
    slider->setFixedWidth(100);
    slider->setFocusPolicy(Qt::NoFocus);
    return slider;
}

} // namespace

// FUpdatingState starts true and is cleared on the last line, so nothing done in here raises an
// event. The buttons are made in enum order, which lets FButtons be indexed by TButton, and a
// second pass puts them in the row by LayoutOrder.
TMediaPlayerControls::TMediaPlayerControls(QWidget* aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("MediaControls"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 6, 3);
    row->setSpacing(3);
    for (int32_t i = 0; i < ButtonCount; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(ButtonRows[i].Name));
        // Playlist is the one toggle: it can be checked and keeps its frame, while the others look
        // flat until the mouse is over them.
        button->setAutoRaise(i != Playlist);
        button->setFixedSize(23, 22);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCheckable(i == Playlist);
        const auto which = static_cast<TButton>(i);
        connect(button, &QToolButton::clicked, this, [this, which] { Clicked(which); });
        FButtons[static_cast<size_t>(i)] = button;
    }
    for (const TButton button : LayoutOrder)
        row->addWidget(FButtons[static_cast<size_t>(button)]);
    FVolumenBar = NewSlider(this, "VolumenBar", 0, 100, 100);
    FBalanceBar = NewSlider(this, "BalanceBar", -10, 10, 0);
    // Three cases are dropped: a change made by SetVolumenPos, a change nobody listens to and a
    // change of a disabled slider.
    connect(FVolumenBar, &QSlider::valueChanged, this, [this](int aValue) {
        if (!FUpdatingState && OnVolumenChange && FVolumenBar->isEnabled())
            OnVolumenChange(aValue);
    });
    connect(FBalanceBar, &QSlider::valueChanged, this, [this](int aValue) {
        if (!FUpdatingState && OnBalanceChange && FBalanceBar->isEnabled())
            OnBalanceChange(aValue);
    });
    row->addWidget(FVolumenBar);
    row->addWidget(FBalanceBar);
    FProgressBar = new TSimpleProgressBar(this);
    FProgressBar->OnProgressChange = [this](int32_t aPosition) {
        if (!FUpdatingState && OnProgressChange)
            OnProgressChange(aPosition);
    };
    // The only stretch in the row, so the seek bar takes the width that the fixed buttons and
    // sliders leave.
    row->addWidget(FProgressBar, 1);
    setFixedHeight(28);
    UpdateTranslation();
    EnableControls(OpenFileBit | OpenURIBit | ProgressBit | VolumeBit | BalanceBit);
    FUpdatingState = false;
}

// Null for a value outside the buttons, ButtonCount included; IsEnabled relies on this to answer
// false.
QToolButton* TMediaPlayerControls::Button(TButton aButton) const {
    return aButton >= 0 && aButton < ButtonCount ? FButtons[static_cast<size_t>(aButton)].data() : nullptr;
}

// The mask is the whole state and not a change to it: a bit left out disables its control.
// ConfigurationBit alone leaves just the Configuration and Playlist buttons enabled. The two
// sliders also need FHasAudio, so VolumeBit has no effect for media without sound.
void TMediaPlayerControls::EnableControls(uint32_t aEnableMask) {
    for (int32_t i = 0; i < ButtonCount; ++i)
        if (ButtonBits[i] != 0)
            FButtons[static_cast<size_t>(i)]->setEnabled((aEnableMask & ButtonBits[i]) != 0);
    FProgressBar->setEnabled((aEnableMask & ProgressBit) != 0);
    FVolumenBar->setEnabled(FHasAudio && (aEnableMask & VolumeBit) != 0);
    FBalanceBar->setEnabled(FHasAudio && (aEnableMask & BalanceBit) != 0);
}

bool TMediaPlayerControls::IsEnabled(TButton aButton) const {
    const QToolButton* button = Button(aButton);
    return button != nullptr && button->isEnabled();
}

// The QPointer turns null once the seek bar is destroyed; 1000 then stands in, so that a caller
// can still scale a position.
int32_t TMediaPlayerControls::ProgressMax() const {
    return FProgressBar != nullptr ? FProgressBar->Max() : 1000;
}

void TMediaPlayerControls::SetProgressDisplay(int32_t aSeconds, int32_t aTotalSeconds, int32_t aPosition) {
    FProgressBar->SetSeconds(aSeconds, aTotalSeconds);
    FProgressBar->SetPosition(aPosition);
    FProgressBar->update();
}

void TMediaPlayerControls::SetCanChangeProgPos(bool aValue) {
    FProgressBar->SetCanSeek(aValue);
}

// setValue emits valueChanged before it returns, so the flag has to be up around it; otherwise the
// player's update would come back as a new volume request. QSlider itself limits the value to the
// range 0 to 100.
void TMediaPlayerControls::SetVolumenPos(int32_t aPercent) {
    FUpdatingState = true;
    FVolumenBar->setValue(aPercent);
    FUpdatingState = false;
}

int32_t TMediaPlayerControls::VolumenPos() const {
    return FVolumenBar->value();
}

void TMediaPlayerControls::SetBalancePos(int32_t aValue) {
    FUpdatingState = true;
    FBalanceBar->setValue(aValue);
    FUpdatingState = false;
}

bool TMediaPlayerControls::ShowPlaylist() const {
    return FButtons[Playlist]->isChecked();
}

void TMediaPlayerControls::SetShowPlaylist(bool aValue) {
    FUpdatingState = true;
    FButtons[Playlist]->setChecked(aValue);
    FUpdatingState = false;
}

// Without audio both sliders are disabled at once. With audio nothing is enabled here: the sliders
// come back at the next EnableControls whose mask has their bits.
void TMediaPlayerControls::SetHasAudio(bool aValue) {
    FHasAudio = aValue;
    if (!aValue) {
        FVolumenBar->setEnabled(false);
        FBalanceBar->setEnabled(false);
    }
}

// Without an icon source the buttons keep the icons they have, and a button whose icon can't be
// loaded keeps its own.
void TMediaPlayerControls::LoadImages() {
    const TPanelIconSource* icons = TTabContentsPanel::CurrentIconSource();
    if (icons == nullptr)
        return;
    const auto background = static_cast<uint32_t>(ColorToRGB(clBtnFace));
    for (int32_t i = 0; i < ButtonCount; ++i) {
        QImage glyph;
        if (icons->LoadIcon(ButtonRows[i].Icon, 16, background, glyph))
            FButtons[static_cast<size_t>(i)]->setIcon(QIcon(QPixmap::fromImage(glyph)));
    }
}

// Touches each button and both sliders, so the constructor may call it only after all of them
// exist.
void TMediaPlayerControls::UpdateTranslation() {
    for (int32_t i = 0; i < ButtonCount; ++i)
        FButtons[static_cast<size_t>(i)]->setToolTip(DialogText(ButtonRows[i].Hint, ButtonRows[i].English));
    FVolumenBar->setToolTip(DialogText(1569, "Volumen"));
    FBalanceBar->setToolTip(DialogText(1570, "Balance"));
}

// Qt separates filters by two semicolons and takes the masks from the parentheses. The result has
// the form "Media files (*.wav *.mp3 ...);;Playlist files (*.m3u ...);;All files (*)", with the
// labels translated.
QString TMediaPlayerControls::FileFilter() {
    return DialogText(579, "Media files") + QStringLiteral(" (%1);;").arg(QString::fromLatin1(MediaMasks)) +
           DialogText(644, "Playlist files") +
           QStringLiteral(" (%1);;").arg(QString::fromLatin1(PlaylistMasks)) + DialogText(580, "All files") +
           QStringLiteral(" (*)");
}

// Goes by the masks and not by the label, so it works in any language. "All files (*)" and an
// empty filter hold neither list and give FileType_Any.
TMediaPlayerControls::TFileType TMediaPlayerControls::FileTypeOfFilter(const QString& aFilter) {
    if (aFilter.contains(QLatin1StringView(MediaMasks)))
        return FileType_Media;
    if (aFilter.contains(QLatin1StringView(PlaylistMasks)))
        return FileType_PlayList;
    return FileType_Any;
}

// Only a pointer to the callback is chosen in the switch; the call is made at one place, where an
// unset callback is skipped, since calling an empty std::function throws. The two open buttons
// return early because their dialogs raise the callback themselves, and only after an accepted
// answer.
void TMediaPlayerControls::Clicked(TButton aButton) {
    if (FUpdatingState)
        return;
    const std::function<void()>* event = nullptr;
    switch (aButton) {
    case Play:
        event = &OnPlayClick;
        break;
    case Pause:
        event = &OnPauseClick;
        break;
    case Stop:
        event = &OnStopClick;
        break;
    case Next:
        event = &OnNextClick;
        break;
    case Prev:
        event = &OnPrevClick;
        break;
    case FullScreen:
        event = &OnFullScreenClick;
        break;
    case Configuration:
        event = &OnConfigurationClick;
        break;
    case Playlist:
        event = &OnPlaylistClick;
        break;
    case OpenFile:
        AskFile();
        return;
    case OpenURI:
        AskURI();
        return;
    default:
        return;
    }
    if (*event)
        (*event)();
}

// A cancelled dialog gives an empty name and leaves FileName and FileType as they were. Both are
// set before the callback, which reads them.
void TMediaPlayerControls::AskFile() {
    QString filter;
    const QString name = QFileDialog::getOpenFileName(window(), DialogText(1178, "Open file"), QString(),
                                                      FileFilter(), &filter);
    if (name.isEmpty())
        return;
    FileName = name;
    FileType = FileTypeOfFilter(filter);
    if (OnOpenFileClick)
        OnOpenFileClick();
}

// The dialog lives on the stack and owns its widgets, so the text must be read before this method
// returns. A cancel leaves URI and URIType unchanged.
void TMediaPlayerControls::AskURI() {
    QDialog dialog(window());
    dialog.setObjectName(QStringLiteral("MultimediaOpenURIFrm"));
    dialog.setWindowTitle(DialogText(198, "Open URI"));
    auto* form = new QFormLayout(&dialog);
    auto* edit = new QLineEdit(&dialog);
    form->addRow(DialogText(199, "URI"), edit);
    auto* type = new QComboBox(&dialog);
    type->setObjectName(QStringLiteral("ComboBox1"));
    type->addItems({DialogText(1680, "Stream"), DialogText(1681, "Playlist")});
    form->addRow(DialogText(775, "Type"), type);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(DialogText(187, "Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(DialogText(186, "Cancel"), QDialogButtonBox::RejectRole);
    form->addRow(buttons);
    // The field starts empty and textChanged hasn't fired yet, so Ok is disabled by hand; from
    // then on it follows IsValidURI for the trimmed text.
    ok->setEnabled(false);
    connect(edit, &QLineEdit::textChanged, &dialog,
            [ok](const QString& aText) { ok->setEnabled(IsValidURI(aText.trimmed())); });
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted || edit->text().trimmed().isEmpty())
        return;
    // Kept as typed, surrounding spaces included; the player's handler trims it.
    URI = edit->text();
    // Follows the order of addItems above: 0 is a stream, 1 a playlist.
    URIType = type->currentIndex();
    if (OnOpenURIClick)
        OnOpenURIClick();
}
