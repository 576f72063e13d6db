// What the translator learns of the script's procedures as it converts their
// CREATE or ALTER: the parameters, whether a RETURN gives a value and the
// result sets, so that a call elsewhere in the script passes what the
// converted procedure takes. Kept for the whole run, across texts.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sqlparser/knowledge_log.h"

struct ScriptParameter {
  std::string key;          // T-SQL name without "@", in lower case
  std::string name;         // name in the output
  std::string type;         // converted type, as written in the output
  std::string default_value;  // converted default; empty without one
  bool output = false;
  bool operator==(const ScriptParameter&) const = default;
};

// What a class of paths through a procedure sends: result sets of its own
// queries, and those of the procedures it EXECs on the way (their keys,
// sorted; a callee EXECed twice is there twice).
struct ResultSetPath {
  int own = 0;
  std::vector<std::string> callees;
  bool operator==(const ResultSetPath&) const = default;
};

// The paths that may send the most result sets (`most`), or the least: a few
// classes, each standing for the paths it bounds. Joining the paths of two
// branches keeps both classes, but those another bounds already; past
// kMaxClasses they merge into one that bounds them all.
struct ResultSetPaths {
  static constexpr size_t kMaxClasses = 8;
  bool most = true;
  std::vector<ResultSetPath> classes{ResultSetPath{}};
  void AddOwn(int n);
  void AddCallee(const std::string& key);
  void Join(const ResultSetPaths& other);
  bool operator==(const ResultSetPaths&) const = default;
};

struct ScriptProcedure {
  std::vector<ScriptParameter> parameters;
  bool returns_status = false;  // a RETURN gives a value: the status parameter
  int own_result_sets = 0;      // cursors its own queries open, without `most_paths`
  std::vector<std::string> callees;  // keys of the procedures it EXECs, in order
  std::vector<std::string> temp_tables;  // the #tables it creates, as the output names them
  // The paths to its exits that send the most result sets and the least;
  // without classes, every path sends its own and all its callees'.
  ResultSetPaths most_paths{true, {}};
  ResultSetPaths least_paths{false, {}};
  // The names its text writes that a result-set cursor's name could take
  // ("cur", "cur2", ...): its cursors are named around them.
  std::vector<std::string> cursor_words;
  bool operator==(const ScriptProcedure&) const = default;
};

class ScriptProcedures {
 public:
  // The output name of the parameter that carries the return status.
  static constexpr std::string_view kStatusName = "return_status";

  // The name as SQL Server compares it: letters in lower case (beyond ASCII
  // too, namecase::Lower), brackets, double quotes and a leading dbo. left out.
  static std::string Key(std::string_view name);
  // The key of the procedure an EXEC names: a database before the schema
  // and the name goes (db.dbo.p, db..p), as the output drops it.
  static std::string CalledKey(std::string_view name);

  void Record(std::string_view name, ScriptProcedure procedure);
  const ScriptProcedure* Find(std::string_view name) const;
  // Whether the script has a procedure of that name: a reading that asks
  // only this depends on nothing else of its record.
  bool Exists(std::string_view name) const;
  // The result-set cursors of the procedure's signature: its own, then those
  // of the procedures it calls that it passes on. A callee that leads back
  // to the caller passes none on.
  int ResultSets(std::string_view name) const;
  // The least result sets a call of the procedure sends.
  int LeastResultSets(std::string_view name) const;
  // The most (or least) result sets `paths` send, through the procedure
  // `own` (whose own calls pass nothing on), with what the script knows of
  // the callees.
  int PathsResultSets(const ResultSetPaths& paths, std::string_view own) const;
  // Whether `from` calls `to`, directly or through other procedures; a chain
  // deeper than 64 calls is taken as a cycle and counts as reaching it.
  bool Reaches(std::string_view from, std::string_view to) const;
  // Whether a call of `routine` may run inside the call of a procedure that
  // creates the #table `table` (its output name): one reaches it, or it
  // creates the table and leads back to itself.
  bool NestsInCreator(std::string_view routine, std::string_view table) const;
  void Clear() {
    procedures_.clear();
    called_.clear();
  }
  using ProcedureMap = std::map<std::string, SharedRecord<ScriptProcedure>>;
  // Texts read side by side, each by a parser of its own: CopyFrom takes
  // the procedures of `other`; while tracking, the names written, and with
  // `reads` those read, are noted (KnowledgeLog).
  void CopyFrom(const ScriptProcedures& other) {
    procedures_ = other.procedures_;
    called_ = other.called_;
  }
  void Track(bool on, bool reads = true) { log_.Start(on, reads); }
  // Whether a procedure recorded since tracking began differs from `base`'s.
  bool ChangedFrom(const ScriptProcedures& base) const { return !log_.SameAs(procedures_, base.procedures_); }
  // What the readings since tracking began touched and left.
  struct Changes {
    std::vector<std::string> touched;  // whose value the readings depended on
    std::vector<KnowledgeLog<ProcedureMap>::Change> procedures;
    std::vector<KnowledgeLog<ProcedureMap>::Change> seen;  // what the touched names held (NoteSeen)
    std::vector<std::pair<std::string, bool>> presence;   // names only looked for, and what was taken
  };
  Changes TakeChanges() const { return {log_.Touched(), log_.Changes(procedures_), {}, log_.Presence()}; }
  // Called on the knowledge the readings began from: notes what the touched
  // names held there.
  void NoteSeen(Changes& changes) const { changes.seen = KnowledgeLog<ProcedureMap>::Values(procedures_, changes.touched); }
  // Whether each name the readings saw has here the record they saw.
  bool Holds(const Changes& changes) const {
    return KnowledgeLog<ProcedureMap>::Holds(procedures_, changes.seen) &&
           KnowledgeLog<ProcedureMap>::HoldsPresence(procedures_, changes.presence);
  }
  void Apply(const Changes& changes);
  // The recorded names get `base`'s records back; the notes start afresh.
  void Revert(const ScriptProcedures& base);

 private:
  int ResultSetsOf(const std::string& key, int depth, bool least) const;
  int PathsOf(const std::string& key, const ResultSetPaths& paths, int depth) const;
  bool ReachesKey(const std::string& from, const std::string& to, std::set<std::string>& seen, int depth) const;

  // How many calls of each key the procedures' callee lists hold, kept
  // with every change of a record: a procedure none calls nests in none.
  void CountCalls(const std::string& key, int by);

  ProcedureMap procedures_;
  std::unordered_map<std::string, int> called_;
  KnowledgeLog<ProcedureMap> log_;
};
