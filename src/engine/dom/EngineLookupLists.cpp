#include "engine/dom/EngineLookupLists.h"

#include <memory>

#include <QDir>
#include <QFileInfo>

#include "engine/dom/CSSPorpertiesList.h"
#include "engine/dom/CSSSystemFontList.h"
#include "engine/dom/ColorList.h"
#include "engine/dom/DomLog.h"
#include "engine/dom/HtmlAttribList.h"
#include "engine/dom/LinkTypeList.h"
#include "engine/dom/PublicSuffixList.h"
#include "platform/base/SwallowedError.h"

namespace {

std::unique_ptr<TPublicSuffixList> gPublicSuffixList;
std::unique_ptr<TColorList> gColorList;
std::unique_ptr<THtmlAttribList> gHtmlAttribList;
std::unique_ptr<TCSSPorpertiesList> gCSSPorpertiesList;
std::unique_ptr<TCSSSystemFontList> gCSSSystemFontList;
std::unique_ptr<TLinkTypeList> gLinkTypeList;

template <typename T> void CreateOnce(std::unique_ptr<T>& aList) {
    if (aList)
        return;
    try {
        aList = std::make_unique<T>();
    } catch (...) {
        plat::LogSwallowedError(lcEngineDom());
        // A table that cannot be built stays empty; its readers test for that.
    }
}

} // namespace

const TPublicSuffixList* PublicSuffixList() {
    return gPublicSuffixList.get();
}
const TColorList* ColorList() {
    return gColorList.get();
}
const THtmlAttribList* HtmlAttribList() {
    return gHtmlAttribList.get();
}
const TCSSPorpertiesList* CSSPorpertiesList() {
    return gCSSPorpertiesList.get();
}
const TCSSSystemFontList* CSSSystemFontList() {
    return gCSSSystemFontList.get();
}
const TLinkTypeList* LinkTypeList() {
    return gLinkTypeList.get();
}

void TEngineLookupLists::CreateLists(const QString& aFolder) {
    if (!gPublicSuffixList) {
        CreateOnce(gPublicSuffixList);
        // Stored before loading, so that a file that cannot be read leaves the list without rules.
        if (gPublicSuffixList) {
            const QString own = QDir(aFolder).filePath(QString::fromLatin1(SuffixFileName));
            const bool haveOwn = !aFolder.isEmpty() && QFileInfo::exists(own);
            gPublicSuffixList->LoadRules(haveOwn ? own : FSystemSuffixFile);
        }
    }
    CreateOnce(gColorList);
    CreateOnce(gHtmlAttribList);
    CreateOnce(gCSSPorpertiesList);
    CreateOnce(gCSSSystemFontList);
    CreateOnce(gLinkTypeList);
}

void TEngineLookupLists::ResetLists() {
    // Forgetting on purpose: the tables may still belong to an owner that has not freed them yet.
    static_cast<void>(gPublicSuffixList.release());
    static_cast<void>(gColorList.release());
    static_cast<void>(gHtmlAttribList.release());
    static_cast<void>(gCSSPorpertiesList.release());
    static_cast<void>(gCSSSystemFontList.release());
    static_cast<void>(gLinkTypeList.release());
}

void TEngineLookupLists::FreeLists() {
    gPublicSuffixList.reset();
    gColorList.reset();
    gHtmlAttribList.reset();
    gCSSPorpertiesList.reset();
    gCSSSystemFontList.reset();
    gLinkTypeList.reset();
}

void RegisterEngineLookupLists() {
    static TEngineLookupLists lists;
    RegisterGlobalLookupListsExtension(&lists);
}
