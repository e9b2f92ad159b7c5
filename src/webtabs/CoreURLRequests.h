#pragma once

#include <cstdint>

class QString;

// The main window core's background URL requests as the tabs reach them: one address at a time is
// fetched for a page, and the text it answers is shown in that page's connection information box.
// The program registers its core's (TURLRequests). GUI thread.
class TCoreURLRequests {
public:
    TCoreURLRequests(const TCoreURLRequests&) = delete;
    TCoreURLRequests& operator=(const TCoreURLRequests&) = delete;

    // False for an empty address or when it could not be queued.
    [[nodiscard]] virtual bool RequestURL(const QString& aURL, int32_t aPageID) = 0;

    // The program's requests, null for none; the owner clears them before they go.
    static void SetProgramRequests(TCoreURLRequests* aRequests);
    [[nodiscard]] static TCoreURLRequests* ProgramRequests();
    // RequestURL of the program's requests; false without.
    [[nodiscard]] static bool RequestProgramURL(const QString& aURL, int32_t aPageID);

protected:
    TCoreURLRequests() = default;
    // Callers only borrow the program's requests.
    virtual ~TCoreURLRequests() = default;
};
