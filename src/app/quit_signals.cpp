#include "app/quit_signals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace wf::app {

namespace {

int pipeEnds[2] = {-1, -1};
constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

void onSignal(int) {
  const char byte = 1;
  // Nothing else is safe here; a full pipe already holds a request.
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
}

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[1], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    while (::read(pipeEnds[1], bytes, sizeof bytes) > 0) {
    }
    Q_EMIT quitRequested();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kQuitSignals) {
    struct sigaction earlier {};
    ::sigaction(signal, nullptr, &earlier);
    // A signal the program was started to ignore (a background job's SIGINT) stays ignored.
    if (earlier.sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
  }
}

QuitSignals::~QuitSignals() {
  for (int signal : kQuitSignals) {
    struct sigaction earlier {};
    ::sigaction(signal, nullptr, &earlier);
    if (earlier.sa_handler == onSignal) ::signal(signal, SIG_DFL);
  }
  notifier_.reset();
  for (int& end : pipeEnds) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

}  // namespace wf::app
