// The last check of a converted entry before it is written: loading the
// output must run nothing but the creation of its routine. Outside its
// dollar-quoted bodies an entry may hold only CREATE [OR REPLACE] PROCEDURE,
// FUNCTION or TRIGGER, DROP ... IF EXISTS, comments and blanks, and a DO
// block that creates one trigger or, when PostgreSQL refuses it as the wrong
// kind of object, another (an INSTEAD OF trigger on a view, else on a
// table); a type's entry only CREATE TYPE or CREATE DOMAIN.
#pragma once

#include <string>
#include <string_view>

// The level-0 error that names an entry the guard refused.
inline constexpr char kGuardMessage[] = "Output held a statement outside the routine; written commented out";

// The first statement of `text` that the guard refuses, as written (without
// its ";"); empty when every statement is allowed. A string, quoted name,
// comment or dollar quote left open refuses the text: what follows it would
// run on into the next entry. `output`: a whole output as the run writes it,
// where a routine's statements come with the run's own (SET client_encoding,
// CREATE SCHEMA IF NOT EXISTS, the DO blocks of types, the CALL that drops
// older versions, COMMENT ON FUNCTION or PROCEDURE).
// `trigger_choice`: the body of that DO block.
enum class guard_rules { routine, type, output, trigger_choice };
std::string vdk_guard_refused(std::string_view text, guard_rules rules = guard_rules::routine);

// `text` as one comment, `note` first; the comment marks inside are broken
// up so that none ends the comment or opens another (PostgreSQL nests them).
std::string vdk_guard_comment_out(std::string_view text, std::string_view note);
