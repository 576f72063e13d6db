-- note: a BIGINT literal keeps every digit: 9007199254740993 and BIGINT's largest value, 9223372036854775807, are no doubles on the way (TRUNC of a bigint would give 9007199254740992 and fail on the largest); a DECIMAL of no scale given to an INT needs no TRUNC either, and 2.5 is still cut to 2
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS lt_bigint_keys;
-- call: SET client_min_messages = warning;
-- call: BEGIN;
-- call: CALL lt_bigint(18, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- call: SELECT k FROM lt_bigint_keys ORDER BY id;
-- result: <unnamed portal 1>
-- result: 9007199254740993|9223372036854775807|9223372036854775806|18|2
-- result: 9007199254740993
-- result: 9223372036854775807
CREATE TABLE lt_bigint_keys (id INT, k BIGINT)
GO
CREATE PROCEDURE lt_bigint @whole DECIMAL(18,0) AS
BEGIN
  DECLARE @k BIGINT = 9007199254740993, @top BIGINT, @i INT = @whole, @half INT = 2.5
  SET @top = 9223372036854775807
  INSERT INTO lt_bigint_keys (id, k) VALUES (1, 9007199254740993)
  INSERT INTO lt_bigint_keys (id, k) VALUES (2, 9223372036854775807)
  SELECT @k AS k, @top AS top, @top - 1 AS below, @i AS i, @half AS half
END
