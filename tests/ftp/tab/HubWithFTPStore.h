#pragma once

#include "support/HubWithStore.h"

// A hub running only the FTP bookmark store.
class THubWithFTPStore : public THubWithStore {
public:
    THubWithFTPStore() : THubWithStore(THubThread::htFTPBookmarksStore) {}
};
