-- note: a table variable of a table type passed to functions' table-valued parameters: a scalar function in SET and in a query, a table function in FROM.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TYPE IF EXISTS ty_ptf_ids CASCADE;
-- call: SET client_min_messages = warning;
-- call: CALL ty_ptf_check(NULL, NULL);
-- result: 3|2,5
CREATE TYPE dbo.ty_ptf_ids AS TABLE (id INT, qty INT)
GO
CREATE FUNCTION dbo.ty_ptf_count (@ids dbo.ty_ptf_ids READONLY, @min INT) RETURNS INT AS
BEGIN
  RETURN (SELECT COUNT(*) FROM @ids WHERE qty >= @min)
END
GO
CREATE FUNCTION dbo.ty_ptf_big (@ids dbo.ty_ptf_ids READONLY) RETURNS @r TABLE (id INT) AS
BEGIN
  INSERT INTO @r (id) SELECT id FROM @ids WHERE qty > 1
  RETURN
END
GO
CREATE PROCEDURE ty_ptf_check @n INT OUTPUT, @big VARCHAR(20) OUTPUT AS
BEGIN
  DECLARE @ids dbo.ty_ptf_ids
  INSERT INTO @ids (id, qty) VALUES (1, 1), (2, 4), (5, 2)
  SET @n = dbo.ty_ptf_count(@ids, 1)
  SELECT @big = CAST(dbo.ty_ptf_count(@ids, 2) AS VARCHAR(5))
  SELECT @big = STRING_AGG(CAST(id AS VARCHAR(5)), ',') WITHIN GROUP (ORDER BY id) FROM dbo.ty_ptf_big(@ids)
END
GO
