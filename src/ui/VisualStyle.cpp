/*
 * Turns style files into TVisualStyle objects and fills their metrics into the style sheet text.
 * LoadFromFile checks the size and passes the bytes to LoadFromData, which reads name, palette,
 * style sheet, object tree and bitmaps in turn and gives null for the whole style when a required
 * part is bad. FindStyleFiles loads candidates the same way just to learn their names, and
 * StyleNames builds on it. StyleSheet looks its metrics up in the object tree at each call, so it
 * follows changes made to the tree after loading.
 */
#include "ui/VisualStyle.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Style files are small; anything larger is not one of ours.
constexpr qint64 MaxStyleFileSize = 4 * 1024 * 1024;
// Object trees are walked recursively, so their depth is capped when read.
constexpr int MaxObjectDepth = 16;

const QString ResourceFolder = QStringLiteral(":/styles");

struct TRoleName {
    const char* Name;
    QPalette::ColorRole Role;
};
// The names are the keys looked up in a file's "palette" object, so renaming one here drops that
// colour from existing style files.
constexpr TRoleName RoleNames[] = {
    {"Window", QPalette::Window},
    {"WindowText", QPalette::WindowText},
    {"Base", QPalette::Base},
    {"AlternateBase", QPalette::AlternateBase},
    {"Text", QPalette::Text},
    {"Button", QPalette::Button},
    {"ButtonText", QPalette::ButtonText},
    {"Highlight", QPalette::Highlight},
    {"HighlightedText", QPalette::HighlightedText},
    {"ToolTipBase", QPalette::ToolTipBase},
    {"ToolTipText", QPalette::ToolTipText},
    {"Link", QPalette::Link},
    {"Mid", QPalette::Mid},
    {"Dark", QPalette::Dark},
    {"Light", QPalette::Light},
    {"Shadow", QPalette::Shadow},
};

// Lets a short array stand for zeros: [4, 2] gives 4, 2, 0, 0 for the four margins. An entry that
// is not a whole number also reads as 0.
int32_t IntAt(const QJsonArray& aArray, int aIndex) {
    return aIndex < aArray.size() ? aArray.at(aIndex).toInt() : 0;
}

// Fills aObject and, through recursion, its children. Absent fields become 0 or empty text and are
// no error; too deep a tree is the one failure, and it passes up through each level to reject the
// style. Top objects have depth 0, so depth 16 is still read and depth 17 fails.
bool ReadObject(const QJsonObject& aJson, int aDepth, TVisualStyle::TObject& aObject) {
    if (aDepth > MaxObjectDepth)
        return false;
    aObject.Name = aJson.value(u"name").toString();
    aObject.ClassName = aJson.value(u"class").toString();
    aObject.Left = aJson.value(u"left").toInt();
    aObject.Top = aJson.value(u"top").toInt();
    aObject.Width = aJson.value(u"width").toInt();
    aObject.Height = aJson.value(u"height").toInt();
    const QJsonArray margins = aJson.value(u"margins").toArray();
    aObject.MarginLeft = IntAt(margins, 0);
    aObject.MarginTop = IntAt(margins, 1);
    aObject.MarginRight = IntAt(margins, 2);
    aObject.MarginBottom = IntAt(margins, 3);
    const QJsonArray textMargins = aJson.value(u"textMargins").toArray();
    aObject.TextMarginLeft = IntAt(textMargins, 0);
    aObject.TextMarginTop = IntAt(textMargins, 1);
    aObject.TextMarginRight = IntAt(textMargins, 2);
    aObject.TextMarginBottom = IntAt(textMargins, 3);
    const QJsonObject links = aJson.value(u"links").toObject();
    for (auto it = links.begin(); it != links.end(); ++it) {
        const QJsonArray edges = it.value().toArray();
        aObject.Links[it.key()] = {IntAt(edges, 0), IntAt(edges, 1), IntAt(edges, 2), IntAt(edges, 3)};
    }
    for (const QJsonValue& child : aJson.value(u"children").toArray()) {
        TVisualStyle::TObject object;
        if (!ReadObject(child.toObject(), aDepth + 1, object))
            return false;
        aObject.Children.push_back(std::move(object));
    }
    return true;
}

// Tests an object before its children, and its whole subtree before the next sibling. The pointer
// leads into the vectors searched, so adding or removing objects there can leave it dangling.
const TVisualStyle::TObject* Find(const std::vector<TVisualStyle::TObject>& aObjects, const QString& aName) {
    for (const TVisualStyle::TObject& object : aObjects) {
        if (object.Name.compare(aName, Qt::CaseInsensitive) == 0)
            return &object;
        if (const TVisualStyle::TObject* found = Find(object.Children, aName))
            return found;
    }
    return nullptr;
}

// Empty for an unknown property, which StyleSheet must tell apart from a property whose value is
// 0. A new metric becomes usable in style sheets by adding it to this table.
std::optional<int32_t> PropertyOf(const TVisualStyle::TObject& aObject, const QString& aProperty) {
    const std::pair<const char*, int32_t> values[] = {
        {"Left", aObject.Left},
        {"Top", aObject.Top},
        {"Width", aObject.Width},
        {"Height", aObject.Height},
        {"MarginLeft", aObject.MarginLeft},
        {"MarginTop", aObject.MarginTop},
        {"MarginRight", aObject.MarginRight},
        {"MarginBottom", aObject.MarginBottom},
        {"TextMarginLeft", aObject.TextMarginLeft},
        {"TextMarginTop", aObject.TextMarginTop},
        {"TextMarginRight", aObject.TextMarginRight},
        {"TextMarginBottom", aObject.TextMarginBottom},
    };
    for (const auto& [name, value] : values)
        if (aProperty.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

} // namespace

std::unique_ptr<TVisualStyle> TVisualStyle::LoadFromFile(const QString& aFileName) {
    QFile file(aFileName);
    // A missing file has size 0 and passes the first test, then fails to open. The size is tested
    // first so that a huge file is never read into memory.
    if (file.size() > MaxStyleFileSize || !file.open(QIODevice::ReadOnly))
        return nullptr;
    // The folder goes along because the bitmaps are named relative to the style file.
    return LoadFromData(file.readAll(), QFileInfo(aFileName).absolutePath());
}

std::unique_ptr<TVisualStyle> TVisualStyle::LoadFromData(const QByteArray& aData, const QString& aFolder) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(aData, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return nullptr;
    const QJsonObject json = document.object();
    auto style = std::make_unique<TVisualStyle>();
    style->FName = json.value(u"name").toString().trimmed();
    // The system style's name is reserved: a file that claimed it would clash with the entry
    // StyleNames adds for Qt's own style.
    if (style->FName.isEmpty() || style->FName == QString::fromUtf16(SystemStyleName))
        return nullptr;
    const QJsonObject palette = json.value(u"palette").toObject();
    for (const TRoleName& role : RoleNames) {
        const QColor colour(palette.value(QLatin1String(role.Name)).toString());
        // A role that is absent or whose colour cannot be parsed keeps the default palette's
        // colour, so a style need not list them all.
        if (colour.isValid())
            style->FPalette.setColor(role.Role, colour);
    }
    style->FStyleSheet = json.value(u"styleSheet").toString();
    for (const QJsonValue& value : json.value(u"objects").toArray()) {
        TObject object;
        if (!ReadObject(value.toObject(), 0, object))
            return nullptr;
        style->FObjects.push_back(std::move(object));
    }
    // Bitmaps are bare file names beside the style file; anything else is not read.
    for (const QJsonValue& value : json.value(u"bitmaps").toArray()) {
        const QString name = value.toString();
        // One bad entry rejects the style instead of being skipped, which would shift the
        // positions of the bitmaps after it.
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
            return nullptr;
        QImage bitmap(QDir(aFolder).filePath(name), "PNG");
        if (bitmap.isNull())
            return nullptr;
        style->FBitmaps.push_back(bitmap.convertToFormat(QImage::Format_ARGB32));
    }
    return style;
}

std::map<QString, QString> TVisualStyle::FindStyleFiles(const QString& aStylesFolder) {
    std::map<QString, QString> files;
    // The program's folder must come first: the first file of a name is kept, so this order is
    // what makes the program's styles win over the user's.
    for (const QString& folder : {ResourceFolder, aStylesFolder}) {
        if (folder.isEmpty())
            continue;
        QDirIterator it(folder, {QStringLiteral("*.json")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            // A file that does not load as a style is passed over silently. Each candidate is read
            // in full, bitmaps included, so a call costs more than listing a folder.
            const std::unique_ptr<TVisualStyle> style = LoadFromFile(path);
            if (style && !files.contains(style->Name()))
                files.emplace(style->Name(), path);
        }
    }
    return files;
}

QStringList TVisualStyle::StyleNames(const QString& aStylesFolder) {
    QStringList names {QString::fromUtf16(SystemStyleName)};
    for (const auto& [name, path] : FindStyleFiles(aStylesFolder))
        names.append(name);
    // The map orders its keys by case, with "Zinc" before "amber", so the list is sorted again
    // without regard to case. That also moves "Windows" from the front to its alphabetical place.
    names.sort(Qt::CaseInsensitive);
    return names;
}

const TVisualStyle::TObject* TVisualStyle::FindObject(const QString& aName) const {
    return Find(FObjects, aName);
}

QString TVisualStyle::StyleSheet() const {
    static const QRegularExpression metric(QStringLiteral(R"(@\{([A-Za-z0-9_]+)\.([A-Za-z]+)\})"));
    QString result;
    qsizetype last = 0;
    // Copies the text between matches and puts a value in place of each match. With Width 20,
    // "width: @{Btn.Width}px" matches from 7 to 19: "width: " is copied, "20" added, and "px"
    // follows as the tail, giving "width: 20px".
    QRegularExpressionMatchIterator it = metric.globalMatch(FStyleSheet);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(FStyleSheet).mid(last, match.capturedStart() - last);
        const TObject* object = FindObject(match.captured(1));
        const std::optional<int32_t> value =
            object != nullptr ? PropertyOf(*object, match.captured(2)) : std::nullopt;
        result += value ? QString::number(*value) : match.captured(0);
        last = match.capturedEnd();
    }
    result += QStringView(FStyleSheet).mid(last);
    return result;
}
