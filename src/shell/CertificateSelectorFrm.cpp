#include "shell/CertificateSelectorFrm.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "ui/DialogTexts.h"

namespace {

constexpr int IssuerRole = Qt::UserRole;
constexpr int ValidityRole = Qt::UserRole + 1;
// The icon's box and where the text starts, from the row's left edge.
constexpr int IconRight = 30;
constexpr int TextLeft = 31;

// A row: the certificate icon, then the name in bold, the issuer and the validity on three lines,
// the last two in the muted colour.
class TCertificateRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override {
        return {QStyledItemDelegate::sizeHint(aOption, aIndex).width(), TCertificateSelectorFrm::RowHeight};
    }

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        QStyleOptionViewItem option = aOption;
        initStyleOption(&option, aIndex);
        const QWidget* view = option.widget;
        QStyle* style = view != nullptr ? view->style() : QApplication::style();
        aPainter->save();
        // The background and selection as the style draws them, without the item's own text.
        option.text.clear();
        option.icon = QIcon();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, aPainter, view);

        const QRect row = aOption.rect;
        const QRect iconBox = QStyle::visualRect(
            option.direction, row, QRect(row.left() + 1, row.top() + 1, IconRight, row.height() - 2));
        const QIcon icon = QIcon::fromTheme(QStringLiteral("application-certificate"));
        if (!icon.isNull())
            icon.paint(aPainter, iconBox, Qt::AlignCenter);

        const bool selected = (option.state & QStyle::State_Selected) != 0;
        const QColor main = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        const QColor muted = option.palette.color(QPalette::Disabled, QPalette::Text);
        const int lineHeight = (row.height() - 1) / 3;
        const int textWidth = row.width() - TextLeft - 1;
        const QString lines[] = {aIndex.data(Qt::DisplayRole).toString(), aIndex.data(IssuerRole).toString(),
                                 aIndex.data(ValidityRole).toString()};
        for (int line = 0; line < 3; ++line) {
            QFont font = option.font;
            font.setBold(line == 0);
            aPainter->setFont(font);
            aPainter->setPen(line == 0 ? main : muted);
            const QRect box = QStyle::visualRect(
                option.direction, row,
                QRect(row.left() + TextLeft, row.top() + 1 + line * lineHeight, textWidth, lineHeight));
            const QString text = QFontMetrics(font).elidedText(lines[line], Qt::ElideRight, box.width());
            aPainter->drawText(box,
                               static_cast<int>(QStyle::visualAlignment(option.direction, Qt::AlignLeft) |
                                                Qt::AlignVCenter | Qt::TextSingleLine),
                               text);
        }
        if ((option.state & QStyle::State_HasFocus) != 0) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = row;
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, aPainter, view);
        }
        aPainter->restore();
    }
};

} // namespace

TCertificateSelectorFrm::TCertificateSelectorFrm(const QString& aHost, const QStringList& aNames,
                                                 const QStringList& aIssuers, const QStringList& aValidities,
                                                 QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint), FHost(aHost) {
    setObjectName(QStringLiteral("CertificateSelectorFrm"));
    CreateControls();
    FillList(aNames, aIssuers, aValidities);
    resize(440, 320);
}

void TCertificateSelectorFrm::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    FTitleLbl = new QLabel(this);
    FTitleLbl->setObjectName(QStringLiteral("TitleLbl"));
    // The host comes from the server: never markup.
    FTitleLbl->setTextFormat(Qt::PlainText);
    FTitleLbl->setWordWrap(true);
    layout->addWidget(FTitleLbl);

    FCertificatesLb = new QListWidget(this);
    FCertificatesLb->setObjectName(QStringLiteral("CertificatesLb"));
    FCertificatesLb->setSelectionMode(QAbstractItemView::SingleSelection);
    FCertificatesLb->setUniformItemSizes(true);
    FCertificatesLb->setItemDelegate(new TCertificateRowDelegate(FCertificatesLb));
    FCertificatesLb->installEventFilter(this);
    connect(FCertificatesLb, &QListWidget::itemSelectionChanged, this,
            [this] { FOkBtn->setEnabled(HasSelection()); });
    connect(FCertificatesLb, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* aItem) {
        if (aItem == nullptr || !aItem->isSelected())
            return;
        FOkBtn->setEnabled(true);
        FOkBtn->click();
    });
    layout->addWidget(FCertificatesLb, 1);

    auto* buttons = new QHBoxLayout();
    FOkBtn = new QPushButton(this);
    FOkBtn->setObjectName(QStringLiteral("OkBtn"));
    // Nothing is chosen yet.
    FOkBtn->setEnabled(false);
    connect(FOkBtn, &QPushButton::clicked, this, &TCertificateSelectorFrm::OkBtnClick);
    FCancelBtn = new QPushButton(this);
    FCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(FCancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch(1);
    buttons->addWidget(FOkBtn);
    buttons->addWidget(FCancelBtn);
    layout->addLayout(buttons);
}

void TCertificateSelectorFrm::FillList(const QStringList& aNames, const QStringList& aIssuers,
                                       const QStringList& aValidities) {
    for (qsizetype row = 0; row < aNames.size(); ++row) {
        auto* item = new QListWidgetItem(aNames.at(row), FCertificatesLb);
        item->setData(IssuerRole, aIssuers.value(row));
        item->setData(ValidityRole, aValidities.value(row));
    }
}

void TCertificateSelectorFrm::UpdateTranslation() {
    setWindowTitle(DialogText(1380, "Certificate selection"));
    FTitleLbl->setText(DialogText(1381, "Select a certificate for") + QLatin1Char(' ') + FHost);
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
}

void TCertificateSelectorFrm::showEvent(QShowEvent* aEvent) {
    UpdateTranslation();
    TChildForm::showEvent(aEvent);
}

bool TCertificateSelectorFrm::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == FCertificatesLb && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A disabled OK (no row chosen) ignores it.
            FOkBtn->click();
            return true;
        }
    }
    return TChildForm::eventFilter(aWatched, aEvent);
}

bool TCertificateSelectorFrm::HasSelection() const {
    return !FCertificatesLb->selectedItems().isEmpty();
}

void TCertificateSelectorFrm::OkBtnClick() {
    const QList<QListWidgetItem*> selected = FCertificatesLb->selectedItems();
    if (selected.isEmpty())
        return;
    FSelectedIdx = FCertificatesLb->row(selected.first());
    accept();
}
