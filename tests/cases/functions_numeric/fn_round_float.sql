-- note: ROUND of a float expression (AVG of a FLOAT cast, SQRT, a FLOAT sum divided by a count) rounds it and stays a float; PostgreSQL has no ROUND of a double precision to places. AVG over 1, 2 and 2 is 1.67, not the integer 1.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fn_round_vals CASCADE;
-- call: INSERT INTO fn_round_vals VALUES (1), (2), (2);
-- call: BEGIN;
-- call: CALL fn_round_float(2, 'fn_rounded');
-- call: FETCH ALL FROM fn_rounded;
-- call: COMMIT;
-- result: fn_rounded
-- result: 1.67|1.414|1.7
CREATE TABLE dbo.fn_round_vals (v INT)
GO
CREATE PROCEDURE fn_round_float @x FLOAT AS
BEGIN
  SELECT ROUND(AVG(CAST(v AS FLOAT)), 2), ROUND(SQRT(@x), 3), ROUND(CAST(SUM(v) AS FLOAT) / COUNT(*), 1)
  FROM dbo.fn_round_vals
END
