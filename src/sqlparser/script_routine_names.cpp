// The names of the script's routines, looked up in any letter case.
#include "sqlparser/script_routine_names.h"

#include <utility>

#include "sqlparser/script_procedures.h"

void ScriptRoutineNames::Record(std::string_view name, std::string form) {
  std::string key = ScriptProcedures::Key(name);
  log_.Replaced(key);
  forms_.insert_or_assign(std::move(key), std::move(form));
}

const std::string* ScriptRoutineNames::Find(std::string_view name) const {
  if (forms_.empty() && !log_.reads()) return nullptr;  // no key to build
  const std::string key = ScriptProcedures::Key(name);
  log_.Read(key);
  auto it = forms_.find(key);
  return it != forms_.end() ? &it->second : nullptr;
}
