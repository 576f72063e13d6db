// The xml methods of T-SQL (.value, .nodes, .query, .exist) as xpath()
// calls, WITH XMLNAMESPACES, and FOR XML PATH('') and FOR JSON as aggregates.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sqlparser/scan_fixture.h"
#include "sqlparser/expression_fixture.h"
#include "sqlparser/functions/function_cases.h"
#include "sqlparser/functions/xpath_text.h"
#include "sqlparser/pg_load.h"

namespace {

using testing_sqlparser::Case;
using testing_sqlparser::ExpectBodies;
using testing_sqlparser::ExpectTranslated;
using testing_sqlparser::ExprCase;
using testing_sqlparser::TranslateExpression;

struct PathCase {
  const char* path;
  const char* expected;
};

TEST(XpathText, ValuePathReadsTheTextOfElementsOnly) {
  const PathCase cases[] = {
      {"(/a/b)[1]", "(/a/b)[1]/text()"},
      {"/a/b[1]", "/a/b[1]/text()"},
      {".", "./text()"},
      {"(/a/b/@id)[1]", "(/a/b/@id)[1]"},
      {"/a/attribute::id", "/a/attribute::id"},
      {"(/a/b/text())[1]", "(/a/b/text())[1]"},
      {"count(/a/b)", "count(/a/b)"},
      {"local-name((/*)[1])", "local-name((/*)[1])"},
      {"(/p:a/p:b[@k = \"x/y\"])[1]", "(/p:a/p:b[@k = \"x/y\"])[1]/text()"},
      {"(/a/*)[2]", "(/a/*)[2]/text()"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(xpath_text::ValuePath(c.path), c.expected) << c.path;
}

TEST(XpathText, NodeContextStartsAtTheRootElement) {
  const PathCase cases[] = {
      {".", "/*"},
      {"@id", "/*/@id"},
      {"(b/c)[1]", "(/*/b/c)[1]"},
      {"./b", "/*/b"},
      {"(./text())[1]", "(/*/text())[1]"},
      {".[1]", "/*[1]"},
      {"/a/b", "/a/b"},
      {"../c", "../c"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(xpath_text::FromNodeContext(c.path), c.expected) << c.path;
}

TEST(XpathText, DefaultNamespacePrefixesElementNames) {
  const PathCase cases[] = {
      {"/ShowPlanXML/BatchSequence/Batch", "/d:ShowPlanXML/d:BatchSequence/d:Batch"},
      {"(//StmtSimple/@StatementText)[1]", "(//d:StmtSimple/@StatementText)[1]"},
      {"/a[@id = 1 and b = 'x y']/text()", "/d:a[@id = 1 and d:b = 'x y']/text()"},
      {"/p:a/b", "/p:a/d:b"},
      {"count(/a/*)", "count(/d:a/*)"},
      {"child::a/attribute::id", "child::d:a/attribute::id"},
      {"/a[b div 2 > 1]", "/d:a[d:b div 2 > 1]"},
  };
  for (const PathCase& c : cases) EXPECT_EQ(xpath_text::WithDefaultPrefix(c.path, "d"), c.expected) << c.path;
}

// Quotes doubled into a literal and made one again out of it, wherever
// they stand.
TEST(XpathText, LiteralsAndTheirText) {
  const PathCase cases[] = {
      {"", "''"}, {"/a/b", "'/a/b'"}, {"'", "''''"}, {"it's", "'it''s'"}, {"''x'", "'''''x'''"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(xpath_text::Literal(c.path), c.expected);
    EXPECT_EQ(xpath_text::LiteralText(c.expected), c.path);
    EXPECT_EQ(xpath_text::LiteralText(std::string("N") + c.expected), c.path);
  }
  // A quote left single stays; the last one alone too.
  EXPECT_EQ(xpath_text::LiteralText("'a'b'''"), "a'b'");
  EXPECT_EQ(xpath_text::LiteralText("a''"), "a'");
}

TEST(XpathText, ValueTypes) {
  const PathCase cases[] = {
      {"nvarchar(max)", "text"}, {"NVARCHAR(50)", "varchar(50)"}, {"varchar", "text"},
      {"int", "int"},            {"tinyint", "smallint"},         {"bit", "boolean"},
      {"decimal(10, 2)", "numeric(10,2)"}, {"datetime", "timestamp"}, {"sysname", "varchar(128)"},
      {"[uniqueidentifier]", "uuid"},      {"geography", ""},
  };
  for (const PathCase& c : cases) EXPECT_EQ(xpath_text::ValueType(c.path), c.expected) << c.path;
  EXPECT_EQ(xpath_text::NamespaceArray({{"p", "u"}, {"q", "it's"}}), "ARRAY[ARRAY['p', 'u'], ARRAY['q', 'it''s']]");
  EXPECT_EQ(xpath_text::NamespaceArray({}), "");
}

TEST(XmlMethods, CallsBecomeXpath) {
  const ExprCase cases[] = {
      {"DECLARE @x XML;", "@x.value('(/a/b)[1]', 'int')", "(xpath('(/a/b)[1]/text()', v_x))[1]::text::int"},
      // A string is the node's decoded text, through the support file.
      {"DECLARE @x XML;", "@x.value('(/a/@id)[1]', 'nvarchar(max)')", "pellador_xml_text((xpath('(/a/@id)[1]', v_x))[1])"},
      {"DECLARE @x XML;", "@x.value(N'(/a/b)[1]', N'varchar(10)')",
       "pellador_xml_text((xpath('(/a/b)[1]', v_x))[1])::varchar(10)"},
      {"DECLARE @x XML;", "@x.value('(/a/b/text())[1]', 'nchar(2)')",
       "pellador_xml_text((xpath('(/a/b/text())[1]', v_x))[1])::char(2)"},
      {"DECLARE @x XML;", "@x.value('(/a/b)[1]', 'sysname')", "pellador_xml_text((xpath('(/a/b)[1]', v_x))[1])::varchar(128)"},
      {"DECLARE @x XML;", "@x.exist('/a/b[@k=''v'']') = 1", "xpath_exists('/a/b[@k=''v'']', v_x)::int = 1"},
      {"DECLARE @x XML;", "@x.query('/a/b')", "array_to_string(xpath('/a/b', v_x), '')::xml"},
      {"DECLARE @s VARCHAR(50);", "CAST(@s AS XML).value('(/a)[1]', 'int')",
       "(xpath('(/a)[1]/text()', CAST(v_s AS XML)))[1]::text::int"},
      {"", "t.doc.exist('/a')", "xpath_exists('/a', t.doc)::int"},
      // Values of the statement in the path: the path is built around them.
      {"DECLARE @x XML; DECLARE @n INT;", "@x.exist('/a[@k >= sql:variable(\"@n\")]')",
       "xpath_exists('/a[@k >= \"' || v_n || '\"]', v_x)::int"},
      {"DECLARE @x XML;", "@x.exist('/a[. = sql:column(\"t.c\")]')", "xpath_exists('/a[. = \"' || t.c || '\"]', v_x)::int"},
      // A word right after the call keeps apart.
      {"DECLARE @x XML;", "CAST(@x.value('(/a)[1]', 'nvarchar(max)')AS XML)",
       "CAST(pellador_xml_text((xpath('(/a)[1]', v_x))[1]) AS XML)"},
      // "." is the text of the whole document.
      {"DECLARE @x XML;", "@x.value('.', 'nvarchar(max)')", "pellador_xml_text(v_x)"},
      {"DECLARE @x XML;", "@x.value('.', 'bigint')", "(xpath('string(.)', v_x))[1]::text::bigint"},
      // A string is read with "+" as a string.
      {"DECLARE @x XML;", "@x.value('(/a)[1]', 'varchar(9)') + 'z'", "pellador_xml_text((xpath('(/a)[1]', v_x))[1])::varchar(9) || 'z'"},
      // Not a method of xml: a path that is no literal, another name.
      {"DECLARE @x XML; DECLARE @p VARCHAR(9);", "@x.value(@p, 'int')", "@x.value(v_p, 'int')"},
      {"", "dbo.values2('a')", "values2('a')"},
  };
  ExpectTranslated(cases);
}

TEST(XmlMethods, NodesAndTheirColumns) {
  const Case cases[] = {
      // The alias column holds the nodes: paths read from it start at its element.
      {"DECLARE @x XML\nSELECT c.value('@id', 'int') AS id, t.c.value('(b)[1]', 'int') AS b FROM @x.nodes('/a/r') AS t(c)",
       "DECLARE v_x XML;\nOPEN cur FOR SELECT (xpath('/*/@id', c))[1]::text::int AS id, "
       "(xpath('(/*/b)[1]/text()', t.c))[1]::text::int AS b FROM unnest(xpath('/a/r', v_x)) AS t(c);"},
      // Text nodes are the values themselves.
      {"DECLARE @x XML\nSELECT y.value('.', 'int') FROM @x.nodes('/l/i/text()') x(y) WHERE y.value('.', 'int') > 1",
       "DECLARE v_x XML;\nOPEN cur FOR SELECT y::text::int FROM unnest(xpath('/l/i/text()', v_x)) x(y) WHERE "
       "y::text::int > 1;"},
      // A string of a node, of an attribute or text node's value itself, decoded.
      {"DECLARE @x XML\nSELECT c.value('@id', 'nvarchar(9)'), y.value('.', 'varchar(9)') FROM @x.nodes('/a/r') AS t(c) "
       "CROSS APPLY c.nodes('@k') AS x(y)",
       "DECLARE v_x XML;\nOPEN cur FOR SELECT pellador_xml_text((xpath('/*/@id', c))[1])::varchar(9), "
       "pellador_xml_text(y)::varchar(9) FROM unnest(xpath('/a/r', v_x)) AS t(c) CROSS JOIN LATERAL "
       "unnest(xpath('/*/@k', c)) AS x(y);"},
      // A further .nodes() on a node, in a join.
      {"SELECT d.n.value('.', 'varchar(5)') FROM docs AS s JOIN s.doc.nodes('/a') AS t(c) ON 1 = 1 "
       "JOIN t.c.nodes('b') AS d(n) ON 1 = 1",
       "OPEN cur FOR SELECT pellador_xml_text(d.n)::varchar(5) FROM docs AS s JOIN unnest(xpath('/a', "
       "s.doc)) AS t(c) ON 1 = 1 JOIN unnest(xpath('/*/b', t.c)) AS d(n) ON 1 = 1;"},
  };
  ExpectBodies(cases);
}

// .value() of a string type runs with SQL Server's values: the text decoded
// (entities, character references, CDATA), an element's whole text, ''
// for an empty element and NULL for a missing one; other types as before.
class XmlValuePg : public testing_pg::PgTest {};

TEST_F(XmlValuePg, StringsAreDecodedAndEmptyIsNotNull) {
  const char* doc =
      "<r k=\"a &amp; &quot;b&quot;\"><v>Stats &amp; Charts</v><l>&lt;a href=\"x\"&gt;</l>"
      "<c><![CDATA[1 < 2 & 3]]></c><m>x <b>y</b> &#x41;</m><e/><f></f><n>42</n></r>";
  struct Case {
    const char* value;
    const char* result;
  } cases[] = {
      {"@x.value('(/r/v)[1]', 'nvarchar(max)')", "'Stats & Charts'"},
      {"@x.value('(/r/l)[1]', 'nvarchar(50)')", "'<a href=\"x\">'"},
      {"@x.value('(/r/c)[1]', 'varchar(20)')", "'1 < 2 & 3'"},
      {"@x.value('(/r/c/text())[1]', 'varchar(20)')", "'1 < 2 & 3'"},
      {"@x.value('(/r/m)[1]', 'nvarchar(20)')", "'x y A'"},
      {"@x.value('(/r/@k)[1]', 'nvarchar(20)')", "'a & \"b\"'"},
      {"@x.value('(/r/e)[1]', 'nvarchar(20)')", "''"},
      {"@x.value('(/r/f)[1]', 'nvarchar(5)')", "''"},
      {"@x.value('(/r/none)[1]', 'nvarchar(20)')", "NULL"},
      {"@x.value('(/r/n)[1]', 'int') + 1", "'43'"},
      {"@x.value('(/r/e)[1]', 'int')", "NULL"},
  };
  std::string script = testing_pg::kCheckBodies;
  std::string expected;
  for (const Case& c : cases) {
    const std::string value = TranslateExpression({"DECLARE @x XML;", c.value, ""});
    script += "SELECT quote_nullable(" + value + ") FROM (SELECT XML '" + doc + "' AS v_x) AS t;\n";
    expected += std::string(c.result) + "\n";
  }
  std::string errors;
  EXPECT_EQ(testing_pg::PgServer::Get().RunScript(script, &errors), expected) << script;
  EXPECT_EQ(errors, "") << script;
}

// XPath 1.0 compares no dates: such a call is listed and left as written.
TEST(XmlMethods, DateValuesOfTheStatementStay) {
  const Case cases[] = {
      {"DECLARE @x XML, @d DATETIME, @n INT\nSET @n = @x.exist('/a[@t > sql:variable(\"@d\")]')",
       "DECLARE v_x XML; v_d TIMESTAMP(3); v_n INT;\nv_n := @x.exist('/a[@t > sql:variable(\"@d\")]');"},
  };
  ExpectBodies(cases);
}

TEST(XmlMethods, WithXmlNamespaces) {
  const Case cases[] = {
      {"DECLARE @x XML\n;WITH XMLNAMESPACES ('http://u' AS p)\nSELECT @n = @x.value('(/p:a)[1]', 'int')",
       "DECLARE v_x XML;\nv_n := (xpath('(/p:a)[1]/text()', v_x, ARRAY[ARRAY['p', 'http://u']]))[1]::text::int;"},
      // DEFAULT takes a prefix of its own; a common table may follow.
      {"DECLARE @x XML\nWITH XMLNAMESPACES (DEFAULT 'http://d', 'http://u' AS dflt), q AS (SELECT 1 AS k)\n"
       "SELECT @n = @x.value('(/a/dflt:b/@c)[1]', 'int') FROM q",
       "DECLARE v_x XML;\nFOR select_row IN WITH q AS (SELECT 1 AS k)\nSELECT (xpath('(/dflt1:a/dflt:b/@c)[1]', v_x, "
       "ARRAY[ARRAY['dflt', 'http://u'], ARRAY['dflt1', 'http://d']]))[1]::text::int AS c1 FROM q LOOP "
       "v_n := select_row.c1; END LOOP;"},
      // The namespaces serve their statement only.
      {"DECLARE @x XML\nWITH XMLNAMESPACES ('http://u' AS p)\nSELECT @n = 1\nSELECT @n = @x.value('(/a)[1]', 'int')",
       "DECLARE v_x XML;\nv_n := 1;\nv_n := (xpath('(/a)[1]/text()', v_x))[1]::text::int;"},
  };
  ExpectBodies(cases);
}

TEST(ForXml, PathEmptyBuildsAString) {
  const Case cases[] = {
      // STUFF cuts the first delimiter: string_agg puts it between the items.
      // Without TYPE each item is XML's text; with TYPE .value() reads it back.
      {"SET @s = STUFF((SELECT ',' + name FROM t WHERE k = 1 ORDER BY name FOR XML PATH('')), 1, 1, '')",
       "v_s := (SELECT string_agg(pellador_xml_escaped(name), ',' ORDER BY name NULLS FIRST) FROM t WHERE k = 1);"},
      // A delimiter written as an entity is longer than STUFF cuts: both stay.
      {"SET @s = STUFF((SELECT '&' + name FROM t FOR XML PATH('')), 1, 1, '')",
       "v_s := OVERLAY((SELECT string_agg(pellador_xml_escaped(concat('&' || name)), '') FROM t) PLACING '' FROM 1 "
       "FOR 1);"},
      {"SET @s = STUFF((SELECT '&' + name FROM t FOR XML PATH(''), TYPE).value('.', 'nvarchar(max)'), 1, 1, '')",
       "v_s := (SELECT string_agg(name, '&') FROM t);"},
      {"SET @s = STUFF((SELECT N', ' + name FROM t FOR XML PATH(''), TYPE).value('.', 'nvarchar(max)'), 1, 2, N'')",
       "v_s := (SELECT string_agg(name, ', ') FROM t);"},
      {"SET @s = STUFF((SELECT ',' + name FROM t FOR XML PATH(N''), TYPE).value('(./text())[1]', 'NVARCHAR(MAX)'), "
       "1, 1, '')",
       "v_s := (SELECT string_agg(name, ',') FROM t);"},
      // No STUFF, or one that cuts another length: the items are joined as written.
      {"SET @s = (SELECT name + ';' FROM t ORDER BY id DESC FOR XML PATH(''))",
       "v_s := (SELECT string_agg(pellador_xml_escaped(concat(name || ';')), '' ORDER BY id DESC NULLS LAST) FROM t);"},
      {"SET @s = (SELECT ',', name AS [text()] FROM t FOR XML PATH(''))",
       "SELECT string_agg(pellador_xml_escaped(concat(',', name)), '') INTO v_s FROM t;"},
      // TOP of all rows, for its ORDER BY.
      {"SET @s = N'x' + (SELECT TOP (9223372036854775807) [text()] = ',' + name FROM t ORDER BY id FOR XML PATH(''), TYPE)"
       ".value('./text()[1]', 'nvarchar(max)')",
       "v_s := 'x' || (SELECT string_agg(concat( ',' || name), '' ORDER BY id NULLS FIRST) FROM t LIMIT 9223372036854775807);"},
      // DISTINCT items, a name without AS.
      {"SET @s = (SELECT DISTINCT ',' + name FROM t FOR XML PATH(''))",
       "v_s := (SELECT string_agg(DISTINCT pellador_xml_escaped(concat(',' || name)), '') FROM t);"},
      {"SET @s = (SELECT ';' + t.name [text()] FROM t ORDER BY id FOR XML PATH(''))",
       "v_s := (SELECT string_agg(pellador_xml_escaped(concat(';' || t.name)), '' ORDER BY id NULLS FIRST) FROM t);"},
      {"SET @s = STUFF((SELECT ', ' + name FROM t FOR XML PATH('')), 1, 1, '')",
       "v_s := OVERLAY((SELECT string_agg(pellador_xml_escaped(concat(', ' || name)), '') FROM t) PLACING '' FROM 1 "
       "FOR 1);"},
      // Text of groups: the aggregate is a window over the groups, in one
      // row; an aggregate of the group may order them.
      {"SET @s = STUFF((SELECT ', ' + k FROM t GROUP BY k HAVING COUNT(*) > 1 ORDER BY MIN(id), k FOR XML PATH('')), 1, 2, '')",
       "v_s := (SELECT string_agg(pellador_xml_escaped(k), ', ') OVER (ORDER BY MIN(id) NULLS FIRST, k NULLS FIRST ROWS "
       "BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) FROM t GROUP BY k HAVING COUNT(*) > 1 LIMIT 1);"},
      {"SET @s = (SELECT k + ';' FROM t GROUP BY k FOR XML PATH(''))",
       "v_s := (SELECT string_agg(pellador_xml_escaped(concat(k || ';')), '') OVER () FROM t GROUP BY k LIMIT 1);"},
  };
  ExpectBodies(cases);
}

// PATH('row') and AUTO of one table: an element per row in xmlagg, [@x]
// columns its attributes, other named columns its elements, a nameless
// value its text; ROOT gives NULL for no row; without TYPE the text.
TEST(ForXml, RowElements) {
  const Case cases[] = {
      {"SET @s = (SELECT name FROM t FOR XML PATH('r'), ROOT('rs'))",
       "v_s := (SELECT CAST(CASE WHEN count(*) > 0 THEN xmlelement(name \"rs\", xmlagg(xmlelement(name \"r\", "
       "xmlforest(name AS \"name\")))) END AS TEXT) FROM t);"},
      {"SET @x = (SELECT id AS [@id], k AS [@Key], t.name, note AS [Note] FROM t ORDER BY id FOR XML PATH, TYPE)",
       "SELECT xmlagg(xmlelement(name \"row\", xmlattributes(id AS \"id\", k AS \"Key\"), "
       "xmlforest(t.name AS \"name\"), xmlforest(note AS \"Note\")) ORDER BY id NULLS FIRST) INTO v_x FROM t;"},
      {"SET @x = (SELECT 'a', name AS [text()] FROM t FOR XML PATH('p'), TYPE)",
       "SELECT xmlagg(xmlelement(name \"p\", 'a', name)) INTO v_x FROM t;"},
      {"SET @s = (SELECT TOP 3 e.id AS errorId, e.at FROM dbo.errors e ORDER BY e.at DESC FOR XML AUTO)",
       "SELECT CAST(xmlagg(xmlelement(name \"e\", xmlattributes(e.id AS \"errorId\", e.at AS \"at\")) "
       "ORDER BY e.at DESC NULLS LAST) AS TEXT) INTO v_s FROM (SELECT * FROM errors e ORDER BY e.at DESC NULLS LAST LIMIT 3) "
       "AS e;"},
      // The commas of ORDER BY join no table.
      {"SET @s = (SELECT e.id AS errorId FROM dbo.errors e ORDER BY e.at DESC, e.id DESC FOR XML AUTO)",
       "v_s := (SELECT CAST(xmlagg(xmlelement(name \"e\", xmlattributes(e.id AS \"errorId\")) ORDER BY e.at DESC NULLS "
       "LAST, e.id DESC NULLS LAST) AS TEXT) FROM errors e);"},
      {"SET @x = (SELECT id FROM dbo.errors FOR XML AUTO, TYPE)",
       "v_x := (SELECT xmlagg(xmlelement(name \"dbo.errors\", xmlattributes(id AS \"id\"))) FROM errors);"},
  };
  ExpectBodies(cases);
}

// The other forms are listed and left as written.
TEST(ForXml, OtherFormsStay) {
  const Case cases[] = {
      {"SET @s = (SELECT name FROM t FOR XML RAW)", "v_s := (SELECT name FROM t FOR XML RAW);"},
      {"SET @s = (SELECT name FROM t FOR XML AUTO, ELEMENTS)", "v_s := (SELECT name FROM t FOR XML AUTO, ELEMENTS);"},
      {"SET @s = (SELECT a.name FROM a JOIN b ON a.id = b.id FOR XML AUTO)",
       "v_s := (SELECT a.name FROM a JOIN b ON a.id = b.id FOR XML AUTO);"},
      {"SET @s = (SELECT * FROM t FOR XML AUTO)", "v_s := (SELECT * FROM t FOR XML AUTO);"},
      {"SET @s = (SELECT name AS [a/b] FROM t FOR XML PATH('r'))", "v_s := (SELECT name AS \"a/b\" FROM t FOR XML PATH('r'));"},
      // SQL Server rejects an attribute after an element.
      {"SET @s = (SELECT name, id AS [@id] FROM t FOR XML PATH('r'))",
       "SELECT name, id AS \"@id\" INTO v_s FROM t FOR XML PATH('r');"},
      {"SET @s = (SELECT name FROM t FOR XML PATH(''), ROOT('r'))", "v_s := (SELECT name FROM t FOR XML PATH(''), ROOT('r'));"},
      {"SET @s = (SELECT TOP 2 a.name FROM a JOIN b ON a.id = b.id FOR XML PATH('r'))",
       "v_s := (SELECT a.name FROM a JOIN b ON a.id = b.id FOR XML PATH('r') LIMIT 2);"},
      {"SET @s = (SELECT name AS n FROM t FOR XML PATH(''))", "v_s := (SELECT name AS n FROM t FOR XML PATH(''));"},
      {"SET @s = (SELECT DISTINCT ',' + k FROM t GROUP BY k FOR XML PATH(''))",
       "v_s := (SELECT DISTINCT ',' || k FROM t GROUP BY k FOR XML PATH(''));"},
      {"SET @s = (SELECT k AS [@k] FROM t GROUP BY k FOR XML PATH('r'))",
       "v_s := (SELECT k AS \"@k\" FROM t GROUP BY k FOR XML PATH('r'));"},
      {"SET @s = (SELECT TOP 2 ',' + k FROM t FOR XML PATH(''))",
       "v_s := (SELECT ',' || k FROM t FOR XML PATH('') LIMIT 2);"},
  };
  ExpectBodies(cases);
}

TEST(ForJson, ObjectsOfTheNamedColumns) {
  const Case cases[] = {
      {"SET @j = (SELECT id, t.name AS [Name] FROM t ORDER BY id FOR JSON PATH)",
       "SELECT json_strip_nulls(json_agg(json_build_object('id', id, 'Name', t.name) ORDER BY id NULLS FIRST)) INTO v_j FROM t;"},
      {"SET @j = (SELECT id FROM t FOR JSON AUTO, INCLUDE_NULL_VALUES)",
       "v_j := (SELECT json_agg(json_build_object('id', id)) FROM t);"},
      {"SET @j = (SELECT id FROM t FOR JSON PATH, ROOT('items'))",
       "v_j := (SELECT json_strip_nulls(json_build_object('items', json_agg(json_build_object('id', id)))) FROM t);"},
      {"SET @j = (SELECT id FROM t WHERE id = 1 FOR JSON PATH, WITHOUT_ARRAY_WRAPPER)",
       "v_j := (SELECT string_agg(json_strip_nulls(json_build_object('id', id))::text, ',') FROM t WHERE id = 1);"},
      // A JSON_QUERY column goes in as written, the nulls inside it kept.
      {"SET @j = (SELECT id, JSON_QUERY(c) AS c, JSON_QUERY(d, '$.a') [e] FROM t FOR JSON PATH)",
       "SELECT json_agg(for_json_object(json_build_object('id', id, 'c', JSON_QUERY(c), 'e', JSON_QUERY(d, "
       "'$.a')), ARRAY['c', 'e'])) INTO v_j FROM t;"},
      {"SET @j = (SELECT JSON_QUERY(c) AS c FROM t WHERE id = 1 FOR JSON PATH, WITHOUT_ARRAY_WRAPPER)",
       "v_j := (SELECT string_agg(for_json_object(json_build_object('c', JSON_QUERY(c)), ARRAY['c'])::text, ',') FROM t "
       "WHERE id = 1);"},
      {"SET @j = (SELECT JSON_QUERY(c) AS c FROM t FOR JSON PATH, INCLUDE_NULL_VALUES)",
       "v_j := (SELECT json_agg(json_build_object('c', JSON_QUERY(c))) FROM t);"},
      // AUTO over a join whose other table gives no column: no nesting.
      {"SET @j = (SELECT a.id FROM a JOIN b ON a.id = b.id FOR JSON AUTO)",
       "v_j := (SELECT json_strip_nulls(json_agg(json_build_object('id', a.id))) FROM a JOIN b ON a.id = b.id);"},
      // A nameless column has no key: left as written.
      {"SET @j = (SELECT id + 1 FROM t FOR JSON PATH)", "v_j := (SELECT id + 1 FROM t FOR JSON PATH);"},
  };
  ExpectBodies(cases);
}

// PATH: dotted names nest in objects; AUTO over joins nests each table's
// columns under the table named before it, through for_json_auto.
TEST(ForJson, NestedObjectsAndTables) {
  const Case cases[] = {
      {"SET @j = (SELECT id AS [c.id], name AS [c.name], city AS [a.city], note FROM t FOR JSON PATH)",
       "SELECT json_strip_nulls(json_agg(json_build_object('c', json_build_object('id', id, 'name', name), "
       "'a', json_build_object('city', city), 'note', note))) INTO v_j FROM t;"},
      {"SET @j = (SELECT id AS [a.b.c], k AS [a.d] FROM t FOR JSON PATH, WITHOUT_ARRAY_WRAPPER)",
       "SELECT string_agg(json_strip_nulls(json_build_object('a', json_build_object('b', json_build_object('c', "
       "id), 'd', k)))::text, ',') INTO v_j FROM t;"},
      // name = t.c is a column of t.
      {"SET @j = (SELECT o.id, Item = l.item FROM o JOIN l ON l.id = o.id FOR JSON AUTO)",
       "SELECT json_strip_nulls(for_json_auto(json_agg(json_build_object('id', o.id, 'Item', l.item)), ARRAY[1, 2], "
       "ARRAY['l'])) INTO v_j FROM o JOIN l ON l.id = o.id;"},
      {"SET @j = (SELECT o.id, l.item, o.day, l.qty * 2 AS q FROM o JOIN l ON l.id = o.id ORDER BY o.id FOR JSON AUTO)",
       "SELECT json_strip_nulls(for_json_auto(json_agg(json_build_object('id', o.id, 'item', l.item, 'day', "
       "o.day, 'q', l.qty * 2) ORDER BY o.id NULLS FIRST), ARRAY[1, 2, 1, 2], ARRAY['l'])) INTO v_j FROM o JOIN l ON "
       "l.id = o.id;"},
      // An object and a value of one name, an object named again after
      // another one (SQL Server rejects both), a column of the joined tables
      // without its table: left as written.
      {"SET @j = (SELECT id AS [a.b], k AS [a] FROM t FOR JSON PATH)",
       "SELECT id AS \"a.b\", k AS a INTO v_j FROM t FOR JSON PATH;"},
      {"SET @j = (SELECT id AS [a.b], k AS [c], n AS [a.d] FROM t FOR JSON PATH)",
       "SELECT id AS \"a.b\", k AS c, n AS \"a.d\" INTO v_j FROM t FOR JSON PATH;"},
      // A JSON_QUERY fragment beside a nested name: its nulls would go.
      {"SET @j = (SELECT id AS [a.b], JSON_QUERY(c) AS d FROM t FOR JSON PATH)",
       "SELECT id AS \"a.b\", JSON_QUERY(c) AS d INTO v_j FROM t FOR JSON PATH;"},
      {"SET @j = (SELECT o.id, item FROM o JOIN l ON l.id = o.id FOR JSON AUTO)",
       "SELECT o.id, item INTO v_j FROM o JOIN l ON l.id = o.id FOR JSON AUTO;"},
  };
  ExpectBodies(cases);
}

// TOP n: the rows come from the one table as a derived table with the LIMIT,
// which keeps the ORDER BY; the aggregate orders them too. A LIMIT after the
// aggregate would limit its one row, nothing.
TEST(ForJson, TopLimitsTheRowsOfTheArray) {
  const Case cases[] = {
      {"SET @j = (SELECT TOP 2 id FROM dbo.t ORDER BY id DESC FOR JSON PATH)",
       "v_j := (SELECT json_strip_nulls(json_agg(json_build_object('id', id) ORDER BY id DESC NULLS LAST)) FROM (SELECT * "
       "FROM t ORDER BY id DESC NULLS LAST LIMIT 2) AS t);"},
      {"DECLARE @n INT; SET @j = (SELECT TOP (@n) x.id FROM t x WHERE x.id > 0 ORDER BY x.id, x.k FOR JSON PATH, "
       "ROOT('r'))",
       "DECLARE v_n INT; v_j := (SELECT json_strip_nulls(json_build_object('r', json_agg(json_build_object('id', x.id) "
       "ORDER BY x.id NULLS FIRST, x.k NULLS FIRST))) FROM (SELECT * FROM t x WHERE x.id > 0 "
       "ORDER BY x.id NULLS FIRST, x.k NULLS FIRST LIMIT v_n) AS x);"},
      // Over joins the rows are numbered in the query's order in a sub-query
      // that keeps n of them.
      {"SET @j = (SELECT TOP 1 a.id FROM a JOIN b ON a.id = b.id ORDER BY b.k FOR JSON PATH)",
       "v_j := (SELECT json_strip_nulls((SELECT json_agg(json_rows.json_row ORDER BY json_rows.json_row_number) FROM "
       "(SELECT json_build_object('id', a.id) AS json_row, row_number() OVER (ORDER BY b.k NULLS FIRST) AS "
       "json_row_number FROM a JOIN b ON a.id = b.id ORDER BY b.k NULLS FIRST LIMIT 1) AS json_rows)));"},
      // An order by a select-list name or a position: left as written.
      {"SET @j = (SELECT TOP 1 id AS k FROM t ORDER BY k FOR JSON PATH)",
       "v_j := (SELECT id AS k FROM t ORDER BY k NULLS FIRST FOR JSON PATH LIMIT 1);"},
      {"SET @j = (SELECT TOP 1 id FROM t ORDER BY 1 FOR JSON PATH)",
       "v_j := (SELECT id FROM t ORDER BY 1 NULLS FIRST FOR JSON PATH LIMIT 1);"},
  };
  ExpectBodies(cases);
}

}  // namespace
