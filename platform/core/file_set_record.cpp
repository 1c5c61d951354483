#include "platform/core/file_set_record.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "platform/core/file_set_records.h"
#include "platform/core/stable_hash.h"

namespace tarvo::file_set {

namespace {

// The record, a small text file beside the set's files:
//   "tarvo file set 2\n"
//   "forward\n" or "back\n"
//   one line per file: "R <target> <temporary> <old copy> <was>\n" for a
//   file replaced, "D <target> <old copy> <was>\n" for a file deleted, each
//   name written as "<bytes>:<name>", a bare name of the record's folder (an
//   empty old copy: the file did not exist), and <was> what the files were
//   when the set began: "<device> <inode> <size> <modified ns>" of the
//   target ("- - - -" when it did not exist), then device and inode of the
//   temporary (replacements only) and of the old copy ("- -" for none)
//   "end <FNV-1a 64 of everything before, 16 hex digits>\n"
// Version 1, written before, has no <was>: nothing tells whether the files
// it names are still those of its set, so such a record is damaged and never
// finished. A record cut short (killed while it was written, before any
// rename) is a beginning of a record of this version without its end line
// and means that nothing of the set happened; anything else without a whole
// end line at its end (a byte after it, an older head) is damaged.
constexpr std::string_view kHeadV1 = "tarvo file set 1\n";
constexpr std::string_view kHeadV2 = "tarvo file set 2\n";

std::string named(const std::filesystem::path& path) {
  const std::string text = path.empty() ? std::string() : path.filename().string();
  return std::to_string(text.size()) + ":" + text;
}

std::string identityText(const Identity& id, bool present) {
  return present ? std::to_string(id.device) + " " + std::to_string(id.inode) : "- -";
}

// A reader of the record's text that fails for good at the first surprise.
class Parser {
 public:
  Parser(std::string_view text, std::size_t at) : text_(text), at_(at) {}
  bool ok() const { return ok_; }
  void fail() { ok_ = false; }
  std::size_t at() const { return at_; }
  bool literal(std::string_view word) {
    if (ok_ && text_.substr(at_, word.size()) == word) {
      at_ += word.size();
      return true;
    }
    return ok_ = false;
  }
  bool peek(std::string_view word) const { return ok_ && text_.substr(at_, word.size()) == word; }
  // "<bytes>:<name>"; the name must be bare: no '/', no NUL, not "." or "..".
  std::string name(bool& bare) {
    std::size_t length = 0;
    const std::size_t start = at_;
    while (ok_ && at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && at_ - start < 6)
      length = length * 10 + static_cast<std::size_t>(text_[at_++] - '0');
    if (at_ == start || !literal(":") || at_ + length > text_.size()) {
      ok_ = false;
      return {};
    }
    std::string out(text_.substr(at_, length));
    at_ += length;
    if (out.find('/') != std::string::npos || out.find('\0') != std::string::npos || out == "." || out == "..")
      bare = false;
    return out;
  }
  // A decimal number, or "-" (present false).
  std::uint64_t number(bool& present) {
    if (ok_ && at_ < text_.size() && text_[at_] == '-') {
      ++at_;
      present = false;
      return 0;
    }
    const std::size_t start = at_;
    std::uint64_t value = 0;
    while (ok_ && at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && at_ - start < 19)
      value = value * 10 + static_cast<std::uint64_t>(text_[at_++] - '0');
    if (at_ == start) ok_ = false;
    present = true;
    return value;
  }

 private:
  std::string_view text_;
  std::size_t at_;
  bool ok_ = true;
};

bool startsWithIgnoringCase(std::string_view text, std::string_view head) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return text.size() >= head.size() &&
         std::equal(head.begin(), head.end(), text.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

// A side folder of a job, ".<job>.<kind>": its sets replace its own entries.
bool isSideFolder(const std::filesystem::path& folder) {
  std::string name = folder.filename().string();
  if (name.empty()) name = folder.parent_path().filename().string();
  return name.size() > 2 && name[0] == '.' && name != ".." && name.find('.', 1) != std::string::npos;
}

// Why the names of a decoded record are not those of a set the suite makes,
// or empty when they are.
std::string brokenRule(const Record& record, const std::filesystem::path& file, const std::filesystem::path& folder) {
  const TemporaryOwner owner = temporaryOwnerOf(file.filename().string());
  if (owner.pid == 0) return "nazwa zapisu nie wskazuje procesu";
  const bool side = isSideFolder(folder);
  // Files that were there when the set began are of one job; a set may make
  // the files of one other job (a job renamed). Files made anew are checked
  // against what they were (nothing) before anything goes over them.
  std::string job, madeJob;
  auto sameJob = [](const std::string& a, const std::string& b) {
    return a.size() == b.size() && startsWithIgnoringCase(a, b);
  };
  std::set<std::string> seen;
  for (int pass = 0; pass < 2; ++pass)
  for (const Step& s : record.steps) {
    const bool existed = !s.kept.empty() || s.temporary.empty() || !s.stamped;
    if (existed != (pass == 0)) continue;
    const std::string target = s.target.filename().string();
    if (target.empty() || target[0] == '.' || temporaryOwnerOf(target).pid != 0 || holdsFileSetTemporaries(target))
      return "plik " + target + " nie należy do zadania";
    if (!side) {
      const std::size_t dot = target.rfind('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        return "plik " + target + " nie należy do zadania";
      const std::string base = target.substr(0, dot);
      if (existed) {
        if (job.empty()) job = base;
        if (!sameJob(base, job)) return "pliki " + job + ".* i " + target + " należą do różnych zadań";
      } else if (!sameJob(base, job)) {
        if (madeJob.empty()) madeJob = base;
        if (!sameJob(base, madeJob)) return "pliki " + madeJob + ".* i " + target + " należą do różnych zadań";
      }
    }
    for (const std::filesystem::path* p : {&s.target, &s.temporary, &s.kept}) {
      if (p->empty()) continue;
      const std::string name = p->filename().string();
      if (!seen.insert(name).second) return "plik " + name + " wymieniony dwa razy";
      if (p == &s.target) continue;
      const TemporaryOwner made = temporaryOwnerOf(name);
      if (made.pid != owner.pid || made.machine != owner.machine || made.base != target)
        return "plik " + name + " nie jest plikiem tymczasowym pliku " + target + " tego zapisu";
    }
  }
  // Side folders: those of the set's own job, moved to those of the job it makes.
  for (const FolderStep& f : record.folders) {
    const std::string from = f.from.filename().string();
    const std::string to = f.to.filename().string();
    auto sideOf = [](const std::string& name, const std::string& owner) {
      for (std::string_view kind : kSideFolderKinds)
        if (name.size() == owner.size() + kind.size() + 2 && name[0] == '.' &&
            startsWithIgnoringCase(name.substr(1), owner) && name[owner.size() + 1] == '.' &&
            startsWithIgnoringCase(name.substr(owner.size() + 2), kind))
          return true;
      return false;
    };
    if (side || job.empty() || !sideOf(from, job) || !(to.empty() || (!madeJob.empty() && sideOf(to, madeJob))) ||
        (!to.empty() && !sameJob(from.substr(job.size() + 1), to.substr(madeJob.size() + 1))))
      return "folder " + from + " nie należy do zadania";
    if (!seen.insert(from).second || (!to.empty() && !seen.insert(to).second))
      return "folder " + from + " wymieniony dwa razy";
  }
  return {};
}

Result<Record> decode(std::string_view text, const std::filesystem::path& folder, std::string& why) {
  Record record;
  const bool stamped = text.substr(0, kHeadV2.size()) == kHeadV2;
  Parser in(text, kHeadV1.size());
  if (in.peek("forward\n")) {
    in.literal("forward\n");
  } else if (in.literal("back\n")) {
    record.direction = Direction::Back;
  }
  if (text.substr(0, kHeadV1.size()) != kHeadV1 && !stamped) in.fail();
  bool bare = true;
  while (in.ok() && in.at() < text.size()) {
    if (stamped && in.peek("F ")) {
      in.literal("F ");
      FolderStep folderStep;
      const std::string from = in.name(bare);
      in.literal(" ");
      const std::string to = in.name(bare);
      bool any = false;
      in.literal(" ");
      folderStep.identity.device = in.number(any);
      in.literal(" ");
      folderStep.identity.inode = in.number(any);
      in.literal("\n");
      if (from.empty()) in.fail();
      if (!in.ok()) break;
      folderStep.from = folder / from;
      if (!to.empty()) folderStep.to = folder / to;
      record.folders.push_back(std::move(folderStep));
      continue;
    }
    if (!record.folders.empty()) in.fail();  // folder steps come last
    Step step;
    const bool replaces = in.peek("R ");
    if (!replaces) in.literal("D ");
    else in.literal("R ");
    const std::string target = in.name(bare);
    std::string temporary;
    if (replaces) {
      in.literal(" ");
      temporary = in.name(bare);
    }
    in.literal(" ");
    const std::string kept = in.name(bare);
    if (stamped) {
      bool present = false;
      bool any = false;
      in.literal(" ");
      step.begin.device = in.number(present);
      in.literal(" ");
      step.begin.inode = in.number(any);
      in.literal(" ");
      step.begin.size = in.number(any);
      in.literal(" ");
      step.begin.modifiedNs = static_cast<std::int64_t>(in.number(any));
      if (replaces) {
        in.literal(" ");
        step.temporaryIdentity.device = in.number(any);
        in.literal(" ");
        step.temporaryIdentity.inode = in.number(any);
      }
      in.literal(" ");
      step.keptIdentity.device = in.number(any);
      in.literal(" ");
      step.keptIdentity.inode = in.number(any);
      step.stamped = true;
      if (present != !kept.empty()) in.fail();  // an old copy of a file that was not there: fails
    }
    in.literal("\n");
    if (target.empty() || (replaces && temporary.empty())) in.fail();
    if (!in.ok()) break;
    step.target = folder / target;
    if (!temporary.empty()) step.temporary = folder / temporary;
    if (!kept.empty()) step.kept = folder / kept;
    record.steps.push_back(std::move(step));
  }
  if (!in.ok()) {
    why = "zapis nie ma budowy zapisu zestawu plików";
    return Status::invalid(why);
  }
  if (!bare) {
    why = "zapis wskazuje pliki poza swoim folderem";
    return Status::invalid(why);
  }
  return record;
}


bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Whether a whole end line stands inside the text with more after it.
bool endsAndGoesOn(std::string_view text) {
  for (std::size_t at = text.find("end "); at != std::string_view::npos; at = text.find("end ", at + 1)) {
    if (at != 0 && text[at - 1] != '\n') continue;
    const std::size_t lineEnd = at + 4 + 16;
    if (lineEnd < text.size() && text[lineEnd] == '\n' &&
        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at + 4),
                    text.begin() + static_cast<std::ptrdiff_t>(lineEnd), isHex))
      return lineEnd + 1 < text.size();
  }
  return false;
}

// Whether the text is the beginning of a record the suite writes now: its
// head, its direction, whole lines of steps, then the beginning of a line.
bool isRecordPrefix(std::string_view text, const std::filesystem::path& folder) {
  const auto begins = [](std::string_view part, std::string_view whole) {
    return part.size() <= whole.size() && whole.substr(0, part.size()) == part;
  };
  if (text.size() <= kHeadV2.size()) return begins(text, kHeadV2);
  if (!text.starts_with(kHeadV2)) return false;
  const std::string_view rest = text.substr(kHeadV2.size());
  const std::size_t directionEnd = rest.find('\n');
  if (directionEnd == std::string_view::npos) return begins(rest, "forward\n") || begins(rest, "back\n");
  const std::size_t lastLine = text.rfind('\n') + 1;
  std::string why;
  if (!decode(text.substr(0, lastLine), folder, why)) return false;
  const std::string_view partial = text.substr(lastLine);
  if (partial.empty()) return true;
  for (std::string_view line : {"R ", "D ", "F "})
    if (begins(partial.substr(0, 2), line)) return true;
  return begins(partial.substr(0, 4), "end ") &&
         std::all_of(partial.begin() + std::min<std::ptrdiff_t>(4, static_cast<std::ptrdiff_t>(partial.size())),
                     partial.end(), isHex) &&
         partial.size() <= 4 + 16;
}

}  // namespace

std::string encode(const Record& record) {
  std::string text(kHeadV2);
  text += record.direction == Direction::Forward ? "forward\n" : "back\n";
  for (const Step& s : record.steps) {
    const bool present = !s.kept.empty();
    const std::string was =
        present ? std::to_string(s.begin.device) + " " + std::to_string(s.begin.inode) + " " +
                      std::to_string(s.begin.size) + " " +
                      std::to_string(static_cast<std::uint64_t>(s.begin.modifiedNs))
                : "- - - -";
    if (s.temporary.empty())
      text += "D " + named(s.target) + " " + named(s.kept) + " " + was;
    else
      text += "R " + named(s.target) + " " + named(s.temporary) + " " + named(s.kept) + " " + was + " " +
              identityText(s.temporaryIdentity, true);
    text += " " + identityText(s.keptIdentity, present) + "\n";
  }
  for (const FolderStep& f : record.folders)
    text += "F " + named(f.from) + " " + named(f.to) + " " + identityText(f.identity, true) + "\n";
  text += "end " + hex16(stableHash64(text)) + "\n";
  return text;
}

ReadRecord readRecord(const std::filesystem::path& file, const std::filesystem::path& folder) {
  FileSystem& fs = fileSystem();
  ReadRecord out;
  auto info = fs.entry(file);
  if (!info) {
    out.reading = info.status().isNotFound() ? Reading::Gone : Reading::Unreadable;
    out.why = info.message();
    return out;
  }
  if (info->kind != EntryKind::File) {
    out.reading = Reading::NotPlain;
    out.why = "nie jest zwykłym plikiem";
    return out;
  }
  // Opened without following a link and without waiting: what is there now
  // may have been swapped since it was looked at.
  auto open = fs.open(file, OpenMode::ReadOwn);
  if (!open) {
    out.reading = open.status().isNotFound() ? Reading::Gone : Reading::Unreadable;
    out.why = open.message();
    return out;
  }
  auto size = (*open)->size();
  if (!size) {
    out.why = size.message();
    return out;
  }
  if (*size > kLongestRecord) {
    out.reading = Reading::TooLarge;
    out.why = "ma " + std::to_string(*size) + " B, zapis zestawu plików ma najwyżej " +
              std::to_string(kLongestRecord) + " B";
    return out;
  }
  std::string text(static_cast<std::size_t>(*size), '\0');
  if (Status s = (*open)->readAt(0, MutableBytes(reinterpret_cast<std::uint8_t*>(text.data()), text.size())); !s) {
    out.why = s.message();
    return out;
  }
  // A record is whole when it ends in its end line; the sum then tells a
  // damaged one from one the suite wrote.
  const std::size_t endAt = text.rfind("end ");
  const bool ended = endAt != std::string::npos && text.size() == endAt + 4 + 16 + 1 && text.back() == '\n' &&
                     (endAt == 0 || text[endAt - 1] == '\n') &&
                     std::all_of(text.begin() + static_cast<std::ptrdiff_t>(endAt + 4), text.end() - 1,
                                 [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
  const bool older = text.compare(0, kHeadV1.size(), kHeadV1) == 0;
  const auto damaged = [&](std::string why) {
    out.reading = Reading::Damaged;
    out.why = std::move(why);
    return out;
  };
  if (!ended) {
    // Only what the suite could have written up to a kill is cut short;
    // a record that ended and then goes on, or an older one, cannot show
    // that none of its renames ran.
    if (endsAndGoesOn(text)) return damaged("po wierszu końca zapisu są jeszcze dane");
    if (isRecordPrefix(text, folder)) {
      out.reading = Reading::CutShort;
      out.why = "zapis niepełny";
      return out;
    }
    if (older) return damaged("zapis starszej postaci, bez opisu plików");
    out.reading = Reading::Foreign;
    out.why = "to nie jest zapis zestawu plików";
    return out;
  }
  if (older) return damaged("zapis starszej postaci, bez opisu plików: nie można sprawdzić, czy jego pliki są te same");
  if (text.compare(0, kHeadV2.size(), kHeadV2) != 0) {
    out.reading = Reading::Foreign;
    out.why = "to nie jest zapis zestawu plików";
    return out;
  }
  if (text.compare(endAt + 4, 16, hex16(stableHash64(std::string_view(text).substr(0, endAt)))) != 0)
    return damaged("suma kontrolna zapisu się nie zgadza");
  auto record = decode(std::string_view(text).substr(0, endAt), folder, out.why);
  if (!record) {
    out.reading = Reading::Foreign;
    return out;
  }
  out.why = brokenRule(*record, file, folder);
  out.reading = out.why.empty() ? Reading::Whole : Reading::Foreign;
  out.record = std::move(*record);
  return out;
}

}  // namespace tarvo::file_set
