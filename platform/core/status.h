#pragma once
// Outcome of an operation that can fail on run-time data (files, settings,
// user input). Errors carry a kind, so a caller can tell a missing file from a
// damaged one without a second look at the disk, and a sentence naming what
// failed and where; only the window layer turns them into a message box.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tarvo {

enum class StatusKind {
  Ok,
  NotFound,     // a file, job or program that should be there is not
  Damaged,      // present but short, ragged or with values out of range
  InputOutput,  // the system refused a read, write, rename or delete
  Invalid,      // input or state the operation cannot take
};

class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status ok() { return Status(); }
  static Status error(StatusKind kind, std::string message) { return Status(kind, std::move(message)); }
  static Status notFound(std::string message) { return Status(StatusKind::NotFound, std::move(message)); }
  static Status damaged(std::string message) { return Status(StatusKind::Damaged, std::move(message)); }
  static Status ioError(std::string message) { return Status(StatusKind::InputOutput, std::move(message)); }
  static Status invalid(std::string message) { return Status(StatusKind::Invalid, std::move(message)); }

  bool isOk() const { return kind_ == StatusKind::Ok; }
  explicit operator bool() const { return isOk(); }
  StatusKind kind() const { return kind_; }
  bool isNotFound() const { return kind_ == StatusKind::NotFound; }
  bool isDamaged() const { return kind_ == StatusKind::Damaged; }
  // Empty for a success.
  const std::string& message() const { return message_; }

 private:
  Status(StatusKind kind, std::string message) : kind_(kind), message_(std::move(message)) {}
  StatusKind kind_ = StatusKind::Ok;
  std::string message_;
};

// A value or the error that prevented it.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : data_(std::move(value)) {}  // NOLINT: implicit by design
  Result(Status error) : data_(std::move(error)) {}  // NOLINT: must be an error

  bool isOk() const { return std::holds_alternative<T>(data_); }
  explicit operator bool() const { return isOk(); }

  const T& value() const& { return std::get<T>(data_); }
  T& value() & { return std::get<T>(data_); }
  T&& value() && { return std::get<T>(std::move(data_)); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  Status status() const { return isOk() ? Status::ok() : std::get<Status>(data_); }
  StatusKind kind() const { return isOk() ? StatusKind::Ok : std::get<Status>(data_).kind(); }
  const std::string& message() const {
    static const std::string kEmpty;
    return isOk() ? kEmpty : std::get<Status>(data_).message();
  }

 private:
  std::variant<T, Status> data_;
};

}  // namespace tarvo
