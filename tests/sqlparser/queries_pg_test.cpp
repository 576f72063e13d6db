// SQL Server procedures whose bodies hold queries (SELECT INTO, assignments,
// joins, hints, TOP, derived tables), converted for PostgreSQL, must load
// into a real PostgreSQL 15 with the bodies checked.
#include <gtest/gtest.h>

#include <string>

#include "pg_load.h"

namespace {

using QueriesPostgres = testing_pg::PgTest;

TEST_F(QueriesPostgres, QueryRoutinesLoad) {
  const char* samples[] = {
      // SELECT of variables: INTO and assignments.
      "CREATE PROCEDURE q_into @id INT AS\nBEGIN\n  DECLARE @n INT, @m INT\n"
      "  SELECT @n = COUNT(*) FROM dbo.orders WHERE customer_id = @id\n"
      "  SELECT @n = MAX(amount), @m = MIN(amount) FROM orders WITH (NOLOCK) WHERE customer_id = @id;\n"
      "  SELECT @n = 1, @m = 2\n"
      "  SELECT @m = @n + 1\nEND\nGO\n",
      // Joins with hints after tables and aliases.
      "CREATE PROCEDURE q_joins @id INT AS\nBEGIN\n  DECLARE @total DECIMAL(18,2)\n"
      "  SELECT @total = SUM(l.qty * l.price)\n"
      "  FROM dbo.t1 WITH (NOLOCK) a INNER JOIN dbo.t2 b ON a.id = b.id\n"
      "  JOIN [dbo].[lines] l WITH (NOLOCK) ON l.order_id = b.id\n"
      "  LEFT OUTER JOIN dbo.extra x (NOLOCK) ON x.id = l.id\n"
      "  WHERE a.id = @id AND x.id IS NULL\nEND\n",
      // TOP, column aliases, derived tables and subqueries.
      "CREATE PROCEDURE q_top @n INT AS\nBEGIN\n  DECLARE @name VARCHAR(50), @c INT\n"
      "  SELECT TOP 1 @name = name FROM customers ORDER BY created DESC\n"
      "  SELECT TOP (@n) @c = d.cnt FROM (SELECT customer_id, Total = COUNT(*), cnt = COUNT(*) FROM orders\n"
      "    GROUP BY customer_id HAVING COUNT(*) > 1) d ORDER BY d.cnt\n"
      "  SELECT @c = COUNT(*) FROM orders o WHERE EXISTS (SELECT 1 FROM lines l WITH (NOLOCK) WHERE l.order_id = o.id)\n"
      "    AND o.customer_id IN (SELECT TOP 10 id FROM customers ORDER BY id)\nEND\nGO\n",
      // Set operators and a function.
      "CREATE FUNCTION q_func(@a INT) RETURNS INT AS\nBEGIN\n  DECLARE @r INT\n"
      "  SELECT @r = COUNT(*) FROM (SELECT id FROM t1 UNION ALL SELECT id FROM t2) u WHERE u.id > @a\nEND\n",
  };
  testing_pg::ExpectAllLoad(samples);
}

}  // namespace
