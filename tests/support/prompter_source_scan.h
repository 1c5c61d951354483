#pragma once
// Finds the prompter topic names written in a program's sources, so a test
// can hold each to the program's table of topics. A name shown only
// automatically (on opening a command) fails silently when the prompter
// file lacks it, so no window test sees a name mistyped there; this scan
// reads the names where they are written.
//
// A string literal is a topic name when
// - it is an argument of a call whose name speaks of a topic or of the
//   prompter ("showPrompterTopic", "prompterTopic", "topic", "prompt"), or
//   of a function declared with a parameter named for a topic at that
//   place ("MaterialDialogBase(context, "Podpory/Sztywne")");
// - it initialises or is assigned to a name that speaks of a topic
//   ("kDivisionTopic = ...", "topic = ... ? "A" : "B"");
// - it stands in a table named for topics (the last field of each row), or
//   in the field named for a topic of a row of a struct that has one;
// - a function named for a topic returns it.
// Through utf8(), QString::fromUtf8() and the string types the scan looks
// at the call around them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::test {

struct SourceTopic {
  std::string name;
  std::string file;
  int line = 0;
};

namespace source_scan {

struct Token {
  enum class Kind { Identifier, Literal, Punct, Other } kind;
  std::string text;
  int line = 0;
  int parent = -1;    // index of the enclosing ( { [, -1 at file level
  int argument = 0;   // top-level commas before it inside its parent
  int elements = 0;   // of an opener: the fields or arguments it holds
};

inline bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Comments and preprocessor lines dropped; literals kept whole (escapes
// undone only for \" and \\, which topic names never hold otherwise).
inline std::vector<Token> tokenize(const std::string& s) {
  std::vector<Token> out;
  int line = 1;
  bool lineStart = true;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      lineStart = true;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (lineStart && c == '#') {
      while (i < s.size() && s[i] != '\n') {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\n') {
          ++line;
          ++i;
        }
        ++i;
      }
      continue;
    }
    lineStart = false;
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      i += 2;
      while (i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/')) line += s[i++] == '\n';
      i += 2;
      continue;
    }
    if (c == '"') {
      std::string text;
      ++i;
      while (i < s.size() && s[i] != '"') {
        if (s[i] == '\\' && i + 1 < s.size()) ++i;
        text += s[i++];
      }
      ++i;
      out.push_back({Token::Kind::Literal, text, line});
      continue;
    }
    if (c == '\'') {
      ++i;
      while (i < s.size() && s[i] != '\'') i += s[i] == '\\' ? 2 : 1;
      ++i;
      out.push_back({Token::Kind::Other, "'", line});
      continue;
    }
    if (identifierChar(c)) {
      std::string text;
      while (i < s.size() && identifierChar(s[i])) text += s[i++];
      const bool number = std::isdigit(static_cast<unsigned char>(text[0]));
      out.push_back({number ? Token::Kind::Other : Token::Kind::Identifier, text, line});
      continue;
    }
    if (c == ':' && i + 1 < s.size() && s[i + 1] == ':') {
      out.push_back({Token::Kind::Punct, "::", line});
      i += 2;
      continue;
    }
    out.push_back({Token::Kind::Punct, std::string(1, c), line});
    ++i;
  }
  // Parents and argument places.
  std::vector<int> stack;
  std::vector<int> commas;
  for (std::size_t k = 0; k < out.size(); ++k) {
    Token& t = out[k];
    const bool closer = t.kind == Token::Kind::Punct && (t.text == ")" || t.text == "}" || t.text == "]");
    if (closer && !stack.empty()) {
      const int opener = stack.back();
      out[static_cast<std::size_t>(opener)].elements = k > static_cast<std::size_t>(opener) + 1 ? commas.back() + 1 : 0;
      stack.pop_back();
      commas.pop_back();
    }
    t.parent = stack.empty() ? -1 : stack.back();
    t.argument = commas.empty() ? 0 : commas.back();
    if (t.kind != Token::Kind::Punct) continue;
    if (t.text == "(" || t.text == "{" || t.text == "[") {
      stack.push_back(static_cast<int>(k));
      commas.push_back(0);
    } else if (t.text == "," && !commas.empty()) {
      ++commas.back();
    }
  }
  return out;
}

inline std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A name that speaks of a prompter topic.
inline bool topicName(const std::string& name) {
  const std::string l = lower(name);
  // The prompter file's name and its loading are not topics.
  if (l.find("file") != std::string::npos || l.rfind("load", 0) == 0) return false;
  return l.find("topic") != std::string::npos || l.find("prompter") != std::string::npos || l == "prompted";
}

// A call that shows a topic: the results program's panel calls it
// "prompt" (the prompt line of either program is set by other names).
inline bool topicCall(const std::string& name) { return topicName(name) || name == "prompt"; }

// Calls that only carry a text to the call around them.
inline bool wrapper(const std::string& name) {
  static const std::set<std::string> kWrappers = {"utf8", "fromUtf8", "QString", "string", "string_view", "tr"};
  return kWrappers.count(name) > 0;
}

struct Scan {
  const std::vector<Token>& t;
  // Functions with a parameter named for a topic: its places.
  const std::map<std::string, std::set<int>>& topicParameters;
  // Structs of this file with a member named for a topic: member count
  // and its place.
  const std::set<std::pair<int, int>>& topicMembers;

  bool punct(int k, const char* p) const {
    return k >= 0 && k < static_cast<int>(t.size()) && t[k].kind == Token::Kind::Punct && t[k].text == p;
  }
  // The first token of the statement holding token k inside its parent;
  // after the label of a "case".
  int statementStart(int k) const {
    int j = k;
    while (j - 1 >= 0 && t[j - 1].parent == t[k].parent && !punct(j - 1, ";") && !punct(j - 1, "{") &&
           !punct(j - 1, "}"))
      --j;
    if (t[j].text == "case" || t[j].text == "default")
      for (int c = j; c < k; ++c)
        if (punct(c, ":") && t[c].parent == t[k].parent) return c + 1;
    return j;
  }
  // The name a statement declares or assigns to, before its "=" or "{".
  bool assignsToTopic(int from, int to) const {
    for (int j = from; j < to; ++j)
      if ((punct(j, "=") || punct(j, "{")) && j - 1 >= from && t[j - 1].kind == Token::Kind::Identifier &&
          topicName(t[j - 1].text))
        return true;
    for (int j = from; j + 2 < to; ++j)  // name[] = {...}
      if (t[j].kind == Token::Kind::Identifier && topicName(t[j].text) && punct(j + 1, "[")) return true;
    return false;
  }
  // The name of the function whose body opens at `brace`, or empty.
  std::string functionOf(int brace) const {
    int j = brace - 1;
    while (j >= 0 && t[j].kind == Token::Kind::Identifier && (t[j].text == "const" || t[j].text == "override"))
      --j;
    if (!punct(j, ")")) return {};
    int depth = 0;
    for (; j >= 0; --j) {
      if (punct(j, ")")) ++depth;
      if (punct(j, "(") && --depth == 0) break;
    }
    return j - 1 >= 0 && t[j - 1].kind == Token::Kind::Identifier ? t[j - 1].text : std::string();
  }

  // A literal a function named for a topic returns (through any if or
  // switch inside it).
  bool returnedByTopicFunction(int literal) const {
    if (t[statementStart(literal)].text != "return") return false;
    static const std::set<std::string> kControl = {"if", "for", "while", "switch", "catch"};
    for (int p = t[literal].parent; p >= 0; p = t[p].parent) {
      if (!punct(p, "{")) continue;
      const std::string name = functionOf(p);
      if (name.empty() || kControl.count(name)) continue;
      return topicName(name);
    }
    return false;
  }

  bool isTopic(int literal) const {
    if (returnedByTopicFunction(literal)) return true;
    int at = literal;  // the token whose place in its parent is asked
    for (int level = 0; level < 6; ++level) {
      const int p = t[at].parent;
      const int start = statementStart(at);
      if (assignsToTopic(start, at)) return true;
      if (p < 0) return false;
      if (punct(p, "(")) {
        const std::string callee = p - 1 >= 0 && t[p - 1].kind == Token::Kind::Identifier ? t[p - 1].text : "";
        if (wrapper(callee)) {
          at = p - 1;
          continue;
        }
        if (topicCall(callee)) return true;
        if (auto f = topicParameters.find(callee); f != topicParameters.end() && f->second.count(t[at].argument))
          return true;
        return false;
      }
      if (punct(p, "{")) {
        // A row of a table: its topic field, or the last field of a row of a
        // table named for topics.
        const int count = t[p].elements;
        if (topicMembers.count({count, t[at].argument})) return true;
        const int outer = t[p].parent;
        if (outer >= 0 && punct(outer, "{") && assignsToTopic(statementStart(outer), outer))
          return t[at].argument == count - 1;
        at = p;
        continue;
      }
      return false;
    }
    return false;
  }
};

}  // namespace source_scan

namespace source_scan {

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The paths a text includes with quotes, as written ("common/ui/x.h").
inline std::vector<std::string> quotedIncludes(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) continue;
    const std::size_t open = line.find('"'), close = line.rfind('"');
    if (open != std::string::npos && close > open) out.push_back(line.substr(open + 1, close - open - 1));
  }
  return out;
}

}  // namespace source_scan

// Every topic name written in the .h and .cpp files of the program's
// folder (tests left out), and in the files of `shared` it includes (each
// header with its .cpp, followed through their own includes), with where
// it stands.
inline std::vector<SourceTopic> topicsInSources(const std::filesystem::path& root, const std::string& program,
                                                const std::string& shared = "common") {
  using namespace source_scan;
  namespace fs = std::filesystem;
  struct File {
    std::string path;
    std::vector<Token> tokens;
  };
  std::vector<File> files;
  std::set<std::string> seen;
  std::vector<std::string> queue;
  const auto add = [&](const std::string& relative) {
    if (!seen.insert(relative).second || !fs::is_regular_file(root / relative)) return;
    const std::string text = readText(root / relative);
    files.push_back({relative, tokenize(text)});
    for (const std::string& included : quotedIncludes(text))
      if (included.rfind(shared + "/", 0) == 0) queue.push_back(included);
  };
  for (const auto& entry : fs::recursive_directory_iterator(root / program)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string relative = fs::relative(entry.path(), root).generic_string();
    if (relative.find("/tests/") != std::string::npos) continue;
    add(relative);
  }
  while (!queue.empty()) {
    const std::string header = queue.back();
    queue.pop_back();
    add(header);
    if (header.size() > 2 && header.compare(header.size() - 2, 2, ".h") == 0)
      add(header.substr(0, header.size() - 2) + ".cpp");
  }
  // Parameters named for a topic, and per file the struct members.
  std::map<std::string, std::set<int>> parameters;
  std::map<std::string, std::set<std::pair<int, int>>> membersOf;
  for (const File& f : files) {
    auto& members = membersOf[f.path];
    const auto& t = f.tokens;
    for (std::size_t k = 1; k < t.size(); ++k) {
      if (t[k].kind != Token::Kind::Identifier || !topicName(t[k].text)) continue;
      const int p = t[k].parent;
      if (p < 1) continue;
      const bool declared = t[k - 1].kind == Token::Kind::Identifier || t[k - 1].text == "*" ||
                            t[k - 1].text == "&";  // a type before the name
      if (!declared) continue;
      const bool endOfDeclaration = k + 1 < t.size() && (t[k + 1].text == "," || t[k + 1].text == ")" ||
                                                         t[k + 1].text == "=" || t[k + 1].text == ";");
      if (!endOfDeclaration) continue;
      static const std::set<std::string> kStatements = {"if", "while", "for", "switch", "return", "catch"};
      if (t[p].text == "(" && t[p - 1].kind == Token::Kind::Identifier && !kStatements.count(t[p - 1].text)) {
        parameters[t[p - 1].text].insert(t[k].argument);
      } else if (t[p].text == "{" && t[k + 1].text == ";") {
        // A member: its place among the members of its struct.
        int place = 0, count = 0;
        for (std::size_t j = static_cast<std::size_t>(p) + 1; j < t.size() && t[j].parent >= p; ++j)
          if (t[j].parent == p && t[j].text == ";") {
            if (j < k) ++place;
            ++count;
          }
        members.insert({count, place});
      }
    }
  }
  std::vector<SourceTopic> found;
  for (const File& f : files) {
    const Scan scan{f.tokens, parameters, membersOf[f.path]};
    for (std::size_t k = 0; k < f.tokens.size(); ++k)
      // A literal ending in "/" is the first part of a name the code
      // composes; the composed names are not seen here.
      if (f.tokens[k].kind == Token::Kind::Literal && !f.tokens[k].text.empty() &&
          f.tokens[k].text.back() != '/' && scan.isTopic(static_cast<int>(k)))
        found.push_back({f.tokens[k].text, f.path, f.tokens[k].line});
  }
  return found;
}

// Every topic name of the program's sources is a tip or topic of its table;
// what was found comes back for a look at where the scan reached.
inline std::vector<SourceTopic> expectSourceTopicsInTable(const std::filesystem::path& root,
                                                          const std::string& program,
                                                          std::span<const std::string_view> tips,
                                                          std::span<const std::string_view> topics) {
  const auto known = [&](const std::string& name) {
    return std::find(topics.begin(), topics.end(), name) != topics.end() ||
           std::find(tips.begin(), tips.end(), name) != tips.end();
  };
  std::vector<SourceTopic> found = topicsInSources(root, program);
  for (const SourceTopic& t : found) EXPECT_TRUE(known(t.name)) << t.file << ":" << t.line << " " << t.name;
  return found;
}

// The scan found that name in a file whose path contains `file`.
inline bool foundIn(const std::vector<SourceTopic>& found, std::string_view name, std::string_view file) {
  return std::any_of(found.begin(), found.end(), [&](const SourceTopic& t) {
    return t.name == name && t.file.find(file) != std::string::npos;
  });
}

}  // namespace tarvo::test
