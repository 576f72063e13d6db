-- note: a string a date style cannot read is an error, as in T-SQL, never another date
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fc_text_date_log;
-- fixture: CREATE TABLE fc_text_date_log (id SERIAL, s VARCHAR(30), d VARCHAR(30));
-- call: CALL fc_text_date_bad('28/02/2025 18:40:00');
-- call: CALL fc_text_date_bad('31/02/2025 18:40:00');
-- call: CALL fc_text_date_bad('28/02/2025 25:40:00');
-- call: CALL fc_text_date_bad('28/02/2025 18:4x');
-- call: CALL fc_text_date_bad('28/02/2025 18:40:00 and more');
-- call: SELECT s || ' ' || d FROM fc_text_date_log ORDER BY id;
-- result: 28/02/2025 18:40:00 2025-02-28 18:40:00.000
-- result: 31/02/2025 18:40:00 error
-- result: 28/02/2025 25:40:00 error
-- result: 28/02/2025 18:4x error
-- result: 28/02/2025 18:40:00 and more error
CREATE PROCEDURE fc_text_date_bad @s VARCHAR(30) AS
BEGIN
  BEGIN TRY
    INSERT INTO fc_text_date_log (s, d) VALUES (@s, CONVERT(VARCHAR(23), CONVERT(DATETIME, @s, 103), 121))
  END TRY
  BEGIN CATCH
    INSERT INTO fc_text_date_log (s, d) VALUES (@s, 'error')
  END CATCH
END
