/*
 * Walks the shown widgets of a window and records those whose text or picture gets less room than
 * it asks for. FindCutWidgets sorts widgets by type and sends buttons and labels to
 * CheckTextWidget, headers to CheckHeader, and compares the date column of message lists itself.
 * The findings collect in one vector, which DescribeCutWidgets turns into a line for a log. One
 * widget can appear twice, once for its own size and once for reaching outside an ancestor.
 */
#include "mail/tab/CutWidgets.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>

#include "mail/lists/MessageEnumerator.h"

namespace {

[[nodiscard]] QString NameOf(const QWidget& aWidget) {
    return aWidget.objectName().isEmpty() ? QString::fromLatin1(aWidget.metaObject()->className())
                                          : aWidget.objectName();
}

[[nodiscard]] bool IsViewport(const QWidget& aWidget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(aWidget.parentWidget());
    return area != nullptr && area->viewport() == &aWidget;
}

// The nearest widget between aWidget and aRoot that does not hold aWidget whole; null when all do.
// A scroll area's view ends the search: what lies outside it is scrolled to, not cut.
[[nodiscard]] const QWidget* ClippingAncestor(const QWidget& aWidget, const QWidget& aRoot) {
    // The viewport test stands in the loop condition, so a viewport itself is not measured and
    // nothing above it is either.
    for (const QWidget* parent = aWidget.parentWidget(); parent != nullptr && !IsViewport(*parent);
         parent = parent->parentWidget()) {
        const QRect place(aWidget.mapTo(parent, QPoint(0, 0)), aWidget.size());
        if (!parent->rect().contains(place))
            return parent;
        // Comes after the test of the root, so the root's own edges count but nothing beyond it
        // does.
        if (parent == &aRoot)
            break;
    }
    return nullptr;
}

void CheckTextWidget(const QWidget& aWidget, const QString& aText, const QWidget& aRoot,
                     std::vector<TCutWidget>& aCut) {
    const QSize hint = aWidget.sizeHint();
    const auto* label = qobject_cast<const QLabel*>(&aWidget);
    if (label != nullptr && label->wordWrap()) {
        // A wrapped label can trade width for height, so its height at the present width is
        // compared rather than its width.
        const int needed = label->heightForWidth(label->width());
        if (label->height() < needed)
            aCut.push_back({NameOf(aWidget), aText, label->height(), needed});
    } else if (aWidget.width() < hint.width()) {
        aCut.push_back({NameOf(aWidget), aText, aWidget.width(), hint.width()});
    }
    if (const QWidget* clip = ClippingAncestor(aWidget, aRoot)) {
        // The far edge it reaches against the edge it should keep within, across or down.
        const QRect place(aWidget.mapTo(clip, QPoint(0, 0)), aWidget.size());
        // right() is the last pixel inside, hence the + 1 below. In an ancestor 100 wide, a widget
        // at 80 with width 30 needs 110; one at -10 with width 50 also needs 110, the overhang on
        // the left being added to the ancestor's width.
        const bool across = place.left() < 0 || place.right() >= clip->width();
        aCut.push_back({NameOf(aWidget), QStringLiteral("outside ") + NameOf(*clip),
                        across ? clip->width() : clip->height(),
                        across ? std::max(place.right() + 1, clip->width() - place.left())
                               : std::max(place.bottom() + 1, clip->height() - place.top())});
    }
}

void CheckHeader(const QHeaderView& aHeader, std::vector<TCutWidget>& aCut) {
    for (int visual = 0; visual < aHeader.count(); ++visual) {
        // Walks the sections as they stand on screen; the size and caption calls want the logical
        // number.
        const int section = aHeader.logicalIndex(visual);
        if (aHeader.isSectionHidden(section))
            continue;
        const QString caption = aHeader.model() != nullptr
                                    ? aHeader.model()->headerData(section, aHeader.orientation()).toString()
                                    : QString();
        const int size = aHeader.sectionSize(section);
        const int needed = aHeader.sectionSizeHint(section);
        if (size < needed)
            aCut.push_back({NameOf(aHeader), caption, size, needed});
        // The section's end within the header's view, so a header scrolled sideways is measured as
        // it shows.
        const int end = aHeader.sectionViewportPosition(section) + size;
        if (end > aHeader.width())
            aCut.push_back({NameOf(aHeader), caption + QStringLiteral(" outside"), aHeader.width(), end});
    }
}

} // namespace

std::vector<TCutWidget> FindCutWidgets(const QWidget& aRoot) {
    std::vector<TCutWidget> cut;
    for (const QWidget* widget : aRoot.findChildren<QWidget*>()) {
        // Hidden widgets have no room to judge, and a child that is a window of its own is not
        // bounded by aRoot.
        if (!widget->isVisible() || widget->isWindow())
            continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // A button or label with neither text nor picture has nothing that could be cut.
            if (!button->text().isEmpty() || !button->icon().isNull())
                CheckTextWidget(*button, button->text(), aRoot, cut);
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (!label->text().isEmpty() || !label->pixmap().isNull())
                CheckTextWidget(*label, label->text(), aRoot, cut);
        } else if (const auto* header = qobject_cast<const QHeaderView*>(widget)) {
            CheckHeader(*header, cut);
        } else if (const auto* list = qobject_cast<const TMessageEnumerator*>(widget)) {
            // The list draws dates itself, so no size hint reveals a narrow column; it is asked
            // directly for the width its texts need.
            const int date = list->Header()->sectionSize(1);
            if (date < list->DateTextWidth())
                cut.push_back({NameOf(*list), QStringLiteral("date column"), date, list->DateTextWidth()});
        }
    }
    return cut;
}

QString DescribeCutWidgets(const std::vector<TCutWidget>& aCut) {
    if (aCut.empty())
        return QStringLiteral("nothing cut");
    QStringList parts;
    for (const TCutWidget& widget : aCut)
        parts.append(QStringLiteral("%1 \"%2\" %3 of %4")
                         .arg(widget.Name, widget.What)
                         .arg(widget.Has)
                         .arg(widget.Needs));
    return QStringLiteral("cut: ") + parts.join(QStringLiteral("; "));
}
