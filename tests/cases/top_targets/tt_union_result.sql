-- note: a result set whose first branch has TOP: a PL/pgSQL statement cannot begin with "(".
CREATE PROCEDURE tt_union_result AS
BEGIN
  SELECT TOP 1 a FROM tt_u UNION ALL SELECT TOP 2 b FROM tt_v ORDER BY a
END
