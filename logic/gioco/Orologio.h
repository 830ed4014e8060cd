#pragma once

#include <cstdint>
#include <functional>

// Milliseconds since some fixed moment; never goes back. Injected wherever time is
// read, so that a test can set it.
using TOrologio = std::function<std::int64_t()>;

// The system's steady clock.
TOrologio OrologioStabile();
