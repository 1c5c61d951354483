#include "platform/instance/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cstdlib>
#include <system_error>

namespace tarvo {

namespace {
constexpr char kActivateRequest[] = "activate\n";
}

SingleInstance::SingleInstance(const std::string& program, const std::filesystem::path& folder)
    : socketPath_(folder / (program + ".socket")) {
  std::error_code ignored;
  if (!std::filesystem::exists(folder, ignored)) {
    std::filesystem::create_directories(folder, ignored);
    ::chmod(folder.c_str(), 0700);
  }
  const std::filesystem::path lockPath = folder / (program + ".lock");
  lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // Without a lock file (a folder we may not write) the program still runs:
  // a second copy is a lesser evil than none.
  if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) {
    role_ = Role::First;
    server_ = new QLocalServer(this);
    // The lock is ours, so a socket file left there is a dead first start's.
    QLocalServer::removeServer(QString::fromStdString(socketPath_.string()));
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->listen(QString::fromStdString(socketPath_.string()));
    connect(server_, &QLocalServer::newConnection, this, [this] { acceptConnections(); });
  }
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  if (lockFd_ >= 0) ::close(lockFd_);
}

std::filesystem::path SingleInstance::defaultFolder() {
  if (const char* own = std::getenv("TARVO_INSTANCE_FOLDER"); own && *own) return own;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    return std::filesystem::path(runtime) / "tarvo";
  return std::filesystem::path("/tmp") / ("tarvo-" + std::to_string(::getuid()));
}

void SingleInstance::acceptConnections() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      while (socket->canReadLine())
        if (socket->readLine() == kActivateRequest && activate_) activate_();
    });
  }
}

bool SingleInstance::requestActivation(int timeoutMs) const {
  QElapsedTimer clock;
  clock.start();
  do {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath_.string()));
    if (socket.waitForConnected(100)) {
      socket.write(kActivateRequest);
      const bool sent = socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
      return sent;
    }
    QThread::msleep(50);
  } while (clock.elapsed() < timeoutMs);
  return false;
}

}  // namespace tarvo
