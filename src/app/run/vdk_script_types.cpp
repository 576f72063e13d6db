/*
 * Finds the types that T-SQL batches define, by CREATE TYPE or by sp_addtype, and wraps converted
 * type definitions for PostgreSQL. A tokenizer walks each batch, so keywords inside strings,
 * quoted names and comments don't count. The parsing functions share one reader: they save its
 * position before looking ahead and go back when the text doesn't fit. Tokens are offsets into the
 * batch, so each definition is cut out as written. Types from several batches are then merged by
 * name, and wrap_script_type works on text that is already converted.
 */
#include "app/run/vdk_script_types.h"

#include <cctype>
#include <string>
#include <unordered_map>

namespace {

// The cast matters: std::isspace is undefined for a negative char, which a UTF-8 byte can be.
bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool word_char(char c) {
  auto u = static_cast<unsigned char>(c);
  // Bytes from 0x80 up count as word characters, so a UTF-8 name with non-ASCII letters stays one
  // word.
  return std::isalnum(u) || c == '_' || c == '@' || c == '#' || c == '$' || u >= 0x80;
}

// Reads T-SQL tokens of a batch: words, quoted names, strings, other
// characters; blanks and comments skipped.
class batch_reader {
 public:
  // Keeps only a view, so the batch text must outlive the reader.
  explicit batch_reader(std::string_view s) : s_(s) {}

  // OPEN is a string or quoted name that never closes; it takes the rest of the batch, so callers
  // stop there as they do at END.
  enum kind { END, WORD, QUOTED, STRING, CHAR, OPEN };
  struct token {
    kind k = END;
    size_t begin = 0;
    size_t end = 0;
  };

  token next() {
    skip_gap();
    token t;
    t.begin = i_;
    if (i_ >= s_.size()) {
      t.k = END;
    } else if (s_[i_] == '[') {
      t.k = close_at(']', i_ + 1) ? QUOTED : OPEN;
    } else if (s_[i_] == '"') {
      // This test must come before the word test, or the N of N'abc' would be read as a word and
      // the string after it as a separate token.
      t.k = close_at('"', i_ + 1) ? QUOTED : OPEN;
    } else if (s_[i_] == '\'' || ((s_[i_] == 'N' || s_[i_] == 'n') && i_ + 1 < s_.size() && s_[i_ + 1] == '\'')) {
      t.k = close_at('\'', i_ + (s_[i_] == '\'' ? 1 : 2)) ? STRING : OPEN;
    } else if (word_char(s_[i_])) {
      while (i_ < s_.size() && word_char(s_[i_])) ++i_;
      t.k = WORD;
    } else {
      ++i_;
      t.k = CHAR;
    }
    t.end = i_;
    return t;
  }

  size_t at() const { return i_; }
  void go_to(size_t i) { i_ = i; }
  std::string_view text(const token& t) const { return s_.substr(t.begin, t.end - t.begin); }

  // Compares without regard to case, but only the batch text is raised to capitals, so `w` must be
  // given in capitals.
  bool is_word(const token& t, std::string_view w) const {
    if (t.k != WORD || t.end - t.begin != w.size()) return false;
    for (size_t k = 0; k < w.size(); ++k)
      if (std::toupper(static_cast<unsigned char>(s_[t.begin + k])) != w[k]) return false;
    return true;
  }
  bool is_char(const token& t, char c) const { return t.k == CHAR && s_[t.begin] == c; }

 private:
  // Past the closing quote (a doubled one belongs to the text); false when
  // none closes.
  bool close_at(char quote, size_t from) {
    // In 'it''s' the quote after "it" is followed by another, so both are skipped and the last
    // quote closes. The same rule reads ]] inside [...].
    for (size_t j = from; j < s_.size(); ++j) {
      if (s_[j] != quote) continue;
      if (j + 1 < s_.size() && s_[j + 1] == quote) {
        ++j;
        continue;
      }
      i_ = j + 1;
      return true;
    }
    i_ = s_.size();
    return false;
  }

  void skip_gap() {
    while (i_ < s_.size()) {
      if (blank(s_[i_])) {
        ++i_;
      } else if (s_.compare(i_, 2, "--") == 0) {
        while (i_ < s_.size() && s_[i_] != '\n') ++i_;
      } else if (s_.compare(i_, 2, "/*") == 0) {
        // T-SQL nests block comments.
        int depth = 0;
        while (i_ < s_.size()) {
          if (s_.compare(i_, 2, "/*") == 0) {
            ++depth;
            i_ += 2;
          } else if (s_.compare(i_, 2, "*/") == 0) {
            i_ += 2;
            if (--depth == 0) break;
          } else {
            ++i_;
          }
        }
      } else {
        break;
      }
    }
  }

  std::string_view s_;
  size_t i_ = 0;
};

using reader = batch_reader;

// A dotted name of words and quoted names; where its last name ends, or 0.
size_t read_name(reader& r, size_t& begin) {
  // A token's end is at least 1, so 0 can mean that no part has been read yet; `begin` is set only
  // by the first part.
  size_t end = 0;
  for (;;) {
    size_t back = r.at();
    reader::token t = r.next();
    if (t.k != reader::WORD && t.k != reader::QUOTED) {
      r.go_to(back);
      return end;
    }
    if (end == 0) begin = t.begin;
    end = t.end;
    // The token after a part is read only to look for a dot. For "dbo . [Phone] FROM" the reader
    // ends up before FROM, ready for the caller.
    back = r.at();
    if (!r.is_char(r.next(), '.')) {
      r.go_to(back);
      return end;
    }
  }
}

// Past the ")" that matches an "(" just read; 0 when none does.
size_t skip_parentheses(reader& r) {
  // Counts from 1 because the caller has already read the opening one. A ")" within a string,
  // quoted name or comment is part of another token or skipped, so it doesn't count.
  int depth = 1;
  for (reader::token t = r.next(); t.k != reader::END && t.k != reader::OPEN; t = r.next()) {
    if (r.is_char(t, '(')) ++depth;
    if (r.is_char(t, ')') && --depth == 0) return t.end;
  }
  return 0;
}

// The key under which two spellings count as one type: [dbo].[Phone], "Phone" and PHONE all give
// "phone".
std::string key_of(std::string_view name) {
  std::string key;
  for (char c : name)
    if (c != '[' && c != ']' && c != '"') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (key.compare(0, 4, "dbo.") == 0) key.erase(0, 4);
  return key;
}

// Whether a name read by read_name, from `begin` to `end`, is sp_addtype,
// with or without its schema.
bool is_add_type(std::string_view batch, size_t begin, size_t end) {
  std::string name;
  for (char c : batch.substr(begin, end - begin))
    if (c != '[' && c != ']') name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name == "sp_addtype" || name == "sys.sp_addtype" || name == "dbo.sp_addtype";
}

// The text of a string literal, without N and its quotes.
std::string literal_text(std::string_view s) {
  if (!s.empty() && (s[0] == 'N' || s[0] == 'n')) s.remove_prefix(1);
  if (s.size() >= 2) s = s.substr(1, s.size() - 2);
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    out += s[i];
    // Keeps one quote of a doubled pair: N'O''K' gives O'K.
    if (s[i] == '\'' && i + 1 < s.size() && s[i + 1] == '\'') ++i;
  }
  return out;
}

// [EXEC[UTE]] sp_addtype name, 'base' [, 'NULL' | 'NOT NULL' [, 'owner']]
// from the token `t` (EXEC or the procedure's name): the type, or false
// when the statement is another.
bool read_add_type(reader& r, std::string_view batch, const reader::token& t, script_type& type) {
  size_t name_begin = t.begin;
  // After EXEC the procedure's name comes next. Without EXEC, or when no name follows it as in
  // EXEC (...), the reader goes back and reads the name from `t` itself.
  size_t name_end = r.is_word(t, "EXEC") || r.is_word(t, "EXECUTE") ? read_name(r, name_begin) : 0;
  if (name_end == 0) {
    r.go_to(t.begin);
    name_end = read_name(r, name_begin);
  }
  if (name_end == 0 || !is_add_type(batch, name_begin, name_end)) return false;
  reader::token name = r.next();
  if (name.k != reader::WORD && name.k != reader::QUOTED) return false;
  size_t end = name.end;
  bool not_null = false;
  for (int argument = 1; argument <= 3; ++argument) {
    const size_t back = r.at();
    if (!r.is_char(r.next(), ',')) {
      r.go_to(back);
      break;
    }
    reader::token value = r.next();
    // Only the base type may be a bare word, as in sp_addtype Phone, int; the later arguments must
    // be strings.
    if (value.k != reader::STRING && !(argument == 1 && value.k == reader::WORD)) return false;
    end = value.end;
    if (argument == 2) {
      // Blanks are dropped and letters raised before comparing, so 'not  null' also matches.
      std::string null;
      for (char c : literal_text(r.text(value)))
        if (!blank(c)) null += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      not_null = null == "NOTNULL";
    }
  }
  if (end == name.end) return false;  // no base type
  type = {std::string(r.text(name)), std::string(batch.substr(t.begin, end - t.begin)) + ";\r\n", not_null};
  return true;
}

}  // namespace

// Returns the types in the order they stand in the batch. For CREATE TYPE dbo.Phone FROM
// varchar(20) NOT NULL the entry has the name dbo.Phone, the whole statement with ";" and CR LF
// added, and not_null true.
std::vector<script_type> find_script_types(std::string_view batch) {
  std::vector<script_type> found;
  reader r(batch);
  for (reader::token t = r.next(); t.k != reader::END && t.k != reader::OPEN; t = r.next()) {
    if (t.k == reader::WORD && !r.is_word(t, "CREATE")) {
      // A failed try may have read several tokens ahead, so the scan resumes right after this
      // word; otherwise a CREATE among those tokens would be missed.
      const size_t after = r.at();
      script_type added;
      if (read_add_type(r, batch, t, added)) found.push_back(std::move(added));
      else r.go_to(after);
      continue;
    }
    if (!r.is_word(t, "CREATE")) continue;
    size_t after_create = r.at();
    if (!r.is_word(r.next(), "TYPE")) {
      r.go_to(after_create);
      continue;
    }
    size_t name_begin = 0;
    size_t name_end = read_name(r, name_begin);
    if (name_end == 0) continue;
    size_t end = 0;
    bool not_null = false;
    reader::token how = r.next();
    if (r.is_word(how, "AS")) {
      if (r.is_word(r.next(), "TABLE") && r.is_char(r.next(), '(')) end = skip_parentheses(r);
      // WITH (MEMORY_OPTIMIZED = ON) after the columns: the translator says it goes.
      const size_t back = r.at();
      // The tests run left to right and stop at the first that fails, so the reader may have moved
      // by any part of this; going back to `back` undoes it when there is no complete WITH (...).
      const size_t with_end = end != 0 && r.is_word(r.next(), "WITH") && r.is_char(r.next(), '(') ? skip_parentheses(r) : 0;
      if (with_end != 0) end = with_end;
      else r.go_to(back);
    } else if (r.is_word(how, "FROM")) {
      size_t base_begin = 0;
      end = read_name(r, base_begin);
      if (end != 0) {
        size_t back = r.at();
        reader::token next = r.next();
        if (r.is_char(next, '(')) {
          end = skip_parentheses(r);
          // The length is now part of the type, so the point to return to moves past it before NOT
          // NULL or NULL is looked for.
          back = r.at();
          next = r.next();
        }
        if (end != 0 && r.is_word(next, "NOT")) {
          reader::token null = r.next();
          not_null = r.is_word(null, "NULL");
          if (not_null) end = null.end;
          else r.go_to(back);
        } else if (end != 0 && r.is_word(next, "NULL")) {
          end = next.end;
        } else {
          r.go_to(back);
        }
      }
    }
    // Still 0 when neither form was complete, such as a column list whose parenthesis never
    // closes; no type is recorded then.
    if (end == 0) continue;
    found.push_back({std::string(batch.substr(name_begin, name_end - name_begin)),
                     std::string(batch.substr(t.begin, end - t.begin)) + ";\r\n", not_null});
  }
  return found;
}

std::vector<script_type> collect_script_types(const std::vector<std::string>& batches) {
  std::vector<script_type> types;
  // A later definition of a name replaces the first, in its place.
  std::unordered_map<std::string, size_t> index;
  for (const std::string& batch : batches) {
    for (script_type& type : find_script_types(batch)) {
      // try_emplace leaves an existing key's index alone, so `at` points to the slot of the first
      // definition. That keeps the first position, and so the order relative to other types, while
      // the text becomes the later one.
      auto [at, added] = index.try_emplace(key_of(type.name), types.size());
      if (added) types.push_back(std::move(type));
      else types[at->second] = std::move(type);
    }
  }
  return types;
}

// Builds a DO block that runs `converted` and catches duplicate_object, so an existing type
// doesn't stop the script. No semicolon is added after `converted`, so it must end with its own.
std::string wrap_script_type(std::string_view converted, std::string_view nullable_domain) {
  // A tag the text does not hold.
  std::string tag = "$type$";
  // The body ends at the first repeat of its tag, so the tag must not occur in it: if the text
  // holds $type$, $type1$ is tried next, then $type2$.
  for (int n = 1; converted.find(tag) != std::string_view::npos; ++n) tag = "$type" + std::to_string(n) + "$";
  std::string out = "DO " + tag + " BEGIN\r\n";
  out += converted;
  while (!out.empty() && blank(out.back())) out.pop_back();
  out += "\r\nEXCEPTION WHEN duplicate_object THEN ";
  // With a domain name given, a domain that already exists has its NOT NULL dropped instead of
  // being left as it is.
  if (nullable_domain.empty()) out += "NULL;";
  else out += "ALTER DOMAIN " + std::string(nullable_domain) + " DROP NOT NULL;";
  out += "\r\nEND " + tag + ";\r\n";
  return out;
}
