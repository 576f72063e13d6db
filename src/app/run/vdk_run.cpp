// The conversion run: every chosen entry through one translator, into one
// output script.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "TK/tk_excep.h"
#include "TK/tk_log.h"
#include "TK/tk_utils.h"
#include "app/run/app_utf8.h"
#include "app/run/vdk_conv.h"
#include "app/run/vdk_dest.h"
#include "app/run/vdk_guard.h"
#include "app/run/vdk_load_sql.h"
#include "app/run/vdk_script_types.h"
#include "app/run/vdk_side_by_side.h"
#include "sqlparser/sqlparser.h"

namespace {

const char kSeparator[] = "\r\n--\r\n--\r\n--\r\n\r\n";
constexpr uint32_t kSeparatorLength = sizeof kSeparator - 1;
constexpr unsigned kProgressIntervalMs = 200;

// The front end of a run that has none: shows nothing. Its errors keep the
// interface's default report, the process's error reporter.
class no_front_end : public vdk_front_end {
 public:
  void progress_line(const std::wstring&) override {}
  void error_box(const std::string&) override {}
  void error_box_unknown() override {}
  void start_progress_timer(unsigned) override {}
};

void log_time(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  tk_logger::log(tk_log_user, format, t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
}

// Brackets one run: start and end times in the log, the progress timer, and
// the finished flag that the display waits for.
class init_conversion {
 public:
  init_conversion(std::atomic<bool>* finished, int32_t co_initialized, vdk_front_end& front_end)
      : co_initialized_(co_initialized), finished_(finished) {
    tk_logger::log(tk_log_trace, "init_conversion::ctor");
    log_time("Conversion started on %02d/%02d/%04d at %02d:%02d:%02d");
    front_end.start_progress_timer(kProgressIntervalMs);
  }
  ~init_conversion() {
    tk_logger::log(tk_log_trace, "init_conversion::dtor");
    log_time("Conversion ended on %02d/%02d/%04d at %02d:%02d:%02d");
    *finished_ = true;
  }
  init_conversion(const init_conversion&) = delete;
  init_conversion& operator=(const init_conversion&) = delete;

 private:
  int32_t co_initialized_;
  std::atomic<bool>* finished_;
};

void progress(vdk_front_end& front_end, const std::wstring& line) {
  tk_logger::wlog(tk_log_user, L"%s", line.c_str());
  front_end.progress_line(line);
}

// The error of a run whose chosen entries are all missing from the source:
// names them, the first twenty and a count of the rest.
std::string none_selected_message(const std::wstring& source, const std::vector<std::wstring>& names) {
  constexpr size_t kShown = 20;
  std::string text = "None of the selected entries is in '" + app_wstring_to_utf8_shown(source) + "':";
  for (size_t i = 0; i < names.size() && i < kShown; ++i)
    text += (i == 0 ? " '" : ", '") + app_wstring_to_utf8_shown(names[i]) + "'";
  if (names.size() > kShown) text += " and " + std::to_string(names.size() - kShown) + " more";
  return text;
}

// The error of a run that converted no routine: the old destination stays.
std::string nothing_converted_message(const std::wstring& source, const std::wstring& destination) {
  return "No routine of '" + app_wstring_to_utf8_shown(source) + "' was converted; the destination '" +
         app_wstring_to_utf8_shown(destination) + "' was left as it was.";
}

}  // namespace

vdk_front_end& vendrik_convertor::front_end() const {
  static no_front_end none;
  return front_end_ != nullptr ? *front_end_ : none;
}

void vendrik_convertor::run() { run(*chosen_entry_source()); }

void vendrik_convertor::run(entry_source& from) {
  tk_logger::log(tk_log_trace, "vendrik_convertor::operator()");
  vdk_front_end& front = front_end();
  ended_by_exception = false;
  {
    init_conversion guard(&finished, 0, front);
    std::unique_ptr<vdk_output> file;
    // The entry that failed last; an error that ends the run names it.
    std::wstring failed_entry;
    // The chosen entries whose conversion went into the output.
    uint32_t written = 0;
    // The script's types converted into it.
    uint32_t types_written = 0;
    // A run ended by a stop or by its own errors keeps what it wrote, as
    // the run that wrote in place did.
    auto keep_written = [&] {
      try {
        if (file) file->commit();
      } catch (const tk_exception& e) {
        failed_entry.clear();
        front.report_error(e, 1, L"");
      }
    };
    try {
      // Every entry of the source is learnt, chosen or not: how one converts
      // depends on the others (the parameters of a procedure it calls).
      const std::vector<std::string> names = from.names();
      // Each entry's text, asked of the source once; each chosen entry's
      // too: a name it has no text for (or that cannot be a key) has none.
      // An entry the source cannot give whole (a string left open in it)
      // fails with its reason, and its text is neither learnt nor converted.
      std::vector<const std::string*> all_texts, all_failures;
      for (const std::string& name : names) {
        all_failures.push_back(from.failure(name));
        all_texts.push_back(all_failures.back() == nullptr ? from.text(name) : nullptr);
      }
      std::vector<const std::string*> chosen_texts, chosen_failures;
      for (const std::wstring& name : selected_names) {
        std::string key;
        const bool named = tk_unicode_to_ansi3(name.c_str(), key);
        chosen_failures.push_back(named ? from.failure(key) : nullptr);
        chosen_texts.push_back(named && chosen_failures.back() == nullptr ? from.text(key) : nullptr);
      }
      const std::vector<const std::string*>& texts = selected_names.empty() ? all_texts : chosen_texts;
      const std::vector<const std::string*>& failures = selected_names.empty() ? all_failures : chosen_failures;
      // A choice of which the source has nothing would leave an empty file
      // in place of the destination.
      if (!selected_names.empty() && std::all_of(chosen_texts.begin(), chosen_texts.end(),
                                                 [](const std::string* t) { return t == nullptr; }) &&
          std::all_of(chosen_failures.begin(), chosen_failures.end(), [](const std::string* f) { return f == nullptr; }))
        throw tk_exception(none_selected_message(source, selected_names), tk_level_fail);

      file = std::make_unique<vdk_output>(tk_wstring_to_ansi(destination, -1));
      file->write(kEncodingLine, sizeof kEncodingLine - 1);
      tk_logger::log(tk_log_trace, "After initializing DBs");
      total = static_cast<uint32_t>(!selected_names.empty() ? selected_names.size() : names.size());
      progress(front, L"Processing database '" + source + L"': " + std::to_wstring(total.load()) +
                      L" stored procedures/functions found\r\n");

      SqlParser parser;
      parser.SetDialects(SQL_SQLSERVER, SQL_POSTGRESQL);
      uint64_t offset = sizeof kEncodingLine - 1;
      // The schemas created so far, as PostgreSQL reads their names.
      std::set<std::string> schemas_made;
      int32_t line_total = 0;

      // `type`: the entry is a type of the script, written to load twice;
      // `not_null`: an alias type made NOT NULL.
      auto write_entry = [&](converted_entry& done, bool first, bool type, bool not_null = false) {
        tk_logger::replay(done.log);
        const int32_t lines = done.lines;
        std::unique_ptr<char[]> owned = std::move(done.out);
        std::string_view out = owned ? std::string_view(owned.get(), done.out_len) : std::string_view();
        // Loading the output must not run what the entry holds outside its
        // routine: such an entry is written as a comment, and fails. Decided
        // before the entry is logged, so that it gets one verdict.
        const std::string refused =
            owned && !done.error ? vdk_guard_refused(out, type ? guard_rules::type : guard_rules::routine) : std::string();
        const bool converted = done.not_converted.empty() && refused.empty();
        try {
          if (done.error) std::rethrow_exception(done.error);
          // Written commented out, which the run does not count as converted.
          if (!done.not_converted.empty()) {
            front.report_error(tk_exception(done.not_converted, tk_level_continue), 0, get_current_name());
          } else if (converted) {
            progress(front, L"Entry '" + get_current_name() + L"' converted: " + std::to_wstring(lines) +
                            L" lines processed\r\n");
          }
        } catch (const tk_exception& e) {
          failed_entry = get_current_name();
          // An error that ends the run is reported below, past the output.
          if (e.level() != tk_level_continue) throw;
          front.report_error(e, 0, failed_entry);
          return;
        }
        std::string guarded;
        if (!refused.empty()) {
          guarded = vdk_guard_comment_out(out, "Not converted: this entry's output held a statement outside its routine");
          tk_logger::log(tk_log_user, "Statement outside the routine: %s", refused.c_str());
          front.report_error(tk_exception(kGuardMessage, 0), 0, get_current_name());
          out = guarded;
        } else if (type && owned) {
          std::string domain;
          for (const OutputObject& o : done.objects)
            if (not_null && o.kind == OutputObject::TYPE) domain = o.name;
          guarded = wrap_script_type(out, domain);
          out = guarded;
        }
        // Around a converted entry: the schemas it is the first to need, and
        // for each routine the drop of its older versions and its mark.
        entry_frame frame;
        if (converted && owned) frame = vdk_entry_frame(done.objects, schemas_made);
        // Written in order: a device or a pipe takes no offsets.
        if (!first) {
          file->write(kSeparator, kSeparatorLength);
          offset += kSeparatorLength;
        }
        const size_t size = frame.before.size() + out.size() + frame.after.size();
        for (std::string_view part : {std::string_view(frame.before), out, std::string_view(frame.after)})
          if (!part.empty()) file->write(part.data(), part.size());
        tk_logger::log(tk_log_detail, "pos=%llu, out_size=%zu", static_cast<unsigned long long>(offset), size);
        offset += size;
        line_total += lines;
        if (converted) ++(type ? types_written : written);
      };
      auto convert_entry = [&](const std::string& text, bool first, bool type = false, bool not_null = false) {
        converted_entry done = convert_text(parser, text);
        write_entry(done, first, type, not_null);
      };

      // A stop asked for before an entry ends the run as tk_final_exception does.
      auto stop_if_requested = [&] {
        if (!front.stop_requested()) return;
        tk_logger::log(tk_log_trace, "Stop requested after %u entries", done.load());
        throw tk_final_exception();
      };

      // What one text tells of the script (its tables' columns, its
      // functions' types) is known before any is converted, also to a
      // routine that comes before the text defining it.
      for (const std::string& batch : from.other_batches()) learn_text(parser, &batch);
      const std::vector<script_type> script_types = collect_script_types(from.other_batches());
      for (const script_type& type : script_types)
        if (type.from_addtype) learn_text(parser, &type.text);
      // The routines' learning and conversions, made side by side; a choice
      // of entries is learnt with the others, by workers of its own.
      if (!selected_names.empty()) {
        side_by_side learners(all_texts, entry_workers);
        learners.learn(parser);
      }
      side_by_side workers(texts, entry_workers);
      if (selected_names.empty()) workers.learn(parser);

      // An entry the source has no text for is logged and skipped.
      auto walk_entry = [&](size_t i, const std::string* text, bool first) {
        if (failures[i] != nullptr) {
          failed_entry = get_current_name();
          front.report_error(tk_exception(*failures[i], tk_level_continue), 0, failed_entry);
        } else if (text == nullptr) {
          tk_logger::wlog(tk_log_user, L"Item '%s' not found", get_current_name().c_str());
        } else if (std::optional<converted_entry> made = workers.take(i)) {
          write_entry(*made, first, false);
        } else {
          convert_entry(*text, first);
        }
        ++done;
      };

      // The script's types come first: the routines' parameters and
      // variables name them.
      bool first_written = true;
      for (const script_type& type : script_types) {
        stop_if_requested();
        set_current_name(app_utf8_to_wstring_lenient(type.name));
        convert_entry(type.text, first_written, true, type.not_null);
        first_written = false;
      }

      workers.convert(parser);
      if (!selected_names.empty()) {
        tk_logger::log(tk_log_user, "Convert selected items");
        for (size_t i = 0; i < selected_names.size(); ++i) {
          stop_if_requested();
          set_current_name(selected_names[i]);
          walk_entry(i, texts[i], first_written && i == 0);
        }
      } else {
        for (size_t i = 0; i < names.size(); ++i) {
          stop_if_requested();
          // Names from 8-bit scripts need not be valid text: shown with
          // replacement characters, looked up by their bytes.
          set_current_name(app_utf8_to_wstring_lenient(names[i]));
          walk_entry(i, texts[i], first_written && i == 0);
        }
      }

      failed_entry.clear();
      done = 0;
      total = 0;
      tk_logger::log(tk_log_user, "Total: %d lines of code have been processed\n", line_total);
      // Only the log names the entries that failed: a run that lost lines of
      // it fails, and the old destination stays.
      if (std::string lost = tk_logger::failure(); !lost.empty()) throw std::runtime_error(lost);
      // Nothing converted (a script of tables only, every entry failed): an
      // output of no routine would only empty the old destination. A script
      // of types and no routine is converted all the same: the routines of
      // other scripts need its types loaded first.
      if (written == 0 && (types_written == 0 || !names.empty())) {
        file.reset();
        throw tk_exception(nothing_converted_message(source, destination), tk_level_fail);
      }
      file->commit();
    } catch (const tk_final_exception&) {
      tk_logger::log(tk_log_trace, "Got tk_final_exception");
      // Cancel, or Abort at an entry's error.
      tk_logger::log(tk_log_user, "Conversion stopped by the user: %u of %u entries written", written, total.load());
      keep_written();
    } catch (const tk_exception& e) {
      keep_written();
      front.report_error(e, 1, failed_entry);
    } catch (const std::exception& e) {
      // Any other exception (memory exhausted) keeps the old destination.
      file.reset();
      ended_by_exception = true;
      front.error_box(e.what());
    } catch (...) {
      file.reset();
      ended_by_exception = true;
      front.error_box_unknown();
    }
    tk_logger::log(tk_log_detail, "*** vendrik_convertor::operator() - END ***");
  }
}
