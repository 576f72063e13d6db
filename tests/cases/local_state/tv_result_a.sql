-- note: a table function returning @r; used with another one in one query by tv_result_b.
-- call: SET client_min_messages = warning;
-- call: SELECT count(*) FROM lv_result_a();
-- result: 2
CREATE FUNCTION lv_result_a() RETURNS @r TABLE (id INT, v VARCHAR(5))
AS
BEGIN
  INSERT INTO @r VALUES (1, 'a')
  INSERT INTO @r VALUES (2, 'b')
  RETURN
END
