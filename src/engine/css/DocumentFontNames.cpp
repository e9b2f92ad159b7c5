#include "engine/css/DocumentFontNames.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>

#include "core/text/TextHelpers.h"

namespace {

// The family fontconfig draws for aName: its alias when it has one (Arial as Liberation Sans), else
// the desktop's choice for the generic family aHint stands for. Empty without a desktop's font
// database.
QString DesktopFamily(const QString& aName, QFont::StyleHint aHint) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return {};
    QFont font(aName);
    font.setStyleHint(aHint);
    return QFontInfo(font).family();
}

} // namespace

TDocumentFontNames::TDocumentFontNames(QStringList aFontNameList, QString aDefaultFont,
                                       TGenericFonts aGenericFonts)
    : FFontNameList(std::move(aFontNameList)), FDefaultFont(std::move(aDefaultFont)),
      FGeneric(std::move(aGenericFonts)) {
    for (qsizetype i = FFontNameList.size() - 1; i >= 0; --i)
        FIndexByLowerName.insert(FFontNameList[i].toLower(), static_cast<int32_t>(i));
    // The settings name Windows faces; where one is not installed, the generic family is the one
    // the desktop gives, or "monospace" would fall to the serif default.
    const auto installed = [this](QString& aName, QFont::StyleHint aHint) {
        if (FFontNameList.isEmpty() || IndexOf(aName.toLower()) >= 0)
            return;
        if (const QString family = DesktopFamily(aName, aHint); IndexOf(family.toLower()) >= 0)
            aName = family;
    };
    installed(FGeneric.Serif, QFont::Serif);
    installed(FGeneric.SansSerif, QFont::SansSerif);
    installed(FGeneric.Cursive, QFont::Cursive);
    installed(FGeneric.Fantasy, QFont::Fantasy);
    installed(FGeneric.Monospace, QFont::Monospace);
    installed(FGeneric.ShellDlg, QFont::SansSerif);
    installed(FGeneric.ShellDlg2, QFont::SansSerif);
}

int32_t TDocumentFontNames::IndexOf(const QString& aLowerName) const {
    return FIndexByLowerName.value(aLowerName, -1);
}

bool TDocumentFontNames::StrToFontName(const QString& aFamilies, int32_t& aIndex) const {
    for (const QString& entry : aFamilies.split(u',')) {
        QString name = RemoveQuotes(entry.trimmed().toLower());
        if (name.isEmpty())
            continue;
        if (name == u"serif")
            name = FGeneric.Serif;
        else if (name == u"sans-serif" || name == u"helvetica")
            name = FGeneric.SansSerif;
        else if (name == u"cursive")
            name = FGeneric.Cursive;
        else if (name == u"fantasy")
            name = FGeneric.Fantasy;
        else if (name == u"monospace")
            name = FGeneric.Monospace;
        else if (name == u"ms shell dlg")
            name = FGeneric.ShellDlg;
        else if (name == u"ms shell dlg 2")
            name = FGeneric.ShellDlg2;
        const int32_t index = IndexOf(name.toLower());
        if (index >= 0) {
            aIndex = index;
            return true;
        }
    }
    return false;
}
