-- note: Set operators and a function.
CREATE FUNCTION q_func(@a INT) RETURNS INT AS
BEGIN
  DECLARE @r INT
  SELECT @r = COUNT(*) FROM (SELECT id FROM t1 UNION ALL SELECT id FROM t2) u WHERE u.id > @a
END
