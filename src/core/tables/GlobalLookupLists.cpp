/*
 * Owns the program's shared look-up tables and controls when they exist. The create functions fill
 * the pointers, the accessors lend them out, and the reset and free functions empty them again,
 * either leaving the objects alive or destroying them. Registered extensions are told of creation,
 * reset and freeing so that they can do the same with lists of their own. The state is global and
 * has no lock, so creating and freeing must not overlap with use on another thread.
 */
#include "core/tables/GlobalLookupLists.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/tables/CharSetList.h"
#include "core/tables/EntitiesList.h"
#include "core/tables/HtmlTagList.h"
#include "core/tables/MimeSubtypeApplicationList.h"
#include "core/tables/MimeSubtypeAudioList.h"
#include "core/tables/MimeSubtypeImageList.h"
#include "core/tables/MimeSubtypeMessageList.h"
#include "core/tables/MimeSubtypeModelList.h"
#include "core/tables/MimeSubtypeMultipartList.h"
#include "core/tables/MimeSubtypeTextList.h"
#include "core/tables/MimeSubtypeVideoList.h"
#include "core/tables/MimeTypeList.h"
#include "core/tables/SchemeList.h"
#include "core/tables/TablesLog.h"
#include "platform/base/SwallowedError.h"

namespace {

// A new list needs its pointer here, an accessor, a CreateOnce call, and a place in both the
// ForgetAll and the FreeAll call below.
std::unique_ptr<TMimeTypeList> gMimeTypeList;
std::unique_ptr<TMimeSubtypeApplicationList> gMimeSubtypeApplicationList;
std::unique_ptr<TMimeSubtypeAudioList> gMimeSubtypeAudioList;
std::unique_ptr<TMimeSubtypeImageList> gMimeSubtypeImageList;
std::unique_ptr<TMimeSubtypeMessageList> gMimeSubtypeMessageList;
std::unique_ptr<TMimeSubtypeModelList> gMimeSubtypeModelList;
std::unique_ptr<TMimeSubtypeMultipartList> gMimeSubtypeMultipartList;
std::unique_ptr<TMimeSubtypeTextList> gMimeSubtypeTextList;
std::unique_ptr<TMimeSubtypeVideoList> gMimeSubtypeVideoList;
std::unique_ptr<TCharSetList> gCharSetList;
std::unique_ptr<TEntitiesList> gEntitiesList;
std::unique_ptr<TSchemeList> gSchemeList;
std::unique_ptr<THtmlTagList> gHtmlTagList;

// Being local to the function, the vector is built on first use, so an extension may register
// during static initialisation of another source file. The pointers are not owned: an extension
// must unregister before it is destroyed.
std::vector<TGlobalLookupListsExtension*>& Extensions() {
    static std::vector<TGlobalLookupListsExtension*> extensions;
    return extensions;
}

template <typename T> void CreateOnce(std::unique_ptr<T>& aList) {
    // An existing list is kept, so repeated calls leave pointers already handed out valid. A list
    // that failed to build is still null and is tried again on the next call.
    if (aList) {
        return;
    }
    try {
        aList = std::make_unique<T>();
    } catch (...) {
        plat::LogSwallowedError(lcCoreTables());
        // A table that cannot be built stays empty; its readers test for that.
    }
}

// Forgetting on purpose: the object may still belong to an owner that has not freed it yet.
template <typename T> void Forget(std::unique_ptr<T>& aList) {
    // Sets the pointer to null without running the destructor, so a later CreateOnce builds a new
    // object beside the old one.
    static_cast<void>(aList.release());
}

template <typename... T> void ForgetAll(std::unique_ptr<T>&... aLists) {
    (Forget(aLists), ...);
}

template <typename... T> void FreeAll(std::unique_ptr<T>&... aLists) {
    (aLists.reset(), ...);
}

} // namespace

// Null until the list is created, and again after a reset or free. The caller borrows the pointer
// and must not use it after FreeGlobalLookupLists; the other accessors work the same way.
const TMimeTypeList* MimeTypeList() {
    return gMimeTypeList.get();
}
const TMimeSubtypeApplicationList* MimeSubtypeApplicationList() {
    return gMimeSubtypeApplicationList.get();
}
const TMimeSubtypeAudioList* MimeSubtypeAudioList() {
    return gMimeSubtypeAudioList.get();
}
const TMimeSubtypeImageList* MimeSubtypeImageList() {
    return gMimeSubtypeImageList.get();
}
const TMimeSubtypeMessageList* MimeSubtypeMessageList() {
    return gMimeSubtypeMessageList.get();
}
const TMimeSubtypeModelList* MimeSubtypeModelList() {
    return gMimeSubtypeModelList.get();
}
const TMimeSubtypeMultipartList* MimeSubtypeMultipartList() {
    return gMimeSubtypeMultipartList.get();
}
const TMimeSubtypeTextList* MimeSubtypeTextList() {
    return gMimeSubtypeTextList.get();
}
const TMimeSubtypeVideoList* MimeSubtypeVideoList() {
    return gMimeSubtypeVideoList.get();
}
const TCharSetList* CharSetList() {
    return gCharSetList.get();
}
const TEntitiesList* EntitiesList() {
    return gEntitiesList.get();
}
const TSchemeList* SchemeList() {
    return gSchemeList.get();
}
const THtmlTagList* HtmlTagList() {
    return gHtmlTagList.get();
}

void RegisterGlobalLookupListsExtension(TGlobalLookupListsExtension* aExtension) {
    auto& extensions = Extensions();
    // Null and repeated registrations are ignored, so the loops below need no null test and call
    // each extension once.
    if (aExtension != nullptr &&
        std::find(extensions.begin(), extensions.end(), aExtension) == extensions.end()) {
        extensions.push_back(aExtension);
    }
}

void UnregisterGlobalLookupListsExtension(TGlobalLookupListsExtension* aExtension) {
    auto& extensions = Extensions();
    extensions.erase(std::remove(extensions.begin(), extensions.end(), aExtension), extensions.end());
}

void ResetGlobalLookupLists() {
    ForgetAll(gMimeTypeList, gMimeSubtypeApplicationList, gMimeSubtypeAudioList, gMimeSubtypeImageList,
              gMimeSubtypeMessageList, gMimeSubtypeModelList, gMimeSubtypeMultipartList, gMimeSubtypeTextList,
              gMimeSubtypeVideoList, gCharSetList, gEntitiesList, gSchemeList, gHtmlTagList);
    // Extensions must not register or unregister from inside these calls, here or in the create
    // and free loops, since changing the vector would invalidate the running loop.
    for (TGlobalLookupListsExtension* extension : Extensions()) {
        extension->ResetLists();
    }
}

// Creates the media type lists only and does not notify the extensions; CreateGlobalLookupLists
// builds the others, and neither calls the other.
void CreateMimeTypeLists() {
    CreateOnce(gMimeTypeList);
    CreateOnce(gMimeSubtypeApplicationList);
    CreateOnce(gMimeSubtypeAudioList);
    CreateOnce(gMimeSubtypeImageList);
    CreateOnce(gMimeSubtypeMessageList);
    CreateOnce(gMimeSubtypeModelList);
    CreateOnce(gMimeSubtypeMultipartList);
    CreateOnce(gMimeSubtypeTextList);
    CreateOnce(gMimeSubtypeVideoList);
}

void CreateGlobalLookupLists(const QString& aFolder) {
    CreateOnce(gCharSetList);
    CreateOnce(gEntitiesList);
    CreateOnce(gSchemeList);
    CreateOnce(gHtmlTagList);
    // Unlike CreateOnce, this runs on every call and catches nothing: an exception from an
    // extension reaches the caller and the extensions after it are skipped.
    for (TGlobalLookupListsExtension* extension : Extensions()) {
        extension->CreateLists(aFolder);
    }
}

void FreeGlobalLookupLists() {
    FreeAll(gMimeTypeList, gMimeSubtypeApplicationList, gMimeSubtypeAudioList, gMimeSubtypeImageList,
            gMimeSubtypeMessageList, gMimeSubtypeModelList, gMimeSubtypeMultipartList, gMimeSubtypeTextList,
            gMimeSubtypeVideoList, gCharSetList, gEntitiesList, gSchemeList, gHtmlTagList);
    // The lists above are already gone here, so an extension that asks an accessor while freeing
    // gets null.
    for (TGlobalLookupListsExtension* extension : Extensions()) {
        extension->FreeLists();
    }
}
