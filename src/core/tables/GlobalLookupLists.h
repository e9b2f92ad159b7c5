#pragma once

// The process-wide name tables. One owner per process (the hub, a renderer's start-up code, or a
// document that runs without a hub) creates them before any reader thread starts and frees them
// after every reader has stopped; in between they never change and are read without a lock.

class QString;
class TCharSetList;
class TEntitiesList;
class THtmlTagList;
class TMimeSubtypeApplicationList;
class TMimeSubtypeAudioList;
class TMimeSubtypeImageList;
class TMimeSubtypeMessageList;
class TMimeSubtypeModelList;
class TMimeSubtypeMultipartList;
class TMimeSubtypeTextList;
class TMimeSubtypeVideoList;
class TMimeTypeList;
class TSchemeList;

// Each accessor answers nullptr while its table has not been created; code that may run without
// the tables tests for that.
[[nodiscard]] const TMimeTypeList* MimeTypeList();
[[nodiscard]] const TMimeSubtypeApplicationList* MimeSubtypeApplicationList();
[[nodiscard]] const TMimeSubtypeAudioList* MimeSubtypeAudioList();
[[nodiscard]] const TMimeSubtypeImageList* MimeSubtypeImageList();
[[nodiscard]] const TMimeSubtypeMessageList* MimeSubtypeMessageList();
[[nodiscard]] const TMimeSubtypeModelList* MimeSubtypeModelList();
[[nodiscard]] const TMimeSubtypeMultipartList* MimeSubtypeMultipartList();
[[nodiscard]] const TMimeSubtypeTextList* MimeSubtypeTextList();
[[nodiscard]] const TMimeSubtypeVideoList* MimeSubtypeVideoList();
[[nodiscard]] const TCharSetList* CharSetList();
[[nodiscard]] const TEntitiesList* EntitiesList();
[[nodiscard]] const TSchemeList* SchemeList();
[[nodiscard]] const THtmlTagList* HtmlTagList();

// Tables that live in higher libraries (the public suffixes, the engine's colour, attribute, CSS
// property, system font and link-type tables) join the same life cycle through this interface.
// Each method must leave a table it could not create empty and must not throw.
class TGlobalLookupListsExtension {
public:
    virtual ~TGlobalLookupListsExtension() = default;
    virtual void CreateLists(const QString& aFolder) = 0; // each table only while it is empty
    virtual void ResetLists() = 0;                        // forget the tables without freeing them
    virtual void FreeLists() = 0;
};

// Registers an extension, called after the tables of this library in registration order. The
// extension is observed, not owned, and must outlive its registration. Registration happens at
// start-up, before the tables are created.
void RegisterGlobalLookupListsExtension(TGlobalLookupListsExtension* aExtension);
void UnregisterGlobalLookupListsExtension(TGlobalLookupListsExtension* aExtension);

// Forgets every table without freeing it. An owner runs it in its constructor before it creates
// the tables; a table another owner still holds is left alive rather than freed under it.
void ResetGlobalLookupLists();
// Creates the MIME type table and the eight subtype tables, each only while it is empty.
void CreateMimeTypeLists();
// Creates the character set, entity, scheme and tag tables and the extensions' tables, each only
// while it is empty; aFolder is the data folder the extensions read their files from. A table
// whose creation fails stays empty; the others are still created.
void CreateGlobalLookupLists(const QString& aFolder);
// Frees every table that exists and empties its reference.
void FreeGlobalLookupLists();
