#include "vavez/core/dxf_reader.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tarvo {

namespace {

// Group codes the format defines (negative ones are the application's).
constexpr long kLowestGroupCode = -5;
constexpr long kHighestGroupCode = 1071;
constexpr long kComment = 999;

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Lines one by one, without copying them; a CR before the LF is dropped.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  bool atEnd() const { return at_ >= text_.size(); }
  int number() const { return number_; }  // of the line last read
  std::string_view next() {
    std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(at_, end - at_);
    at_ = end + 1;
    ++number_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  int number_ = 0;
};

std::optional<long> groupCode(std::string_view line) {
  const std::string_view t = trimmed(line);
  long code = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), code);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return code;
}

std::optional<double> number(std::string_view line) {
  std::string_view t = trimmed(line);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

enum class Entity { Other, Line, Polyline, Vertex };

// Points gathered from the pairs of one entity.
struct EntityPoints {
  Entity type = Entity::Other;
  int line = 0;  // where its "0" pair began
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  unsigned seen = 0;  // bits: 10, 20, 11, 21
};

class Reader {
 public:
  explicit Reader(std::string_view text) : lines_(text) {}

  DxfRead run() {
    for (;;) {
      const Next next = nextPair();
      if (next == Next::Fault) break;
      if (next == Next::End) {
        fail(DxfFault::Kind::Unreadable, "brak EOF");
        break;
      }
      if (code_ == kComment) continue;
      if (inSection_) {
        inSection();
      } else if (code_ != 0) {
        fail(DxfFault::Kind::Unreadable, "para poza sekcją");
      } else if (value_ == "EOF") {
        break;
      } else if (value_ == "SECTION") {
        openSection();
      } else {
        fail(DxfFault::Kind::Unreadable, "obiekt poza sekcją");
      }
      if (result_.fault) break;
    }
    if (result_.fault) result_.segments.clear();
    return std::move(result_);
  }

 private:
  enum class Next { Pair, End, Fault };

  // The next code and its value.
  Next nextPair() {
    if (lines_.atEnd()) return Next::End;
    const std::string_view codeLine = lines_.next();
    const auto code = groupCode(codeLine);
    if (!code) {
      fail(DxfFault::Kind::Malformed, "kod grupy nie jest liczbą całkowitą");
      return Next::Fault;
    }
    if (*code < kLowestGroupCode || *code > kHighestGroupCode) {
      fail(DxfFault::Kind::Unreadable, "kod grupy poza zakresem");
      return Next::Fault;
    }
    if (lines_.atEnd()) {
      fail(DxfFault::Kind::Unreadable, "kod bez wartości");
      return Next::Fault;
    }
    code_ = *code;
    value_ = lines_.next();
    if (code_ >= 10 && code_ <= 39) {
      const auto v = number(value_);
      if (!v) {
        fail(DxfFault::Kind::Malformed, "współrzędna nie jest liczbą");
        return Next::Fault;
      }
      if (std::fabs(*v) > kLargestDxfCoordinate) {
        fail(DxfFault::Kind::Unreadable, "współrzędna poza zakresem");
        return Next::Fault;
      }
      real_ = *v;
    }
    return Next::Pair;
  }

  void openSection() {
    const int at = lines_.number();
    const Next next = nextPair();
    if (next == Next::Fault) return;
    if (next == Next::End || code_ != 2) {
      failAt(at, DxfFault::Kind::Unreadable, "sekcja bez nazwy");
      return;
    }
    inSection_ = true;
    entities_ = value_ == "ENTITIES";
    entity_ = {};
    chain_ = false;
    havePrevious_ = false;
  }

  void inSection() {
    if (code_ != 0) {
      if (entities_) gather();
      return;
    }
    if (entities_ && !endEntity()) return;
    if (value_ == "ENDSEC") {
      if (chain_) {
        fail(DxfFault::Kind::Unreadable, "POLYLINE bez SEQEND");
        return;
      }
      inSection_ = false;
    } else if (value_ == "SECTION") {
      fail(DxfFault::Kind::Unreadable, "sekcja w sekcji");
    } else if (value_ == "EOF") {
      fail(DxfFault::Kind::Unreadable, "brak ENDSEC");
    } else if (entities_) {
      beginEntity();
    }
  }

  void beginEntity() {
    entity_ = {};
    entity_.line = lines_.number() - 1;
    if (value_ == "LINE") entity_.type = Entity::Line;
    else if (value_ == "POLYLINE") entity_.type = Entity::Polyline;
    else if (value_ == "VERTEX") entity_.type = Entity::Vertex;
    if (value_ == "SEQEND") {
      chain_ = false;
      return;
    }
    if (entity_.type == Entity::Polyline) {
      if (chain_) {
        fail(DxfFault::Kind::Unreadable, "POLYLINE bez SEQEND");
        return;
      }
      chain_ = true;
      havePrevious_ = false;
    } else if (entity_.type != Entity::Vertex) {
      // A chain whose vertices are not flagged as following may lack its
      // SEQEND in files of other writers only before another entity.
      chain_ = false;
    }
  }

  void gather() {
    switch (code_) {
      case 10: entity_.x1 = real_, entity_.seen |= 1; break;
      case 20: entity_.y1 = real_, entity_.seen |= 2; break;
      case 11: entity_.x2 = real_, entity_.seen |= 4; break;
      case 21: entity_.y2 = real_, entity_.seen |= 8; break;
      default: break;
    }
  }

  // Ends the entity read so far; false after a fault.
  bool endEntity() {
    const EntityPoints e = entity_;
    entity_ = {};
    if (e.type == Entity::Line) {
      if (e.seen != 15) return failAt(e.line, DxfFault::Kind::Unreadable, "LINE bez punktów");
      result_.segments.push_back({e.x1, e.y1, e.x2, e.y2});
    } else if (e.type == Entity::Vertex && chain_) {
      if ((e.seen & 3) != 3) return failAt(e.line, DxfFault::Kind::Unreadable, "VERTEX bez punktu");
      if (havePrevious_) result_.segments.push_back({previousX_, previousY_, e.x1, e.y1});
      previousX_ = e.x1;
      previousY_ = e.y1;
      havePrevious_ = true;
    }
    return true;
  }

  void fail(DxfFault::Kind kind, const char* reason) { failAt(lines_.number(), kind, reason); }
  bool failAt(int line, DxfFault::Kind kind, const char* reason) {
    if (!result_.fault) result_.fault = DxfFault{kind, line, reason};
    return false;
  }

  LineReader lines_;
  DxfRead result_;
  long code_ = 0;
  std::string_view value_;
  double real_ = 0;
  bool inSection_ = false;
  bool entities_ = false;
  EntityPoints entity_;
  bool chain_ = false;
  bool havePrevious_ = false;
  double previousX_ = 0, previousY_ = 0;
};

}  // namespace

DxfRead parseDxfText(std::string_view text) {
  if (text.size() > kLargestDxfBytes) return {{}, DxfFault{DxfFault::Kind::Unreadable, 1, "plik za duży"}};
  return Reader(text).run();
}

}  // namespace tarvo
