#pragma once

#include <QString>

class TStoreFile;

// Store files as the mail, news and feeds stores make them, with no rows, for tests that read
// them as the program's jobs do. Each answers false when a table could not be made.
[[nodiscard]] bool CreateMailStoreTables(TStoreFile& aFile);
[[nodiscard]] bool CreateNewsStoreTables(TStoreFile& aFile);
[[nodiscard]] bool CreateFeedStoreTables(TStoreFile& aFile);
