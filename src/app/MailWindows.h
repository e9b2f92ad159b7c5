#pragma once

// Lets the mail tab reach the windows other libraries build: the account wizard when the store has
// no account, the mail settings, and the composer for new messages, drafts, replies and forwards.
void ConnectMailWindows();
