-- note: two table functions returning @r in one query, the second filling its @r from the first: each has its own table.
-- needs: tv_result_a
-- call: SET client_min_messages = warning;
-- call: SELECT a.id, a.v, b.v FROM lv_result_a() a JOIN lv_result_b() b ON b.id = a.id ORDER BY a.id;
-- result: 1|a|a!
-- result: 2|b|b!
CREATE FUNCTION lv_result_b() RETURNS @r TABLE (id INT, v VARCHAR(5))
AS
BEGIN
  INSERT INTO @r (id, v) SELECT id, v + '!' FROM dbo.lv_result_a()
  RETURN
END
