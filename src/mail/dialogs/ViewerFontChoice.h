#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;

// "Default font" beside a list of the installed fonts: the font the message viewers of the mail
// and news tabs show bodies in, chosen on a settings dialog's Interface page.
class TViewerFontChoice : public QWidget {
    Q_OBJECT

public:
    explicit TViewerFontChoice(QWidget* aParent = nullptr);

    // A font that is not installed shows the first one, which Font() then gives.
    void SetFont(const QString& aFont);
    // The font chosen; the one given when no font is installed.
    [[nodiscard]] QString Font() const;
    void UpdateTranslation();
    [[nodiscard]] QComboBox* List() const { return FList; }

private:
    QString FFont;
    QLabel* FLabel = nullptr;
    QComboBox* FList = nullptr;
};
