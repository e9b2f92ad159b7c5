#include "engine/document/DocumentPainter.h"

#include <chrono>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeExt.h"
#include "engine/layout/StackingContextNodeList.h"

namespace {

// Contexts whose z-index lies within this of zero are painted by their parent's lists.
constexpr float ZeroZ = 0.015f;

QFont BarFont(const QString& aFace) {
    QFont font(aFace);
    font.setPixelSize(10);
    font.setWeight(QFont::Normal);
    return font;
}

float UsedZIndex(const TNodeExt& aNode) {
    return StyleInfoOf(aNode).Computed.zindex.Value;
}

void DrawList(const TStackingContextNodeList::TNodeList* aList) {
    if (aList == nullptr)
        return;
    for (TNodeExt* node : *aList)
        node->Draw();
}

} // namespace

QRect TLinkInfoBar::Measure(const QString& aText, const QString& aFontFace, int32_t aViewPortHeight) {
    const int32_t bottom = aViewPortHeight - 1;
    if (aText.isEmpty())
        return QRect(QPoint(0, bottom), QPoint(0, bottom));
    const QFontMetrics metrics(BarFont(aFontFace));
    return QRect(QPoint(0, aViewPortHeight - metrics.height()),
                 QPoint(metrics.horizontalAdvance(aText), bottom));
}

void TDocumentPainter::PaintStackingContext(const TStackingContextNodeList& aContext) {
    const auto* children = aContext.StackingContextNodeList();
    if (children != nullptr)
        for (TNodeExt* child : *children) {
            if (UsedZIndex(*child) >= -ZeroZ)
                break;
            child->Draw();
        }
    DrawList(aContext.BlockNodeList());
    DrawList(aContext.FloatNodeList());
    DrawList(aContext.InLineNodeList());
    DrawList(aContext.PositionedNodeList());
    if (children != nullptr)
        for (TNodeExt* child : *children)
            if (UsedZIndex(*child) > ZeroZ)
                child->Draw();
}

bool TDocumentPainter::DrawElements(const QRect& aClip, bool aUseClip,
                                    const TStackingContextNodeList* aStacking, const TLinkInfoBar& aLinkInfo,
                                    const std::function<void(QPainter&)>& aOverContent) {
    if (FBackBuffer == nullptr || FMutex == nullptr ||
        !FMutex->try_lock_for(std::chrono::milliseconds(FWaitMs))) {
        ++FSkippedCount;
        return false;
    }
    const std::unique_lock buffer(*FMutex, std::adopt_lock);
    {
        QPainter painter(FBackBuffer);
        painter.fillRect(aUseClip ? aClip : FBackBuffer->rect(), Qt::white);
    }
    if (aStacking != nullptr)
        PaintStackingContext(*aStacking);
    if (aOverContent) {
        QPainter painter(FBackBuffer);
        aOverContent(painter);
    }
    if (!aLinkInfo.Text.isEmpty()) {
        QPainter painter(FBackBuffer);
        painter.fillRect(aLinkInfo.Rect, Qt::white);
        painter.setPen(Qt::black);
        painter.setFont(BarFont(aLinkInfo.FontFace));
        painter.drawText(aLinkInfo.Rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, aLinkInfo.Text);
    }
    ++FPaintCount;
    return true;
}
