/*
 * Creates sequences and views on the server, replacing those of the same name. Both loops follow
 * one pattern: work out the canonical name, drop the old object, create the new one, and report a
 * failure for that item before going on to the next. View texts first pass through refine_view, a
 * single walk over the characters that rewrites MySQL spellings such as backticks, now() and
 * from_unixtime() for SQL Server. A view whose name is not acceptable gets a generated one,
 * recorded in names_map.
 */
#include "MSS/mss_seqv.h"

#include <cwchar>

#include "MSS/mss_db.h"
#include "MSS/mss_engine.h"
#include "MSS/mss_names.h"
#include "MSS/mss_types.h"
#include "MSS/mss_vali.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"

namespace {

// What refine_view does at a word: text written now, and the suffix that
// replaces the ")" closing the word's call (empty: none).
struct view_word {
  const wchar_t* word;
  const wchar_t* written;
  const wchar_t* suffix;
};

// The opening parenthesis of the source is kept, so written and suffix must balance around it.
// curdate() becomes cast, then (, then getdate() as date), which reads cast(getdate() as date).
// The entries that begin with an underscore write nothing and so drop the word.
constexpr view_word kViewWords[] = {
    {L"_cp", L"", L""},
    {L"_utf", L"", L""},
    {L"_latin", L"", L""},
    {L"now", L"getdate", L""},
    {L"isnull", L"", L") is null"},
    {L"from_unixtime", L"DateAdd(ss,", L"),'01-01-1970')"},
    {L"curdate", L"cast", L"getdate() as date)"},
    {L"curtime", L"convert", L"time, getdate())"},
};

// The first match in table order wins. The result points into the static table, so nobody has to
// free it; null means no word starts at pos.
const view_word* word_at(const std::wstring& text, size_t pos) {
  for (const view_word& w : kViewWords)
    if (icomparer(w.word).compare(text, uint32_t(pos)) == 0) return &w;
  return nullptr;
}

std::wstring number_text(int32_t value) { return std::to_wstring(value); }

}  // namespace

std::wstring mss_create_sequence_text(const std::wstring& canonical_name, const udb_sequence& s) {
  // All four numbers are written whatever their values, so the server's own defaults for them do
  // not come into play.
  std::wstring text = L"CREATE SEQUENCE " + canonical_name + L" START WITH " + number_text(s.start) + L" INCREMENT BY " +
                      number_text(s.increment) + L" MINVALUE " + number_text(s.minimum) + L" MAXVALUE " + number_text(s.maximum);
  if (s.cycling) text += L" CYCLE";
  return text;
}

std::wstring mss_drop_view_text(const std::wstring& name, const std::wstring& canonical_name) {
  // OBJECT_ID gives NULL for an unknown name, so the batch does nothing when there is no such
  // object. It takes the name as a quoted literal, while DROP VIEW needs the canonical form.
  return L"IF OBJECT_ID(" + mss_quote_literal(name) + L") IS NOT NULL DROP VIEW " + canonical_name;
}

void mss_writer_database::create_sequences(const std::vector<udb_sequence>& list) {
  tk_logger::log(tk_log_trace, "mss_database::create_sequences");
  if (!list.empty()) tk_logger::log(tk_log_user, "Creating sequences (%d items)", int(list.size()));
  for (const udb_sequence& sequence : list) {
    std::wstring canonical = mss_engine::ref().get_safe_tname(sequence.name);
    std::wstring drop = L"DROP SEQUENCE IF EXISTS " + canonical;
    tk_logger::wlog(tk_log_trace, L"%s", drop.c_str());
    try {
      // A failed drop is passed over on purpose: the CREATE below is still tried, and its own
      // error is the one reported.
      conn->execute(drop);
    } catch (const tk_exception&) {
    }
    std::wstring table;
    std::wstring schema;
    mss_split_tab_name(sequence.name, table, schema);
    // dbo exists in every database; another schema has to be there before CREATE SEQUENCE can name
    // it.
    if (!schema.empty() && !mss_equal_nocase(schema, L"dbo")) {
      tk_logger::wlog(tk_log_user, L"Creating schema if necessary: '%s'\r\n", schema.c_str());
      create_schema(schema);
    }
    std::wstring text = mss_create_sequence_text(canonical, sequence);
    tk_logger::wlog(tk_log_user, L"%s", text.c_str());
    try {
      conn->execute(text);
    } catch (const tk_exception& e) {
      tk_logger::log(tk_log_user, "Error while creating sequence:\n%s\n", e.what());
      report(e);
    }
  }
}

void mss_writer_database::create_views(const std::vector<udb_view>& list) {
  tk_logger::log(tk_log_trace, "mss_database::create_views");
  std::vector<std::wstring> names;
  // The names are gathered before the first view is made, because the validator is built from the
  // whole list.
  for (const udb_view& view : list) names.push_back(view.first);
  mss_tn_validator validator(names, {});
  for (const udb_view& view : list) {
    tk_logger::wlog(tk_log_detail, L"Processing '%s'", view.first.c_str());
    tk_logger::wlog(tk_log_detail, L"\t'%s'", view.second.c_str());
    try {
      std::wstring v = view.first;
      if (!validator.is_acceptable(v)) {
        std::wstring v2 = validator.get_safe_name(v);
        tk_logger::wlog(tk_log_trace, L"udb_names_map::add_tn_mapping(%s,%s)", v.c_str(), v2.c_str());
        // The mapping keeps the link from the original name to the generated one; from here on v
        // is the name used on the server.
        names_map.add_tn_mapping(v, v2);
        v = v2;
        tk_logger::wlog(tk_log_trace, L"Store generated column name '%s'", v.c_str());
        tk_logger::wlog(tk_log_detail, L"udb_validator::add_existing_name(%s)", v.c_str());
        validator.existing_names.push_back(v);
      }
      std::wstring canonical = mss_engine::ref().get_safe_tname(v);
      std::wstring drop = mss_drop_view_text(v, canonical);
      tk_logger::wlog(tk_log_detail, L"mss_database::refine_view(%s)", view.second.c_str());
      // The new text is complete before the drop is sent, so an exception while refining leaves
      // the old view in place.
      std::wstring create = L"CREATE VIEW " + canonical + L" AS " + refine_view(view.second);
      conn->execute(drop);
      conn->execute(create);
    } catch (const tk_exception& e) {
      tk_logger::log(tk_log_user, "Error while creating view:\n%s\n", e.what());
      // Set before report is called. The server's own message goes to the log, the reported
      // exception carries a general text.
      error_prefix = L"View '" + view.first + L"'";
      report(tk_exception(std::string("Can't create view. Contact to ") + mss_support_address + " for the solution.",
                          tk_level_continue));
    }
  }
}

// Example: from_unixtime(t) writes DateAdd(ss, at the word, skips the rest of the name, copies the
// parenthesis and t, and puts the suffix in place of the closing parenthesis, which gives
// DateAdd(ss,(t),'01-01-1970').
std::wstring mss_writer_database::refine_view(const std::wstring& text) {
  tk_logger::log(tk_log_detail, "mss_database::refine_view");
  std::wstring out;
  std::wstring suffix;
  int32_t depth = 0;
  int32_t suffix_depth = -1;
  bool in_literal = false;
  bool backtick_opens = true;
  bool after_separator = false;
  bool skipping = false;
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (c == L'\'') {
      out += c;
      // An opening quote ends the skipping, so _utf8'abc' loses its prefix but keeps 'abc'. A
      // doubled quote inside a literal closes and reopens it, which leaves the state right.
      if (!in_literal) skipping = false;
      in_literal = !in_literal;
      continue;
    }
    // Literals are copied as they are; parentheses in them must not change depth.
    if (in_literal) {
      out += c;
      continue;
    }
    if (c == L'`') {
      out += backtick_opens ? L'[' : L']';
      if (backtick_opens) skipping = false;
      backtick_opens = !backtick_opens;
      continue;
    }
    if (c == L'(') {
      ++depth;
      skipping = false;
    } else if (c == L')') {
      --depth;
      // depth has already been lowered, so it equals the depth at which the word stood only for
      // the parenthesis that closes the word's own call. In isnull((a)) the inner one leaves depth
      // at 1 and is copied, the outer one reaches 0 and is replaced.
      if (!suffix.empty() && depth == suffix_depth) {
        out += suffix;
        tk_logger::wlog(tk_log_detail, L"After adding suffix: '%s'", out.c_str());
        suffix.clear();
        continue;
      }
    }
    if (c == L' ' || c == L',' || c == L'(') {
      // Separators are dropped too while a word is being skipped, so a space between the word and
      // its parenthesis disappears.
      if (!skipping) out += c;
      after_separator = true;
      continue;
    }
    // Words are looked for directly behind a space, comma or opening parenthesis, so the middle of
    // a longer name does not match. None is looked for in the last three characters.
    if (after_separator && i + 3 < text.size()) {
      after_separator = false;
      if (const view_word* w = word_at(text, i)) {
        out += w->written;
        skipping = true;
        if (*w->suffix != 0) {
          suffix = w->suffix;
          suffix_depth = depth;
        }
        continue;
      }
    }
    if (!skipping) out += c;
    after_separator = false;
  }
  // Must come after the walk: an ISNULL made earlier would be taken for the one-argument isnull of
  // the word table and turned into an is null test.
  tk_wstring step(tk_wstring(out).replace_all(L"IFNULL", L"ISNULL"));
  return step.replace_all(L"ifnull", L"isnull");
}
