#pragma once

#include <QString>

#include "core/tables/GlobalLookupLists.h"

class TCSSPorpertiesList;
class TCSSSystemFontList;
class TColorList;
class THtmlAttribList;
class TLinkTypeList;
class TPublicSuffixList;

// The engine's process-wide tables: public suffixes, colour names, attribute acceptance, CSS
// properties, CSS system fonts and link types. They join the life cycle of the core name tables
// (CreateGlobalLookupLists, FreeGlobalLookupLists): made once per process by its one owner before
// any reader thread starts, freed by that owner only after every reader thread has ended, and read
// without locks in between. No document owns or frees them.
//
// Each accessor answers nullptr while its table does not exist.
[[nodiscard]] const TPublicSuffixList* PublicSuffixList();
[[nodiscard]] const TColorList* ColorList();
[[nodiscard]] const THtmlAttribList* HtmlAttribList();
[[nodiscard]] const TCSSPorpertiesList* CSSPorpertiesList();
[[nodiscard]] const TCSSSystemFontList* CSSSystemFontList();
[[nodiscard]] const TLinkTypeList* LinkTypeList();

// The extension that makes, forgets and frees the engine's tables with the core ones.
class TEngineLookupLists final : public TGlobalLookupListsExtension {
public:
    static constexpr const char* SuffixFileName = "effective_tld_names.dat";
    static constexpr const char* SystemSuffixFile = "/usr/share/publicsuffix/effective_tld_names.dat";

    // aSystemSuffixFile is read when the data folder has no public-suffix file of its own.
    explicit TEngineLookupLists(QString aSystemSuffixFile = QString::fromLatin1(SystemSuffixFile))
        : FSystemSuffixFile(std::move(aSystemSuffixFile)) {}

    void CreateLists(const QString& aFolder) override;
    void ResetLists() override;
    void FreeLists() override;

private:
    QString FSystemSuffixFile;
};

// Registers the process's one TEngineLookupLists with the core name tables; a program that runs the
// engine calls it at start-up, before it creates the tables. Calling it again changes nothing.
void RegisterEngineLookupLists();
