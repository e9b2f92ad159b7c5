#pragma once

#include <cstddef>

// The stack size of a document's engine thread. The tree walks keep their state on the heap, so
// this stays small whatever the size or depth of a page.
constexpr std::size_t EngineThreadStackSize = 1024 * 1024;
