// JSON_VALUE, JSON_QUERY, ISJSON, OPENJSON and JSON_MODIFY keep their names;
// the support file gives SQL Server's results in PostgreSQL 15. Each case
// is converted, run with @j holding a JSON text, and compared with what SQL
// Server returns.
#include <gtest/gtest.h>

#include <string>

#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/pg_load.h"

namespace {

using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::TranslateExpression;

constexpr const char* kJsonDeclarations = "DECLARE @j NVARCHAR(MAX); DECLARE @b BIT;";

// A document with what a naive conversion gets wrong: a number written
// 1.50, a unicode escape, a key with a blank, nested arrays, spacing that
// jsonb would change.
constexpr const char* kDocument =
    R"({"id": 7, "price": 1.50, "big": 1E2, "name": "Caf\u00e9 \"Sol\"", "tags": ["a", "b"],)"
    R"( "dims": {"w": 2, "h": [1, [2, 3]]}, "full name": "Ana Ruiz", "ok": true, "none": null})";

struct JsonCase {
  const char* document;  // @j; nullptr: NULL
  const char* expression;
  const char* result;  // "<NULL>" for NULL
};

std::string Quoted(const char* text) {
  if (text == nullptr) return "NULL::text";
  std::string out = "'";
  for (const char* c = text; *c != '\0'; ++c) out += *c == '\'' ? std::string("''") : std::string(1, *c);
  return out + "'::text";
}

// Whether a case's expression is T-SQL to convert or already PostgreSQL.
enum class Form { kTsql, kPostgres };

// One SELECT per case, @j and @b as columns of a one-row table.
std::string CaseQuery(const JsonCase& c, Form form = Form::kTsql) {
  std::string converted =
      form == Form::kTsql ? TranslateExpression({kJsonDeclarations, c.expression, ""}) : std::string(c.expression);
  return "SELECT coalesce((" + converted + ")::text, '<NULL>') FROM (SELECT " + Quoted(c.document) +
         " AS v_j, true AS v_b) AS t;\n";
}

template <std::size_t N>
void ExpectResults(const JsonCase (&cases)[N], Form form = Form::kTsql) {
  std::string script = testing_pg::kCheckBodies;
  std::string expected;
  for (const JsonCase& c : cases) {
    script += CaseQuery(c, form);
    expected += std::string(c.result) + "\n";
  }
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
}

// Each case fails with SQL Server's message.
template <std::size_t N>
void ExpectErrors(const JsonCase (&cases)[N]) {
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(c.expression);
    std::string errors;
    std::string out = testing_pg::PgServer::Get().RunScript(CaseQuery(c), &errors);
    EXPECT_EQ(out, "");
    EXPECT_NE(errors.find(c.result), std::string::npos) << errors;
  }
}

TEST(Json, PostgresKeepsTheCalls) {
  const ExprCase cases[] = {
      {kJsonDeclarations, "JSON_VALUE(@j, '$.a')", "JSON_VALUE(v_j, '$.a')"},
      {kJsonDeclarations, "JSON_QUERY(@j)", "JSON_QUERY(v_j)"},
      {kJsonDeclarations, "ISJSON(@j) + 1", "ISJSON(v_j) + 1"},
      {kJsonDeclarations, "JSON_MODIFY(@j, 'append $.a', N'x')", "JSON_MODIFY(v_j, 'append $.a', 'x')"},
      {kJsonDeclarations, "N'x' + JSON_VALUE(@j, N'$.a')", "'x' || JSON_VALUE(v_j, '$.a')"},
  };
  ExpectTranslated(cases);
}

class JsonPg : public testing_pg::PgTest {};

// JSON_VALUE gives scalars only, as written in the text (->> of jsonb would
// give 100 for 1E2 and the text of an object).
TEST_F(JsonPg, JsonValueReadsScalars) {
  const JsonCase cases[] = {
      {kDocument, "JSON_VALUE(@j, '$.id')", "7"},
      {kDocument, "JSON_VALUE(@j, '$.price')", "1.50"},
      {kDocument, "JSON_VALUE(@j, '$.big')", "1E2"},
      {kDocument, "JSON_VALUE(@j, '$.name')", "Café \"Sol\""},
      {kDocument, "JSON_VALUE(@j, '$.tags[1]')", "b"},
      {kDocument, "JSON_VALUE(@j, '$.dims.h[1][0]')", "2"},
      {kDocument, "JSON_VALUE(@j, '$.\"full name\"')", "Ana Ruiz"},
      {kDocument, "JSON_VALUE(@j, 'strict $.ok')", "true"},
      {kDocument, "JSON_VALUE(@j, '$.none')", "<NULL>"},
      {kDocument, "JSON_VALUE(@j, '$.missing')", "<NULL>"},
      {kDocument, "JSON_VALUE(@j, '$.tags[2]')", "<NULL>"},
      {kDocument, "JSON_VALUE(@j, '$.dims')", "<NULL>"},
      {kDocument, "JSON_VALUE(@j, 'lax $.tags')", "<NULL>"},
      {kDocument, "JSON_VALUE(@j, '$.id.x')", "<NULL>"},
      {kDocument, "JSON_VALUE(@j, '$[0]')", "<NULL>"},
      {R"([10, 20])", "JSON_VALUE(@j, '$[1]')", "20"},
      // Of a key written twice, the first.
      {R"({"a": 1, "a": 2})", "JSON_VALUE(@j, '$.a')", "1"},
      {nullptr, "JSON_VALUE(@j, '$.a')", "<NULL>"},
      {kDocument, "CAST(JSON_VALUE(@j, '$.price') AS DECIMAL(5, 2)) * 2", "3.00"},
  };
  ExpectResults(cases);
}

// JSON_QUERY gives an object or array as the text writes it: no reordered
// keys, no added blanks.
TEST_F(JsonPg, JsonQueryKeepsTheFragment) {
  const JsonCase cases[] = {
      {kDocument, "JSON_QUERY(@j, '$.dims')", R"({"w": 2, "h": [1, [2, 3]]})"},
      {kDocument, "JSON_QUERY(@j, '$.dims.h[1]')", "[2, 3]"},
      {kDocument, "JSON_QUERY(@j, 'strict $.tags')", R"(["a", "b"])"},
      {R"({"b":{"y":1,"x":[1,2]}})", "JSON_QUERY(@j, '$.b')", R"({"y":1,"x":[1,2]})"},
      {R"( {"b":1} )", "JSON_QUERY(@j)", R"({"b":1})"},
      {kDocument, "JSON_QUERY(@j, '$.id')", "<NULL>"},
      {kDocument, "JSON_QUERY(@j, '$.name')", "<NULL>"},
      {kDocument, "JSON_QUERY(@j, '$.missing')", "<NULL>"},
      {nullptr, "JSON_QUERY(@j)", "<NULL>"},
  };
  ExpectResults(cases);
}

// Without a type argument ISJSON is 1 for an object or array only.
TEST_F(JsonPg, IsJsonTakesObjectsAndArrays) {
  const JsonCase cases[] = {
      {R"({"a": [1]})", "ISJSON(@j)", "1"},
      {R"( [] )", "ISJSON(@j)", "1"},
      {"1", "ISJSON(@j)", "0"},
      {R"("a")", "ISJSON(@j)", "0"},
      {"null", "ISJSON(@j)", "0"},
      {"", "ISJSON(@j)", "0"},
      {"  ", "ISJSON(@j)", "0"},
      {R"({"a":})", "ISJSON(@j)", "0"},
      {R"({'a': 1})", "ISJSON(@j)", "0"},
      {nullptr, "ISJSON(@j)", "<NULL>"},
      {R"({"a": [1]})", "CASE WHEN ISJSON(@j) > 0 THEN 'y' ELSE 'n' END", "y"},
  };
  ExpectResults(cases);
}

// OPENJSON's rows in document order: key, value (strings unquoted, JSON
// null as NULL, the rest as written) and type 0 to 5.
TEST_F(JsonPg, OpenJsonListsMembersAndElements) {
  // The rows of OPENJSON(@j<path>) joined into one text.
  auto rows = [](const std::string& path) {
    return "(SELECT STRING_AGG([key] + '=' + ISNULL(value, 'NULL') + ':' + CAST(type AS VARCHAR(1)), ' | ') "
           "FROM OPENJSON(@j" + path + "))";
  };
  const std::string whole = rows(""), nested = rows(", '$.dims.h'"), lax = rows(", 'lax $.dims'"),
                    missing = rows(", '$.missing'");
  const JsonCase cases[] = {
      {kDocument, whole.c_str(),
       R"(id=7:2 | price=1.50:2 | big=1E2:2 | name=Café "Sol":1 | tags=["a", "b"]:4 | )"
       R"(dims={"w": 2, "h": [1, [2, 3]]}:5 | full name=Ana Ruiz:1 | ok=true:3 | none=NULL:0)"},
      {kDocument, nested.c_str(), "0=1:2 | 1=[2, 3]:4"},
      {kDocument, lax.c_str(), R"(w=2:2 | h=[1, [2, 3]]:4)"},
      {kDocument, missing.c_str(), "<NULL>"},
      {"[]", whole.c_str(), "<NULL>"},
      {nullptr, whole.c_str(), "<NULL>"},
      {kDocument, "(SELECT COUNT(*) FROM OPENJSON(@j, '$.tags'))", "2"},
  };
  ExpectResults(cases);
}

// OPENJSON(@j, path) WITH (id INT '$.id', tags NVARCHAR(MAX) '$.tags' AS
// JSON) AS x is converted to a query over openjson_rows, written here as the
// converter writes it: each column is JSON_VALUE (JSON_QUERY for AS JSON) of
// the element's text, NULL where an element has no such scalar (or object);
// an object at the path is one row.
TEST_F(JsonPg, OpenJsonRowsReadAsWithColumns) {
  const char* items =
      R"({"items": [{"id": 1, "tags": ["x", "y"]}, {"id": "2", "tags": "no"}, {"tags": {"k": 1}}, "text"],)"
      R"( "one": {"id": 5}})";
  const JsonCase cases[] = {
      {items,
       "(SELECT STRING_AGG(COALESCE(CAST(x.id AS VARCHAR(9)), '-') || '/' || COALESCE(x.tags, '-'), ' | ') FROM "
       "(SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id, CAST(JSON_QUERY(openjson_row, '$.tags') AS TEXT) "
       "AS tags FROM openjson_rows(v_j, '$.items') AS openjson_row) AS x)",
       R"(1/["x", "y"] | 2/- | -/{"k": 1} | -/-)"},
      {items,
       "(SELECT MAX(x.id) FROM (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id "
       "FROM openjson_rows(v_j, 'lax $.one') AS openjson_row) AS x)",
       "5"},
      {items, "(SELECT COUNT(*) FROM openjson_rows(v_j, '$.none') AS openjson_row)", "0"},
      {nullptr, "(SELECT COUNT(*) FROM openjson_rows(v_j) AS openjson_row)", "0"},
      // A column whose path is $ reads an array's scalar elements.
      {R"(["a", "b"])",
       "(SELECT STRING_AGG(x.v, ',') FROM (SELECT CAST(JSON_VALUE(openjson_row, '$') AS VARCHAR(10)) AS v "
       "FROM openjson_rows(v_j) AS openjson_row) AS x)",
       "a,b"},
  };
  ExpectResults(cases, Form::kPostgres);
}

// JSON_MODIFY splices the value into the text: the rest keeps its blanks
// and key order (jsonb_set would reorder and respace it). The value's type
// picks the overload: a string is quoted and escaped, a number and a BIT go
// in bare, a JSON_QUERY result as JSON.
TEST_F(JsonPg, JsonModifyKeepsTheText) {
  const char* person = R"({"name":"John","skills":["C#","SQL"]})";
  const char* spaced = "{\n  \"b\": 2,\n  \"a\": {\"x\": [1, 2]}\n}";
  const JsonCase cases[] = {
      {person, "JSON_MODIFY(@j, '$.name', 'Mike')", R"({"name":"Mike","skills":["C#","SQL"]})"},
      {person, "JSON_MODIFY(@j, '$.surname', N'Smith')", R"({"name":"John","skills":["C#","SQL"],"surname":"Smith"})"},
      {person, "JSON_MODIFY(@j, '$.name', NULL)", R"({"skills":["C#","SQL"]})"},
      {person, "JSON_MODIFY(@j, '$.skills', NULL)", R"({"name":"John"})"},
      {person, "JSON_MODIFY(@j, 'strict $.name', NULL)", R"({"name":null,"skills":["C#","SQL"]})"},
      {person, "JSON_MODIFY(@j, '$.missing', NULL)", person},
      {person, "JSON_MODIFY(@j, 'append $.skills', 'Azure')", R"({"name":"John","skills":["C#","SQL","Azure"]})"},
      {person, "JSON_MODIFY(@j, 'append lax $.langs', 'en')", R"({"name":"John","skills":["C#","SQL"],"langs":["en"]})"},
      {person, "JSON_MODIFY(@j, '$.skills[1]', 'T-SQL')", R"({"name":"John","skills":["C#","T-SQL"]})"},
      {person, "JSON_MODIFY(@j, '$.skills[5]', 'x')", person},
      {person, "JSON_MODIFY(@j, '$.address.town', 'Leeds')", person},
      // A string that holds JSON is still a string; JSON_QUERY's result is JSON.
      {person, R"(JSON_MODIFY(@j, '$.skills', '["Go"]'))", R"({"name":"John","skills":"[\"Go\"]"})"},
      {person, R"(JSON_MODIFY(@j, '$.skills', JSON_QUERY('["Go", "C"]')))", R"({"name":"John","skills":["Go", "C"]})"},
      {person, "JSON_MODIFY(@j, '$.copy', JSON_QUERY(@j, '$.skills'))",
       R"({"name":"John","skills":["C#","SQL"],"copy":["C#","SQL"]})"},
      {person, R"(JSON_MODIFY(@j, '$.name', 'a/b "c"'))", R"({"name":"a\/b \"c\"","skills":["C#","SQL"]})"},
      {person, "JSON_MODIFY(@j, '$.age', 42)", R"({"name":"John","skills":["C#","SQL"],"age":42})"},
      {person, "JSON_MODIFY(@j, '$.price', 1.50)", R"({"name":"John","skills":["C#","SQL"],"price":1.50})"},
      {person, "JSON_MODIFY(@j, '$.ok', @b)", R"({"name":"John","skills":["C#","SQL"],"ok":true})"},
      {person, "JSON_MODIFY(@j, '$.ok', CAST(0 AS BIT))", R"({"name":"John","skills":["C#","SQL"],"ok":false})"},
      {person, "JSON_MODIFY(@j, '$.n', CAST(JSON_VALUE(@j, '$.skills[0]') AS NVARCHAR(5)) + '!')",
       R"({"name":"John","skills":["C#","SQL"],"n":"C#!"})"},
      {spaced, "JSON_MODIFY(@j, '$.a.x[0]', 9)", "{\n  \"b\": 2,\n  \"a\": {\"x\": [9, 2]}\n}"},
      {spaced, "JSON_MODIFY(@j, '$.b', NULL)", "{\n  \"a\": {\"x\": [1, 2]}\n}"},
      {spaced, "JSON_MODIFY(@j, '$.a', NULL)", "{\n  \"b\": 2\n}"},
      {spaced, "JSON_MODIFY(@j, '$.\"new key\"', 'v')", "{\n  \"b\": 2,\n  \"a\": {\"x\": [1, 2]},\"new key\":\"v\"\n}"},
      {R"({})", "JSON_MODIFY(@j, '$.a', 1)", R"({"a":1})"},
      {R"([1, 2])", "JSON_MODIFY(@j, 'append $', 3)", R"([1, 2,3])"},
      {R"([])", "JSON_MODIFY(@j, 'append $', 'x')", R"(["x"])"},
      {nullptr, "JSON_MODIFY(@j, '$.a', 1)", "<NULL>"},
      {person, "JSON_MODIFY(JSON_MODIFY(@j, '$.name', 'Mike'), 'append $.skills', 'Azure')",
       R"({"name":"Mike","skills":["C#","SQL","Azure"]})"},
      // JSON_MODIFY's result and FOR JSON are JSON as values too.
      {person, "JSON_MODIFY(@j, '$.pet', JSON_MODIFY(N'{}', '$.kind', 'cat'))",
       R"({"name":"John","skills":["C#","SQL"],"pet":{"kind":"cat"}})"},
      {person, "JSON_MODIFY(@j, 'append $.skills', (SELECT 1 AS n FOR JSON PATH, WITHOUT_ARRAY_WRAPPER))",
       R"({"name":"John","skills":["C#","SQL",{"n":1}]})"},
      {person, "JSON_MODIFY(@j, '$.rows', (SELECT 1 AS n FOR JSON PATH))",
       R"({"name":"John","skills":["C#","SQL"],"rows":[{"n":1}]})"},
  };
  ExpectResults(cases);
}

// FOR JSON's object of a row: its own NULL members go, a JSON_QUERY member
// (named as a fragment) keeps its text and the nulls inside it.
TEST_F(JsonPg, ForJsonObjectLeavesOutItsOwnNulls) {
  const char* fragment = R"({"p": null, "q": [1,  null]})";
  const JsonCase cases[] = {
      {fragment, "for_json_object(json_build_object('id', 1, 'n', NULL::text, 'f', JSON_QUERY(v_j)), ARRAY['f'])",
       R"({"id":1,"f":{"p": null, "q": [1,  null]}})"},
      {fragment, "for_json_object(json_build_object('f', NULL::json, 'g', json_build_object('x', NULL::int)), ARRAY['f'])",
       R"({"g":{}})"},
      {fragment, R"(for_json_object(json_build_object('a"b', 'x'), ARRAY['f']))", R"({"a\"b":"x"})"},
      {fragment, "for_json_object(json_build_object('f', NULL::json), ARRAY['f'])", "{}"},
  };
  ExpectResults(cases, Form::kPostgres);
}

TEST_F(JsonPg, ErrorsAsSqlServerWordsThem) {
  const JsonCase cases[] = {
      {R"({"a": 1,})", "JSON_VALUE(@j, '$.a')",
       "JSON text is not properly formatted. Unexpected character '}' is found at position 8."},
      {"{\"a\": 1,\n \"b\": tru}", "JSON_QUERY(@j, '$.b')",
       "JSON text is not properly formatted. Unexpected character 't' is found at position 15."},
      {"not json", "(SELECT COUNT(*) FROM OPENJSON(@j))", "JSON text is not properly formatted."},
      {kDocument, "JSON_VALUE(@j, 'strict $.missing')", "Property cannot be found on the specified JSON path."},
      {kDocument, "JSON_VALUE(@j, 'strict $.dims')", "Scalar value cannot be found in the specified JSON path."},
      {kDocument, "JSON_QUERY(@j, 'strict $.id')", "Object or array cannot be found in the specified JSON path."},
      {kDocument, "JSON_QUERY(@j, 'strict $.tags[5]')", "Property cannot be found on the specified JSON path."},
      {kDocument, "(SELECT COUNT(*) FROM OPENJSON(@j, '$.id'))",
       "Value referenced by JSON path is not an array or object and cannot be opened with OPENJSON."},
      {kDocument, "(SELECT COUNT(*) FROM OPENJSON(@j, 'strict $.missing'))",
       "Property cannot be found on the specified JSON path."},
      {kDocument, "JSON_VALUE(@j, 'id')",
       "JSON path is not properly formatted. Unexpected character 'i' is found at position 0."},
      {kDocument, "JSON_VALUE(@j, '$.tags[x]')",
       "JSON path is not properly formatted. Unexpected character '[' is found at position 6."},
      {kDocument, "JSON_MODIFY(@j, 'strict $.missing', 1)", "Property cannot be found on the specified JSON path."},
      {kDocument, "JSON_MODIFY(@j, 'append strict $.id', 1)", "Array cannot be found in the specified JSON path."},
      {R"({"a":})", "JSON_MODIFY(@j, '$.a', 1)",
       "JSON text is not properly formatted. Unexpected character '}' is found at position 5."},
  };
  ExpectErrors(cases);
  // Past 4000 characters: NULL in lax mode, an error in strict mode.
  std::string long_text = "{\"s\": \"" + std::string(4001, 'x') + "\"}";
  const JsonCase long_cases[] = {{long_text.c_str(), "JSON_VALUE(@j, '$.s')", "<NULL>"}};
  ExpectResults(long_cases);
  const JsonCase truncated[] = {{long_text.c_str(), "JSON_VALUE(@j, 'strict $.s')",
                                 "String value in the specified JSON path would be truncated."}};
  ExpectErrors(truncated);
}

}  // namespace
