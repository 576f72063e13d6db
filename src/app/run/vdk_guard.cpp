// The guard over a converted entry: PostgreSQL's lexical rules, as psql
// reads a script, enough to find where each statement ends.
#include "app/run/vdk_guard.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// The words a statement begins with that tell what it is.
constexpr size_t kWordsKept = 8;

bool ident_start(char c) {
  auto u = static_cast<unsigned char>(c);
  return std::isalpha(u) || c == '_' || u >= 0x80;
}

bool ident_char(char c) { return ident_start(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$'; }

// The length of the dollar quote's tag ($$ or $tag$) that opens at i; 0 when
// none opens there.
size_t dollar_tag_length(std::string_view s, size_t i) {
  size_t j = i + 1;
  if (j < s.size() && s[j] == '$') return 2;
  if (j >= s.size() || !ident_start(s[j])) return 0;
  while (j < s.size() && s[j] != '$' && ident_char(s[j])) ++j;
  return j < s.size() && s[j] == '$' ? j - i + 1 : 0;
}

bool is(const std::vector<std::string>& words, size_t i, std::string_view word) {
  return i < words.size() && words[i] == word;
}

bool creates_trigger(const std::vector<std::string>& words, size_t k) {
  size_t r = is(words, k + 1, "OR") && is(words, k + 2, "REPLACE") ? k + 3 : k + 1;
  return is(words, k, "CREATE") && is(words, r, "TRIGGER");
}

// What the translator writes for a routine's entry outside its bodies, and
// for a type's entry. `body`: the text of the statement's first dollar quote.
bool allowed(const std::vector<std::string>& words, std::string_view body, guard_rules rules) {
  if (rules == guard_rules::type) return is(words, 0, "CREATE") && (is(words, 1, "TYPE") || is(words, 1, "DOMAIN"));
  if (rules == guard_rules::trigger_choice) {
    if (is(words, 0, "BEGIN")) return creates_trigger(words, 1);
    if (is(words, 0, "EXCEPTION") && is(words, 1, "WHEN") && is(words, 2, "WRONG_OBJECT_TYPE") && is(words, 3, "THEN"))
      return creates_trigger(words, 4);
    return words.size() == 1 && is(words, 0, "END");
  }
  // An INSTEAD OF trigger on a view, or on a table where PostgreSQL refuses
  // that: a DO block that runs nothing else.
  if (rules == guard_rules::routine && words.size() == 2 && is(words, 0, "DO") && words[1].empty() && !body.empty())
    return vdk_guard_refused(body, guard_rules::trigger_choice).empty();
  if (rules == guard_rules::output &&
      ((is(words, 0, "SET") && is(words, 1, "CLIENT_ENCODING")) ||
       (is(words, 0, "CREATE") && is(words, 1, "SCHEMA") && is(words, 2, "IF")) || is(words, 0, "DO") ||
       (is(words, 0, "CALL") && is(words, 1, "PELLADOR_DROP_OLDER_VERSIONS")) ||
       (is(words, 0, "COMMENT") && is(words, 1, "ON") && (is(words, 2, "FUNCTION") || is(words, 2, "PROCEDURE")))))
    return true;
  if (is(words, 0, "CREATE")) {
    size_t k = is(words, 1, "OR") && is(words, 2, "REPLACE") ? 3 : 1;
    return is(words, k, "PROCEDURE") || is(words, k, "FUNCTION") || is(words, k, "TRIGGER");
  }
  if (is(words, 0, "DROP")) {
    for (size_t k = 2; k + 1 < words.size(); ++k)
      if (words[k] == "IF" && words[k + 1] == "EXISTS") return true;
  }
  return false;
}

// One statement being read: where its text starts and its first words.
struct statement {
  size_t start = std::string_view::npos;
  std::vector<std::string> words;
  std::string_view body;  // its first dollar quote's text
  bool escape = false;  // a psql meta-command's backslash

  void token(size_t at) {
    if (start == std::string_view::npos) start = at;
  }
  void word(std::string_view s, size_t at) {
    token(at);
    if (words.size() >= kWordsKept) return;
    std::string w(s);
    for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    words.push_back(std::move(w));
  }
  void other(size_t at) {
    token(at);
    if (words.size() < kWordsKept) words.emplace_back();
  }
};

std::string trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

std::string vdk_guard_refused(std::string_view s, guard_rules rules) {
  statement st;
  // Ends the statement at `end`; its text when refused.
  auto finish = [&](size_t end) -> std::string {
    std::string refused;
    if (st.start != std::string_view::npos && (st.escape || !allowed(st.words, st.body, rules)))
      refused = trimmed(s.substr(st.start, end - st.start));
    st = statement{};
    return refused;
  };
  // What is left open runs on to the end: refused from where it opened.
  auto left_open = [&](size_t at) { return trimmed(s.substr(st.start != std::string_view::npos ? st.start : at)); };

  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      size_t open = i;
      int depth = 0;
      while (i < s.size()) {
        if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*') {
          ++depth;
          i += 2;
        } else if (s[i] == '*' && i + 1 < s.size() && s[i + 1] == '/') {
          i += 2;
          if (--depth == 0) break;
        } else {
          ++i;
        }
      }
      if (depth != 0) return left_open(open);
    } else if (c == ';') {
      std::string refused = finish(i);
      if (!refused.empty()) return refused;
      ++i;
    } else if (c == '\'' || ((c == 'E' || c == 'e') && i + 1 < s.size() && s[i + 1] == '\'')) {
      // E'...' takes backslash escapes; '...' only a doubled quote.
      bool backslash = c != '\'';
      size_t open = i;
      st.other(i);
      i += backslash ? 2 : 1;
      bool closed = false;
      while (i < s.size()) {
        if (backslash && s[i] == '\\') {
          i += 2;
        } else if (s[i] == '\'') {
          if (i + 1 < s.size() && s[i + 1] == '\'') {
            i += 2;
          } else {
            ++i;
            closed = true;
            break;
          }
        } else {
          ++i;
        }
      }
      if (!closed) return left_open(open);
    } else if (c == '"') {
      size_t open = i;
      st.other(i);
      size_t close = s.find('"', i + 1);
      while (close != std::string_view::npos && close + 1 < s.size() && s[close + 1] == '"')
        close = s.find('"', close + 2);
      if (close == std::string_view::npos) return left_open(open);
      i = close + 1;
    } else if (c == '$' && dollar_tag_length(s, i) > 0) {
      size_t tag = dollar_tag_length(s, i);
      size_t close = s.find(s.substr(i, tag), i + tag);
      st.other(i);
      if (close == std::string_view::npos) return left_open(i);
      if (st.body.empty()) st.body = s.substr(i + tag, close - i - tag);
      i = close + tag;
    } else if (ident_start(c)) {
      size_t from = i;
      while (i < s.size() && ident_char(s[i])) ++i;
      st.word(s.substr(from, i - from), from);
    } else {
      if (c == '\\') st.escape = true;
      st.other(i);
      ++i;
      // A number runs on through letters and "$" ($1, 1e5): no quote opens there.
      if (std::isdigit(static_cast<unsigned char>(c)))
        while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '$' || s[i] == '_' || s[i] == '.'))
          ++i;
    }
  }
  return finish(s.size());
}

std::string vdk_guard_comment_out(std::string_view text, std::string_view note) {
  std::string out = "/* ";
  out.reserve(text.size() + note.size() + 16);
  out += note;
  out += '\n';
  // Copied in runs: a blank goes between the two characters of each "/*" or "*/".
  // Both marks hold a "*": only the characters around each one are looked at.
  size_t from = 0;
  auto split = [&](size_t at) {
    out.append(text, from, at - from);
    out += ' ';
    from = at;
  };
  for (size_t i = text.find('*'); i != std::string_view::npos; i = text.find('*', i + 1)) {
    if (i > 0 && text[i - 1] == '/') split(i);
    if (i + 1 < text.size() && text[i + 1] == '/') split(i + 1);
  }
  out.append(text, from, text.size() - from);
  if (!text.empty() && (text.back() == '/' || text.back() == '*')) out += ' ';
  out += " */\n";
  return out;
}
