#pragma once

#include <functional>

class TDownloadManager;

// Lets the mail tab reach the windows other libraries build: the account wizard when the store has
// no account, the mail settings, and the composer for new messages, drafts, replies and forwards.
// aHub gives the program's hub, or nullptr once it is gone.
void ConnectMailWindows(std::function<TDownloadManager*()> aHub);
