-- note: COUNT_BIG, STDEV, STDEVP, VAR, VARP, SUSER_SNAME, ORIGINAL_LOGIN and APP_NAME are kept and defined by the support file: FLOAT results over 1, 2, 2 and a NULL.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fa_big_vals;
-- fixture: CREATE TABLE fa_big_vals (v INT);
-- fixture: INSERT INTO fa_big_vals VALUES (1), (2), (2), (NULL);
-- call: BEGIN;
-- call: CALL fa_big_stdev(NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: <unnamed portal 1>
-- result: 4|3|2|577350|471404|333333|222222|2
CREATE PROCEDURE fa_big_stdev AS
BEGIN
  SET NOCOUNT ON
  SELECT COUNT_BIG(*), COUNT_BIG(v), COUNT_BIG(DISTINCT v), CAST(STDEV(v) * 1000000 AS INT), CAST(STDEVP(v) * 1000000 AS INT),
    CAST(VAR(v) * 1000000 AS INT), CAST(VARP(v) * 1000000 AS INT), CASE WHEN SUSER_SNAME() = ORIGINAL_LOGIN() AND SYSTEM_USER = SUSER_SNAME()
      AND LEN(APP_NAME()) >= 0 THEN 2 ELSE 0 END
  FROM fa_big_vals
END
