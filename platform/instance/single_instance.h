#pragma once
// One running copy of a program per user. The first start takes a lock file
// (flock, released by the kernel however the process ends, so a crash leaves
// no stale lock) and listens on a local socket beside it; a later start
// fails to take the lock, connects and asks the first to come to the front.
// Taking the lock is one atomic step, so of two starts at the same moment
// exactly one becomes the first.

#include <QObject>
#include <filesystem>
#include <functional>
#include <string>

class QLocalServer;

namespace tarvo {

class SingleInstance : public QObject {
 public:
  enum class Role { First, Second };

  // `program` names the lock and the socket ("deded"); `folder` holds both
  // and is created (owner only) when missing.
  SingleInstance(const std::string& program, const std::filesystem::path& folder);
  ~SingleInstance() override;
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // $TARVO_INSTANCE_FOLDER when set (tests give each run its own), else
  // $XDG_RUNTIME_DIR/tarvo, else /tmp/tarvo-<uid>.
  static std::filesystem::path defaultFolder();

  Role role() const { return role_; }

  // First start: runs `callback` each time a later start asks for the front.
  void setActivationHandler(std::function<void()> callback) { activate_ = std::move(callback); }

  // Later start: asks the first to come to the front; false when it could
  // not be reached within `timeoutMs` (it may still be starting, so the
  // connection is tried again until then).
  bool requestActivation(int timeoutMs = 3000) const;

 private:
  void acceptConnections();

  std::filesystem::path socketPath_;
  int lockFd_ = -1;
  Role role_ = Role::Second;
  QLocalServer* server_ = nullptr;
  std::function<void()> activate_;
};

}  // namespace tarvo
