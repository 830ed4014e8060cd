#pragma once

#include <csignal>

// While it lives, a reader gone makes a write fail with EPIPE, told like any other
// failure, instead of ending the whole command by SIGPIPE; how the program handles the
// signal otherwise is left as it was.
class TSenzaSigpipe {
public:
    TSenzaSigpipe();
    ~TSenzaSigpipe();
    TSenzaSigpipe(const TSenzaSigpipe&) = delete;
    TSenzaSigpipe& operator=(const TSenzaSigpipe&) = delete;

private:
    sigset_t sigpipe_;
    sigset_t prima_;
    bool giaPendente_ = false;
};
