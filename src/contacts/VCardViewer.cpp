/*
 * Keeps a private copy of one contact card and shows it as a picture, three text lines and two
 * optional buttons. Both loaders fill FVCard first and then call ShowVCard, which takes the
 * preferred values out of that copy; the buttons later work from the copy too, not from the
 * labels. A resize places the children before it redraws the picture, because the picture is
 * painted at the pixel size of its label. The hub pointer and the visibility flag together decide
 * which buttons appear.
 */
#include "contacts/VCardViewer.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "contacts/ContactsLog.h"
#include "contacts/ContactsManagerLauncher.h"
#include "platform/base/SwallowedError.h"
#include "storage/contacts/VCard.h"
#include "ui/DialogTexts.h"
#include "ui/UiLog.h"

namespace {

constexpr int Margin = 10;
constexpr int PictureSize = 100;
constexpr int ButtonWidth = 23;
constexpr int ButtonHeight = 22;

// The picture of a contact without photo: a head and shoulders in grey.
QImage Placeholder(int aSize) {
    QImage image(aSize, aSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xB0, 0xB8, 0xC4));
    painter.drawEllipse(QRectF(aSize * 0.3, aSize * 0.12, aSize * 0.4, aSize * 0.4));
    // Qt counts angles in sixteenths of a degree, so this draws the upper half of the ellipse
    // only. At size 100 the ellipse spans 56 to 136 downwards, and the shoulders fill 56 to 96.
    painter.drawChord(QRectF(aSize * 0.12, aSize * 0.56, aSize * 0.76, aSize * 0.8), 0, 180 * 16);
    return image;
}

} // namespace

TVCardViewer::TVCardViewer(QWidget* aParent) : QWidget(aParent) {
    // Without this the widget would not paint the white Window colour set below.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    FImage = new QLabel(this);
    FImage->setObjectName(QStringLiteral("ContactPicture"));
    FFullNameLbl = new QLabel(this);
    FFullNameLbl->setObjectName(QStringLiteral("ContactFullName"));
    QFont bold = FFullNameLbl->font();
    bold.setBold(true);
    FFullNameLbl->setFont(bold);
    FEmailLbl = new QLabel(this);
    FEmailLbl->setObjectName(QStringLiteral("ContactEmail"));
    FTelephoneLbl = new QLabel(this);
    FTelephoneLbl->setObjectName(QStringLiteral("ContactTelephone"));
    FCopyBtn = new QToolButton(this);
    FCopyBtn->setObjectName(QStringLiteral("CopyContactBtn"));
    FCopyBtn->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    FAddContactBtn = new QToolButton(this);
    FAddContactBtn->setObjectName(QStringLiteral("AddContactBtn"));
    FAddContactBtn->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    for (QToolButton* button : {FCopyBtn.data(), FAddContactBtn.data()}) {
        button->setAutoRaise(true);
        button->setFixedSize(ButtonWidth, ButtonHeight);
        // Hidden explicitly, so that showing the viewer does not bring the buttons up;
        // UpdateButtons decides that.
        button->hide();
    }
    connect(FCopyBtn, &QToolButton::clicked, this, [this] { CopyBtnClick(); });
    connect(FAddContactBtn, &QToolButton::clicked, this, [this] { AddContactBtnClick(); });
    UpdateTranslation();
    ArrangeControls();
}

TVCardViewer::~TVCardViewer() = default;

void TVCardViewer::ArrangeControls() {
    // Only the top margin is taken off: a height of 80 gives a side of 70, 300 gives the full 100,
    // and anything below 10 gives 0 instead of a negative size.
    const int side = std::max(0, std::min(height() - Margin, PictureSize));
    FImage->setGeometry(Margin, Margin, side, side);
    const int left = FImage->x() + side + Margin;
    const int labelWidth = std::max(0, width() - Margin - left);
    // The bold name label sets the height of all three lines, which keeps them evenly spaced.
    const int lineHeight = FFullNameLbl->sizeHint().height();
    FFullNameLbl->setGeometry(left, Margin, labelWidth, lineHeight);
    FEmailLbl->setGeometry(left, FFullNameLbl->y() + lineHeight + Margin, labelWidth, lineHeight);
    FTelephoneLbl->setGeometry(left, FEmailLbl->y() + lineHeight + Margin, labelWidth, lineHeight);
    FCopyBtn->move(left, FTelephoneLbl->y() + lineHeight + Margin);
    FAddContactBtn->move(FCopyBtn->x() + ButtonWidth + Margin, FCopyBtn->y());
}

void TVCardViewer::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    ArrangeControls();
    // The first resize can come before any card is loaded; there is nothing to draw then.
    if (FVCard)
        ShowPicture(FVCard->HasPreferredPhotoBitmap() ? FVCard->PreferredPhotoBitmap() : QImage());
}

void TVCardViewer::ShowPicture(const QImage& aImage) {
    // The label can be 0 wide in a very low viewer, and a QImage of size 0 is null and cannot be
    // painted on.
    const int side = std::max(1, FImage->width());
    const QImage source = aImage.isNull() ? Placeholder(side) : aImage;
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fits the whole source in and centres it on white: a 200 x 100 photo on a side of 100 becomes
    // 100 x 50, drawn 25 pixels down.
    const QSize fitted = source.size().scaled(side, side, Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint((side - fitted.width()) / 2, (side - fitted.height()) / 2), fitted),
                      source);
    // The painter has to let go of the image before it is converted.
    painter.end();
    FImage->setPixmap(QPixmap::fromImage(picture));
}

QWidget* TVCardViewer::NewCardPage(QWidget* aParent, THubAccess* aHub, const QByteArray& aBytes) {
    // The unique_ptr holds the viewer until the bytes prove to be a card; on failure it deletes
    // the viewer, which also takes it out of aParent's children.
    auto viewer = std::make_unique<TVCardViewer>(aParent);
    viewer->SetHub(aHub);
    viewer->SetVisibleButtons(true);
    if (!viewer->LoadFromBytes(aBytes))
        return nullptr;
    // From here on aParent deletes the viewer; with a null parent the caller has to.
    return viewer.release();
}

void TVCardViewer::ShowVCard() {
    // FVCard must be set here; both loaders see to that.
    ShowPicture(FVCard->HasPreferredPhotoBitmap() ? FVCard->PreferredPhotoBitmap() : QImage());
    FFullNameLbl->setText(FVCard->PreferredFullName());
    FEmailLbl->setText(FVCard->PreferredEmail());
    FTelephoneLbl->setText(FVCard->PreferredTelephone());
    // A card loaded before the viewer is on screen is logged by showEvent instead.
    if (isVisible())
        LogShown();
}

// The viewer is the timer's context object, so the queued call is dropped if the viewer is
// destroyed first.
void TVCardViewer::showEvent(QShowEvent* aEvent) {
    QWidget::showEvent(aEvent);
    // Once laid out, so the button's place is its place on the screen.
    QTimer::singleShot(0, this, [this] { LogShown(); });
}

void TVCardViewer::LogShown() const {
    // Visibility is tested again because the viewer may have been hidden between showEvent and the
    // queued call.
    if (!lcContacts().isDebugEnabled() || !FVCard || !isVisible())
        return;
    QString text = QStringLiteral("card shows %1 | %2 | %3")
                       .arg(FFullNameLbl->text(), FEmailLbl->text(), FTelephoneLbl->text());
    if (FAddContactBtn->isVisible()) {
        const QPoint centre = FAddContactBtn->mapToGlobal(FAddContactBtn->rect().center());
        text += QStringLiteral(" | add contact at %1,%2").arg(centre.x()).arg(centre.y());
    }
    qCDebug(lcContacts).noquote() << text;
}

void TVCardViewer::LoadFromVCard(const TVCard& aVCard) {
    // Starts from a new card, so no property of the previous one remains.
    FVCard = std::make_unique<TVCard>();
    aVCard.CopyToVCard(*FVCard);
    ShowVCard();
}

bool TVCardViewer::LoadFromBytes(const QByteArray& aBytes) {
    try {
        // The previous card goes before parsing starts: a failed load leaves the viewer empty, not
        // showing the old contact.
        FVCard = std::make_unique<TVCard>();
        if (FVCard->LoadFromBytes(aBytes)) {
            ShowVCard();
            return true;
        }
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
    // Reached when the bytes hold no card and after an exception, including one from ShowVCard, so
    // a half-filled display is cleared as well.
    FVCard.reset();
    ResetInfo();
    return false;
}

bool TVCardViewer::CopyToVCard(TVCard& aVCard) const {
    if (!FVCard)
        return false;
    FVCard->CopyToVCard(aVCard);
    return true;
}

void TVCardViewer::ResetInfo() {
    FImage->clear();
    FFullNameLbl->clear();
    FEmailLbl->clear();
    FTelephoneLbl->clear();
}

QToolButton* TVCardViewer::CopyButton() const {
    return FCopyBtn;
}

QToolButton* TVCardViewer::AddContactButton() const {
    return FAddContactBtn;
}

void TVCardViewer::SetHub(THubAccess* aHub) {
    // Not owned: the hub must outlive the viewer or be taken back with SetHub(nullptr).
    FHub = aHub;
    UpdateButtons();
}

void TVCardViewer::SetVisibleButtons(bool aVisible) {
    FVisibleButtons = aVisible;
    UpdateButtons();
}

void TVCardViewer::UpdateButtons() {
    FCopyBtn->setVisible(FVisibleButtons);
    FAddContactBtn->setVisible(FVisibleButtons && FHub != nullptr);
}

void TVCardViewer::CopyBtnClick() {
    QStringList lines;
    // The method is public, so it checks the flag itself; on each of these exits the clipboard
    // keeps its content.
    if (!FVisibleButtons || !FVCard || !FVCard->SaveToStrings(lines))
        return;
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    QApplication::clipboard()->setText(text);
}

void TVCardViewer::AddContactBtnClick() {
    if (!FVisibleButtons || !FVCard || FHub == nullptr)
        return;
    // Exceptions must not leave a slot and run into Qt's event loop, so they end here in the log.
    try {
        // The launcher gets a card of its own, so nothing done to it there reaches FVCard.
        TVCard card;
        FVCard->CopyToVCard(card);
        static_cast<void>(TContactsManagerLauncher(*FHub).Execute(window(), card));
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}

// Can be called again after a language change; the labels hold contact data and need no
// translation.
void TVCardViewer::UpdateTranslation() {
    FCopyBtn->setToolTip(DialogText(1175, "Copy"));
    FAddContactBtn->setToolTip(DialogText(1148, "Add contact"));
}

// This and the two getters below read the labels, so they return empty texts after ResetInfo even
// while FVCard is still there.
QString TVCardViewer::UserFullName() const {
    return FFullNameLbl->text();
}

QString TVCardViewer::UserEmail() const {
    return FEmailLbl->text();
}

QString TVCardViewer::UserTelephone() const {
    return FTelephoneLbl->text();
}
