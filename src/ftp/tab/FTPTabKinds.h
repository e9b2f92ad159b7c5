#pragma once

// Registers the FTP tab's panel with the page-kind registry.
void RegisterFTPTabKinds();
