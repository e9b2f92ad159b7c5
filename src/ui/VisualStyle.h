#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStringList>

// One of the program's visual styles, read from its style file: a JSON object with the style's
// "name", a "palette" (role name to colour), a Qt "styleSheet", the "objects" whose geometry the
// style's drawing is cut from (each with "name", "class", "left", "top", "width", "height", the
// four "margins", three "textMargins", named bitmap "links" of four edges and "children"), and the
// "bitmaps" those objects cut from (PNG files beside the style file). Sizes are for 96 dots per
// inch. The style sheet names metrics of the objects as "@{Object.Property}", so a scaled style
// shows its scaled sizes. "Windows" is no style file: it is Qt's own style.
class TVisualStyle {
public:
    static constexpr const char16_t* SystemStyleName = u"Windows";
    static constexpr const char16_t* DefaultStyleName = u"Onyx Blue";

    // A bitmap link: the rectangle of an object's picture in the style bitmap, edges inclusive.
    struct TLink {
        int32_t Left = 0;
        int32_t Top = 0;
        int32_t Right = 0;
        int32_t Bottom = 0;
        friend bool operator==(const TLink&, const TLink&) = default;
    };
    struct TObject {
        QString Name;
        QString ClassName;
        int32_t Left = 0;
        int32_t Top = 0;
        int32_t Width = 0;
        int32_t Height = 0;
        int32_t MarginLeft = 0;
        int32_t MarginTop = 0;
        int32_t MarginRight = 0;
        int32_t MarginBottom = 0;
        int32_t TextMarginLeft = 0;
        int32_t TextMarginTop = 0;
        int32_t TextMarginRight = 0;
        int32_t TextMarginBottom = 0;
        std::map<QString, TLink> Links;
        std::vector<TObject> Children;
    };

    // Null when the file cannot be read or is not a style file.
    [[nodiscard]] static std::unique_ptr<TVisualStyle> LoadFromFile(const QString& aFileName);
    [[nodiscard]] static std::unique_ptr<TVisualStyle> LoadFromData(const QByteArray& aData,
                                                                    const QString& aFolder);
    // The style files of the program (Qt resources) and of the user's aStylesFolder, by name; a
    // user's file of a name the program has is left out.
    [[nodiscard]] static std::map<QString, QString> FindStyleFiles(const QString& aStylesFolder);
    // "Windows" and the names of every style file found, sorted.
    [[nodiscard]] static QStringList StyleNames(const QString& aStylesFolder);

    [[nodiscard]] const QString& Name() const { return FName; }
    void SetName(const QString& aValue) { FName = aValue; }
    [[nodiscard]] const QPalette& Palette() const { return FPalette; }
    [[nodiscard]] std::vector<TObject>& Objects() { return FObjects; }
    [[nodiscard]] const std::vector<TObject>& Objects() const { return FObjects; }
    [[nodiscard]] std::vector<QImage>& Bitmaps() { return FBitmaps; }
    // The first object of that name, depth first; null when there is none.
    [[nodiscard]] const TObject* FindObject(const QString& aName) const;
    // The style sheet with every "@{Object.Property}" replaced by the value now held; an unknown
    // name is left as written.
    [[nodiscard]] QString StyleSheet() const;
    [[nodiscard]] const QString& RawStyleSheet() const { return FStyleSheet; }

private:
    QString FName;
    QPalette FPalette;
    QString FStyleSheet;
    std::vector<TObject> FObjects;
    std::vector<QImage> FBitmaps;
};
