-- note: SET DATEFIRST with a variable: the week starts on the day it names (3, Wednesday: Friday is day 3, Sunday day 5; 7, Sunday: Friday is day 6).
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dp_week_var;
-- fixture: CREATE TABLE dp_week_var (id SERIAL, w INT);
-- call: CALL dp_datefirst_var('2024-05-31', 3);
-- call: CALL dp_datefirst_var('2024-06-30', 3);
-- call: CALL dp_datefirst_var('2024-05-31', 7);
-- call: SELECT string_agg(w::TEXT, ',' ORDER BY id) FROM dp_week_var;
-- result: 3,5,6
CREATE PROCEDURE dp_datefirst_var @d DATE, @first INT AS
BEGIN
  SET DATEFIRST @first
  INSERT INTO dp_week_var (w) SELECT DATEPART(weekday, @d)
END
