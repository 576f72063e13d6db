-- note: ~ of a BIT is a BIT, whose text is 1 or 0 in CAST, CONVERT and CONCAT, of a variable and of a column, where NOT alone gives false and f
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS bnt_flags CASCADE;
-- call: INSERT INTO bnt_flags VALUES (1, TRUE), (2, FALSE);
-- call: BEGIN;
-- call: CALL bnt_not(TRUE, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: 0|10|1|<unnamed portal 1>
-- result: 1|0|01
-- result: 2|1|10
CREATE TABLE bnt_flags (id INT, active BIT)
GO
CREATE PROCEDURE bnt_not @active BIT, @text VARCHAR(40) OUTPUT AS
BEGIN
  DECLARE @b BIT = 0
  SET @text = CAST(~@active AS VARCHAR(1)) + '|' + CONCAT(~@b, @b) + '|' + CONVERT(VARCHAR(1), ~@b)
  SELECT id, CAST(~active AS VARCHAR(1)) AS flipped, CONCAT(~active, active) AS both_flags FROM bnt_flags ORDER BY id
END
GO
