#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>
#include <QLabel>

class QStackedLayout;
class TVisualStyle;

// Shows sample controls (tabs in their states, buttons, a menu bar) drawn in a visual style, or
// the "unavailable" text when there is none (Qt's own style). The style reaches only the samples.
class TVisualStylePreview : public QWidget {
    Q_OBJECT

public:
    struct TTexts {
        QString Unavailable = QStringLiteral("Preview not available");
        QString Selected = QStringLiteral("Selected");
        QString Hot = QStringLiteral("Hot");
        QString Normal = QStringLiteral("Normal");
        QString Disabled = QStringLiteral("Disabled");
        QString Pressed = QStringLiteral("Pressed");
        QString Button = QStringLiteral("ToolButton");
        QString File = QStringLiteral("File");
        QString Edit = QStringLiteral("Edit");
        QString View = QStringLiteral("View");
        QString Help = QStringLiteral("Help");
    };

    explicit TVisualStylePreview(QWidget* aParent = nullptr);
    ~TVisualStylePreview() override;

    void SetTexts(const TTexts& aTexts);
    // Takes the style; null shows the unavailable text.
    void SetStyle(std::unique_ptr<TVisualStyle> aStyle);
    [[nodiscard]] const TVisualStyle* Style() const { return FStyle.get(); }
    [[nodiscard]] bool ShowsUnavailable() const;
    [[nodiscard]] QString Caption() const;
    void SetCaption(const QString& aValue);

private:
    void BuildSamples();

    std::unique_ptr<TVisualStyle> FStyle;
    TTexts FTexts;
    QStackedLayout* FStack = nullptr;
    QPointer<QLabel> FUnavailableLbl;
    QPointer<QWidget> FSamples;
    QPointer<QLabel> FCaptionLbl;
};
