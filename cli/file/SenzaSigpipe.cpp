/*
 * Blocks SIGPIPE in this thread for the object's life, then swallows any SIGPIPE it caused and
 * restores the earlier mask.
 */
#include "SenzaSigpipe.h"

#include <cerrno>
#include <ctime>

#include <pthread.h>

TSenzaSigpipe::TSenzaSigpipe()
{
    ::sigemptyset(&sigpipe_);
    ::sigaddset(&sigpipe_, SIGPIPE);
    sigset_t pendenti;
    ::sigpending(&pendenti);
    // A SIGPIPE already pending beforehand was not caused here, so it is left to be delivered once
    // the mask is restored.
    giaPendente_ = ::sigismember(&pendenti, SIGPIPE) == 1;
    ::pthread_sigmask(SIG_BLOCK, &sigpipe_, &prima_);
}

TSenzaSigpipe::~TSenzaSigpipe()
{
    // A SIGPIPE raised here is taken now, before the mask lets it through.
    if (!giaPendente_) {
        const int numeroErrore = errno;
        const timespec subito{};
        // The zero timeout takes a pending SIGPIPE without waiting; EINTR is retried, and errno is
        // kept for the caller.
        while (::sigtimedwait(&sigpipe_, nullptr, &subito) == -1 && errno == EINTR) {
        }
        errno = numeroErrore;
    }
    ::pthread_sigmask(SIG_SETMASK, &prima_, nullptr);
}
