#pragma once

#include <QString>

#include "core/tables/GlobalLookupLists.h"

// The process-wide name tables for the life of a fixture, as the program creates them at start-up:
// addresses know their scheme only through the scheme table, content types their numbers only
// through the MIME tables. Header only, for the programs that link the core tables.
class TScopedLookupLists {
public:
    enum class TTables { Names, MimeTypes, NamesAndMimeTypes };

    // aFolder is the data folder of the tables read from files; none reads their built-in defaults.
    explicit TScopedLookupLists(TTables aTables = TTables::Names, const QString& aFolder = QString()) {
        if (aTables != TTables::Names)
            CreateMimeTypeLists();
        if (aTables != TTables::MimeTypes)
            CreateGlobalLookupLists(aFolder);
    }
    ~TScopedLookupLists() { FreeGlobalLookupLists(); }
    TScopedLookupLists(const TScopedLookupLists&) = delete;
    TScopedLookupLists& operator=(const TScopedLookupLists&) = delete;
};
