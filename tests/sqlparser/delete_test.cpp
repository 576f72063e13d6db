// DELETE inside a procedure body, SQL Server to PostgreSQL, with its T-SQL
// join form.
#include <gtest/gtest.h>

#include <string>

#include "dml_body.h"
#include "scan_fixture.h"

namespace {

using testing_dml::ExpectInBody;
using testing_sqlparser::Case;

TEST(Delete, ConditionTranslatedAndEnded) {
  const Case cases[] = {
      // The name is an object's: dbo goes.
      {"DELETE FROM dbo.t WHERE id = @a", "DELETE FROM t WHERE id = va;"},
      {"DELETE FROM t", "DELETE FROM t;"},
      {"DELETE FROM t x WHERE x.a = @a", "DELETE FROM t x WHERE x.a = va;"},
      {"DELETE FROM t WHERE CURRENT OF c", "DELETE FROM t WHERE CURRENT OF c;"},
      // FROM left out: PostgreSQL requires it.
      {"DELETE t WHERE id = @a", "DELETE FROM t WHERE id = va;"},
  };
  ExpectInBody(cases);
}

TEST(Delete, JoinFormBecomesUsing) {
  const Case cases[] = {
      {"DELETE t FROM t JOIN u ON t.k = u.k", "DELETE FROM t USING u WHERE t.k = u.k;"},
      {"DELETE FROM t FROM t JOIN u ON t.k = u.k WHERE u.z = @a",
       "DELETE FROM t USING u WHERE t.k = u.k AND (u.z = va);"},
      {"DELETE a FROM t a INNER JOIN u b ON a.k = b.k OR a.j = b.j JOIN v ON v.k = b.k",
       "DELETE FROM t a USING u b, v WHERE (a.k = b.k OR a.j = b.j) AND v.k = b.k;"},
      // A table of values or a derived table with its column names, a table function.
      {"DELETE t FROM t JOIN (VALUES (1)) v(a) ON v.a = t.x", "DELETE FROM t USING (VALUES (1)) v(a) WHERE v.a = t.x;"},
      {"DELETE t FROM t JOIN (SELECT 1, 2) AS d (a, b) ON d.a = t.x",
       "DELETE FROM t USING (SELECT 1, 2) AS d (a, b) WHERE d.a = t.x;"},
      {"DELETE t FROM t JOIN dbo.f(1) x ON x.a = t.a", "DELETE FROM t USING f(1) x WHERE x.a = t.a;"},
      // APPLY of a query or a call: LATERAL, and the target's row by address.
      {"DELETE e FROM t AS e CROSS APPLY dbo.f(e.x) p WHERE p.d > 5",
       "DELETE FROM t AS target_row USING t AS e CROSS JOIN LATERAL f(e.x) p WHERE p.d > 5 AND target_row.ctid = e.ctid;"},
      {"DELETE x FROM t x OUTER APPLY OPENJSON(@a) WITH (id INT) j WHERE j.id IS NULL",
       "DELETE FROM t AS target_row USING t x LEFT JOIN LATERAL (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id "
       "FROM openjson_rows(va) AS openjson_row) j ON TRUE WHERE j.id IS NULL AND target_row.ctid = x.ctid;"},
      // The target joined after the first table: its row by address.
      {"DELETE [KeysTable] FROM dbo.key_ids AS [KeyIds] JOIN [KeysTable] ON [KeysTable].[Id] = [KeyIds].[Id]",
       "DELETE FROM KeysTable AS target_row USING key_ids AS KeyIds JOIN KeysTable ON KeysTable.Id = KeyIds.Id "
       "WHERE target_row.ctid = KeysTable.ctid;"},
      {"DELETE FROM j FROM u JOIN t j ON j.k = u.k LEFT JOIN v ON v.k = j.k WHERE v.k IS NULL",
       "DELETE FROM t AS target_row USING u JOIN t j ON j.k = u.k LEFT JOIN v ON v.k = j.k WHERE v.k IS NULL "
       "AND target_row.ctid = j.ctid;"},
      // Forms that keep their shape: outer joins and comma lists.
      {"DELETE a FROM t a LEFT JOIN u b ON a.k = b.k WHERE b.k IS NULL",
       "DELETE a FROM t a LEFT JOIN u b ON a.k = b.k WHERE b.k IS NULL;"},
      {"DELETE t FROM t, u WHERE t.k = u.k", "DELETE t FROM t, u WHERE t.k = u.k;"},
  };
  ExpectInBody(cases);
}

// A FROM that reads an OPENJSON document: the document is a subquery, the
// own table in an outer join is the target's row by address, and a target
// outside the FROM takes USING.
TEST(Delete, OpenJsonSource) {
  const Case cases[] = {
      {"DELETE t FROM t JOIN OPENJSON(@a) WITH (id INT) j ON j.id = t.id",
       "DELETE FROM t USING (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id FROM openjson_rows(va) AS "
       "openjson_row) j WHERE j.id = t.id;"},
      {"DELETE x FROM t x LEFT JOIN OPENJSON(@a) j ON j.[key] = x.k WHERE j.[key] IS NULL OR x.z = 1",
       "DELETE FROM t AS target_row USING t x LEFT JOIN OPENJSON(va) j ON j.key = x.k WHERE (j.key IS NULL OR x.z = 1) "
       "AND target_row.ctid = x.ctid;"},
      {"DELETE t FROM OPENJSON(@a) WITH (id INT) AS j WHERE j.id = t.id",
       "DELETE FROM t USING (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id FROM openjson_rows(va) AS "
       "openjson_row) AS j WHERE j.id = t.id;"},
      {"DELETE x FROM OPENJSON(@a) WITH (id INT) j JOIN t x ON x.id = j.id",
       "DELETE FROM t AS target_row USING (SELECT CAST(JSON_VALUE(openjson_row, '$.id') AS INT) AS id FROM "
       "openjson_rows(va) AS openjson_row) j JOIN t x ON x.id = j.id WHERE target_row.ctid = x.ctid;"},
      // A table of another schema may be the target: kept.
      {"DELETE t FROM s.t JOIN OPENJSON(@a) j ON j.[key] = t.k, u",
       "DELETE t FROM s.t JOIN OPENJSON(va) j ON j.key = t.k, u;"},
  };
  ExpectInBody(cases);
}

// PostgreSQL has no DELETE TOP: n rows are chosen by their address.
TEST(Delete, TopChoosesRowsByAddress) {
  const Case cases[] = {
      {"DELETE TOP (10) FROM t WHERE b = @a",
       "DELETE FROM t WHERE ctid IN (SELECT ctid FROM t WHERE b = va LIMIT 10 FOR UPDATE);"},
      {"DELETE TOP (5) t", "DELETE FROM t WHERE ctid IN (SELECT ctid FROM t LIMIT 5 FOR UPDATE);"},
      {"DELETE TOP (1000) FROM dbo.h WITH (READPAST) WHERE d < @a -- old\n  AND s IN (1, 2)",
       "DELETE FROM h WHERE ctid IN (SELECT ctid FROM h WHERE d < va -- old\n  AND s IN (1, 2) LIMIT 1000 FOR UPDATE "
       "SKIP LOCKED);"},
      {"DELETE TOP (@a) a FROM t a WHERE a.x = 1",
       "DELETE FROM t a WHERE ctid IN (SELECT ctid FROM t a WHERE a.x = 1 LIMIT va FOR UPDATE);"},
      {"DELETE TOP (SELECT COUNT(*) FROM u) FROM t WHERE b = 1",
       "DELETE FROM t WHERE ctid IN (SELECT ctid FROM t WHERE b = 1 LIMIT (SELECT COUNT(*) FROM u) FOR UPDATE);"},
      {"DELETE TOP (10) PERCENT FROM t",
       "DELETE FROM t WHERE ctid IN (SELECT ctid FROM t LIMIT (SELECT CEIL(COUNT(*) * 10 / 100.0) FROM t) FOR "
       "UPDATE);"},
      {"DELETE TOP (10) PERCENT a FROM t a WHERE a.x = 1",
       "DELETE FROM t a WHERE ctid IN (SELECT ctid FROM t a WHERE a.x = 1 LIMIT (SELECT CEIL(COUNT(*) * 10 / 100.0) FROM t a "
       "WHERE a.x = 1) FOR UPDATE);"},
      // Over joined tables: n rows of the join, the target's by address.
      {"DELETE TOP (1) t FROM t JOIN u ON t.k = u.k",
       "DELETE FROM t USING u WHERE t.k = u.k AND t.ctid IN (SELECT t.ctid FROM t JOIN u ON t.k = u.k LIMIT 1);"},
      {"delete top (@a) h from dbo.h h (readpast) inner join @c c on h.d < c.d where h.x = 1 or h.y = 2",
       "delete from h h using @c c where h.d < c.d and (h.x = 1 or h.y = 2) and h.ctid in (select h.ctid from h h inner "
       "join @c c on h.d < c.d where h.x = 1 or h.y = 2 limit va);"},
      {"DELETE TOP (10) PERCENT FROM a FROM t a JOIN u ON a.k = u.k",
       "DELETE FROM t a USING u WHERE a.k = u.k AND a.ctid IN (SELECT a.ctid FROM t a JOIN u ON a.k = u.k LIMIT (SELECT "
       "CEIL(COUNT(*) * 10 / 100.0) FROM t a JOIN u ON a.k = u.k));"},
      {"SET ROWCOUNT 3\nDELETE t FROM t JOIN u ON t.k = u.k",
       "v_rowcount_limit := 3;\nDELETE FROM t USING u WHERE t.k = u.k AND t.ctid IN (SELECT t.ctid FROM t JOIN u ON t.k = "
       "u.k LIMIT NULLIF(v_rowcount_limit, 0));"},
      // Kept: WHERE CURRENT OF, and a target joined by an outer join.
      {"DELETE TOP (1) FROM t WHERE CURRENT OF c", "DELETE TOP (1) FROM t WHERE CURRENT OF c;"},
      {"DELETE TOP (1) x FROM t x LEFT JOIN u ON x.k = u.k WHERE u.k IS NULL",
       "DELETE TOP (1) x FROM t x LEFT JOIN u ON x.k = u.k WHERE u.k IS NULL;"},
  };
  ExpectInBody(cases);
}

TEST(Delete, OwnTableNamedAgainAndHints) {
  const Case cases[] = {
      {"DELETE a FROM t a WHERE a.b = @a", "DELETE FROM t a WHERE a.b = va;"},
      {"DELETE t FROM dbo.t WHERE t.b = 1", "DELETE FROM t WHERE t.b = 1;"},
      {"DELETE FROM t FROM t WHERE t.b = 1", "DELETE FROM t WHERE t.b = 1;"},
      {"DELETE o FROM dbo.t AS o WITH (NOLOCK) WHERE o.k = 1", "DELETE FROM t AS o WHERE o.k = 1;"},
      {"DELETE FROM t WITH (ROWLOCK) WHERE b = 1", "DELETE FROM t WHERE b = 1;"},
      {"DELETE t WITH (ROWLOCK) WHERE b = 1", "DELETE FROM t WHERE b = 1;"},
      {"DELETE FROM t (NOLOCK)", "DELETE FROM t;"},
      {"DELETE t FROM t INNER LOOP JOIN u ON u.k = t.k", "DELETE FROM t USING u WHERE u.k = t.k;"},
      // Another table: kept.
      {"DELETE a FROM u WHERE u.k = 1", "DELETE a FROM u WHERE u.k = 1;"},
  };
  ExpectInBody(cases);
}

TEST(Delete, NotHandled) {
  testing_sqlparser::Scan scan("DELETE t WHERE x = 1", SQL_SQLSERVER, SQL_SQLSERVER);
  EXPECT_FALSE(scan.parser().ParseDeleteStatement(scan.parser().GetNextToken()));
  testing_sqlparser::Scan alone("DELETE");
  EXPECT_FALSE(alone.parser().ParseDeleteStatement(alone.parser().GetNextToken()));
  EXPECT_FALSE(alone.parser().ParseDeleteStatement(nullptr));
}

}  // namespace
