/*
 * Passes the settings dialog's requests on to the Chromium engine, the Tor client and the cookie
 * viewer. The Tor client is looked up anew on each call, and without one the Tor steps are
 * skipped. Engine settings are still applied then, as they go first and do not depend on it.
 */
#include "app/ProgramChromiumSettings.h"

#include "app/ChromiumRuntime.h"
#include "webtabs/CookieViewerLauncher.h"
#include "webtabs/CoreCookies.h"
#include "webtabs/CoreTor.h"

void TProgramChromiumSettings::ApplyChromiumSettings() {
    ApplyHubEngineSettings(FHub);
    // The dialog's Tor page reaches the running tor at once.
    if (TCoreTor* tor = TCoreTor::ProgramTor(); tor != nullptr)
        tor->SyncSettings();
}

void TProgramChromiumSettings::StartTor() {
    if (TCoreTor* tor = TCoreTor::ProgramTor(); tor != nullptr)
        tor->StartTor();
}

void TProgramChromiumSettings::ShutdownTor() {
    if (TCoreTor* tor = TCoreTor::ProgramTor(); tor != nullptr)
        tor->ShutdownTor();
}

void TProgramChromiumSettings::ShowCookieViewer(QWidget* aOwner) {
    TCookieViewerLauncher launcher;
    static_cast<void>(launcher.Execute(&FHub, TCoreCookies::ProgramCookies(), aOwner));
}
