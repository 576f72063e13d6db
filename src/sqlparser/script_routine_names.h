// The names of the script's routines (procedures, functions, triggers) as
// their definitions write them. T-SQL finds a routine by its name in any
// letter case; PostgreSQL keeps the case of a quoted name and of letters
// beyond ASCII, so the definition and every call must write one form. Learnt
// from the definitions before any text is converted; kept for the whole run.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sqlparser/knowledge_log.h"

class ScriptRoutineNames {
 public:
  // The form the definition of `name` writes; a later definition of the
  // same name (an ALTER) replaces it.
  void Record(std::string_view name, std::string form);
  // Null when the script defines no routine of that name, in any letter
  // case (ScriptProcedures::Key).
  const std::string* Find(std::string_view name) const;

  using FormMap = std::unordered_map<std::string, std::string>;
  // Texts read side by side, each by a parser of its own, as ScriptTypes
  // and ScriptProcedures do (KnowledgeLog).
  void CopyFrom(const ScriptRoutineNames& other) { forms_ = other.forms_; }
  void Track(bool on, bool reads = true) { log_.Start(on, reads); }
  bool ChangedFrom(const ScriptRoutineNames& base) const { return !log_.SameAs(forms_, base.forms_); }
  struct Changes {
    std::vector<std::string> touched;
    std::vector<KnowledgeLog<FormMap>::Change> forms;
    std::vector<KnowledgeLog<FormMap>::Change> seen;
  };
  Changes TakeChanges() const { return {log_.Touched(), log_.Changes(forms_), {}}; }
  void NoteSeen(Changes& changes) const { changes.seen = KnowledgeLog<FormMap>::Values(forms_, changes.touched); }
  bool Holds(const Changes& changes) const { return KnowledgeLog<FormMap>::Holds(forms_, changes.seen); }
  void Apply(const Changes& changes) { KnowledgeLog<FormMap>::Apply(forms_, changes.forms); }
  void Revert(const ScriptRoutineNames& base) { log_.Revert(forms_, base.forms_); }

 private:
  FormMap forms_;
  KnowledgeLog<FormMap> log_;
};
