/*
 * Wraps the steady clock as whole milliseconds since its epoch.
 */
#include "Orologio.h"

#include <chrono>

TOrologio OrologioStabile()
{
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}
