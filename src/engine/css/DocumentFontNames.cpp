#include "engine/css/DocumentFontNames.h"

#include "core/text/TextHelpers.h"

TDocumentFontNames::TDocumentFontNames(QStringList aFontNameList, QString aDefaultFont,
                                       TGenericFonts aGenericFonts)
    : FFontNameList(std::move(aFontNameList)), FDefaultFont(std::move(aDefaultFont)),
      FGeneric(std::move(aGenericFonts)) {
    for (qsizetype i = FFontNameList.size() - 1; i >= 0; --i)
        FIndexByLowerName.insert(FFontNameList[i].toLower(), static_cast<int32_t>(i));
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
