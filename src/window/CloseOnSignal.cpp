#include "window/CloseOnSignal.h"

#include "base/Errors.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace dorobera {

namespace {

constexpr int kClosingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Written by the handler only; the one instance owns it.
volatile sig_atomic_t gWriteFd = -1;

void SetAction(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// Async-signal-safe only: sigaction, write and errno. A closed terminal sends SIGHUP
// more than once (the shell passes it on, then the kernel sends it to the foreground
// group) and a logout may repeat SIGTERM: those keep asking for the close, so the save
// runs to its end. Only Ctrl+C is pressed again by a person, to end a game that no
// longer answers: once any closing signal has come, SIGINT has its default action back.
void OnClosingSignal(int signal) {
    const int saved = errno;
    SetAction(SIGINT, SIG_DFL);
    const char byte = static_cast<char>(signal);
    if (gWriteFd >= 0) [[maybe_unused]]
        const ssize_t n = ::write(gWriteFd, &byte, 1);
    errno = saved;
}

} // namespace

CloseOnSignal::CloseOnSignal(std::function<void()> close, QObject* parent)
    : QObject(parent), close_(std::move(close)) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw GameError(QT_TRANSLATE_NOOP("Message", "Cannot create the signal pipe"));
    readFd_ = fds[0];
    gWriteFd = fds[1];
    notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { Drain(); });
    for (int s : kClosingSignals)
        SetAction(s, OnClosingSignal);
}

CloseOnSignal::~CloseOnSignal() {
    for (int s : kClosingSignals)
        SetAction(s, SIG_DFL);
    const int writeFd = gWriteFd;
    gWriteFd = -1;
    ::close(writeFd);
    ::close(readFd_);
}

void CloseOnSignal::Drain() {
    char bytes[16];
    bool signalled = false;
    while (::read(readFd_, bytes, sizeof bytes) > 0)
        signalled = true;
    if (signalled && close_) close_();
}

} // namespace dorobera
