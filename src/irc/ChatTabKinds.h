#pragma once

// Registers the chat tab's contents panel with the shell's page kinds.
void RegisterChatTabKinds();
