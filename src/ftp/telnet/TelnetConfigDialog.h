#pragma once

#include <cstdint>

#include <QDialog>
#include <QString>

class QComboBox;
class QFontComboBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QStackedWidget;

// "Telnet configuration": the view's cache size on the first page, its font, style and colours on
// the second, with an example of the text. GUI thread.
class TTelnetConfigDialog final : public QDialog {
    Q_OBJECT

public:
    struct TValues {
        QString FontName;
        int32_t FontSize = 12;
        int32_t FontStyle = 0; // 1 bold, 2 italic, 4 underline, 16 strikethrough
        int32_t FontColor = 0; // 0x00BBGGRR
        int32_t BackgroundColor = 0xFFFFFF;
        int32_t CacheSize = 120;
    };
    static constexpr int32_t CacheSizes[] = {40, 80, 120, 160, 200, 240, 280, 320, 360, 400};

    TTelnetConfigDialog(const TValues& aValues, QWidget* aParent = nullptr);

    // Shows the dialog; true with aValues changed when the user chose Ok.
    [[nodiscard]] static bool Edit(QWidget* aParent, TValues& aValues);

    [[nodiscard]] TValues Values() const;
    [[nodiscard]] QComboBox* CacheSizeBox() const { return FCacheSize; }
    [[nodiscard]] QComboBox* StyleBox() const { return FStyle; }
    [[nodiscard]] QSpinBox* SizeEdit() const { return FSize; }
    [[nodiscard]] QLabel* Example() const { return FExample; }

private:
    void UpdateExample();
    [[nodiscard]] QWidget* GeneralPage();
    [[nodiscard]] QWidget* AppearancePage();

    QListWidget* FPages = nullptr;
    QStackedWidget* FStack = nullptr;
    QComboBox* FCacheSize = nullptr;
    QFontComboBox* FFont = nullptr;
    QSpinBox* FSize = nullptr;
    QComboBox* FStyle = nullptr;
    QComboBox* FForeground = nullptr;
    QComboBox* FBackground = nullptr;
    QLabel* FExample = nullptr;
};
