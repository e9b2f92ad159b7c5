#pragma once

class QWidget;
class TDownloadManager;

// The program's ways into the mail account dialogs. What they store is announced through
// TMailSettingsNotice.

// Runs the new-account wizard and stores the account it made beside the stored ones (the first
// account, or one asked to be, is the default). True when an account was stored; a failure to
// store is shown to the user.
bool RunNewMailAccountWizard(TDownloadManager& aHub, QWidget* aParent);

// The mail settings dialog on the stored accounts, signatures and mail options; OK stores what
// changed. True when it was confirmed and everything was stored.
bool RunMailSettingsDialog(TDownloadManager& aHub, QWidget* aParent);
