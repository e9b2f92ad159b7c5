#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QString>

#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "TreeDump.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/elements/ElementClasses.h"
#include "engine/parser/DocumentProcessor.h"

// The name tables, the engine's tables and a fresh document for each parse.
class ParserFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        Lists = std::make_unique<TScopedLookupLists>();
    }
    static void TearDownTestSuite() { Lists.reset(); }

    // Parses aHtml into a new document, which the fixture keeps until the next parse.
    TDocumentProcessor& Parse(const QString& aHtml, bool* aCompleted = nullptr) {
        Document = std::make_unique<TDocumentProcessor>(ElementClasses());
        const bool completed = Document->ParseString(aHtml);
        if (aCompleted != nullptr)
            *aCompleted = completed;
        return *Document;
    }
    QString Dump(const QString& aHtml) { return DumpDocument(Parse(aHtml)); }

    static inline std::unique_ptr<TScopedLookupLists> Lists;
    std::unique_ptr<TDocumentProcessor> Document;
};
