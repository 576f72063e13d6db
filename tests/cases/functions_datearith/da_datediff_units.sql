-- note: after SET DATEFIRST 1 DATEPART counts from Monday, but DATEDIFF's week still turns on Sunday: Sunday to Monday is no week, Saturday to Sunday one; quarters, milliseconds and DATEDIFF_BIG past the integer range count boundaries too
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS da_units;
-- fixture: CREATE TABLE da_units (id SERIAL, note VARCHAR(100));
-- call: CALL da_datediff_units('2024-03-10', '2024-03-11');
-- call: CALL da_datediff_units('2024-03-09 23:59:59.997', '2024-03-10');
-- call: CALL da_datediff_units('2024-03-31', '2024-04-01');
-- call: SELECT string_agg(note, ' / ' ORDER BY id) FROM da_units;
-- result: 1 0 0 1 86400000 3919104000 / 7 1 0 1 3 3919017600 / 1 0 1 1 86400000 3920918400
CREATE PROCEDURE da_datediff_units @a DATETIME, @b DATETIME AS
BEGIN
  SET NOCOUNT ON
  SET DATEFIRST 1
  INSERT INTO da_units (note)
  VALUES (CAST(DATEPART(dw, @b) AS VARCHAR(10)) + ' ' + CAST(DATEDIFF(wk, @a, @b) AS VARCHAR(10)) + ' '
          + CAST(DATEDIFF(qq, @a, @b) AS VARCHAR(10)) + ' ' + CAST(DATEDIFF(dd, @a, @b) AS VARCHAR(10)) + ' '
          + CAST(DATEDIFF(ms, @a, @b) AS VARCHAR(20)) + ' ' + CAST(DATEDIFF_BIG(ss, '1900-01-01', @b) AS VARCHAR(20)))
END
