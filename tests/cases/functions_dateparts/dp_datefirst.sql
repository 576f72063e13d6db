-- note: after SET DATEFIRST 1 the week starts on Monday: Friday 31 May 2024 is day 5, Sunday 30 June day 7.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dp_week;
-- fixture: CREATE TABLE dp_week (id SERIAL, w INT);
-- call: CALL dp_datefirst('2024-05-31 18:00');
-- call: CALL dp_datefirst('2024-06-30');
-- call: SELECT string_agg(w::TEXT, ',' ORDER BY id) FROM dp_week;
-- result: 5,7
CREATE PROCEDURE dp_datefirst @d DATETIME AS
BEGIN
  SET NOCOUNT ON
  SET DATEFIRST 1
  INSERT INTO dp_week (w) VALUES (DATEPART(dw, @d))
END
