/*
 * Sorts a name into an address, a shortcut or a local file. A parameter is tried as an address
 * first and then by its file name; the address read from a shortcut comes back through
 * ForShortcut.
 */
#include "shell/OpenTarget.h"

#include <QFileInfo>

#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "core/text/TextHelpers.h"

namespace {

bool OpensAsAddress(const TURI& aURI) {
    const int32_t scheme = aURI.Scheme();
    return scheme == SchemeNumber::File || scheme == SchemeNumber::Http || scheme == SchemeNumber::Https;
}

// The case of the extension doesn't matter: "News.URL" is a shortcut too.
bool IsShortcutName(const QString& aFileName) {
    return QFileInfo(aFileName).suffix().toLower() == u"url";
}

} // namespace

TOpenTarget TOpenTarget::ForParameter(const QString& aParameter) {
    const QString parameter = RemoveQuotes(aParameter);
    TURI uri;
    uri.SetURI(parameter);
    // The user's own text, credentials included: they typed it to be used.
    if (OpensAsAddress(uri))
        return {TAction::OpenURI, uri.URI(TUserInfo::Included)};
    return ForOpenedFile(parameter, 0);
}

// Either sign is enough: "notes.txt" under filter 2 counts as a shortcut. ForParameter passes 0,
// so there the extension alone decides.
TOpenTarget TOpenTarget::ForOpenedFile(const QString& aFileName, int32_t aFilterIndex) {
    if (aFilterIndex == 2 || IsShortcutName(aFileName))
        return {TAction::OpenShortcut, aFileName};
    return {TAction::LoadFile, aFileName};
}

TOpenTarget TOpenTarget::ForShortcut(const QString& aFileName, const QString& aShortcutURL) {
    TURI uri;
    uri.SetURI(aShortcutURL);
    if (!aShortcutURL.isEmpty() && OpensAsAddress(uri))
        return {TAction::OpenURI, uri.URI(TUserInfo::Included)};
    // Answering OpenShortcut here would have the same file read for its address again.
    return {TAction::LoadFile, aFileName};
}
