-- note: values T-SQL converts where PostgreSQL refuses them: a number given to a BIT is 1 unless 0; a FLOAT cast to DATETIME counts days from 1900-01-01; 0 beside a DATETIME in ISNULL and CASE is 1900-01-01; a time alone cast to DATETIMEOFFSET falls on 1900-01-01
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS cvv_export CASCADE;
-- call: INSERT INTO cvv_export VALUES (1, '2024-03-01 10:00'), (2, NULL);
-- call: BEGIN;
-- call: CALL cvv_values(1.75, NULL);
-- call: FETCH ALL FROM "<unnamed portal 1>";
-- call: COMMIT;
-- result: 1|0|1900-01-02 18:00:00|on 1900-01-01|<unnamed portal 1>
-- result: 1|2024-03-01 10:00:00|2024-03-01 10:00:00
-- result: 2|1900-01-01 00:00:00|1900-01-01 00:00:00
CREATE TABLE cvv_export (id INT, exported DATETIME)
GO
CREATE PROCEDURE cvv_values @f FLOAT, @text VARCHAR(100) OUTPUT AS
BEGIN
  DECLARE @b BIT = 5, @z BIT, @d DATETIME, @at DATETIMEOFFSET
  SET @z = -0.0
  SET @d = CAST(@f AS DATETIME)
  SET @at = CAST('01:01:21 +10:00' AS DATETIMEOFFSET)
  SET @text = CONCAT(@b, '|', @z, '|', CONVERT(VARCHAR(19), @d, 120), '|', CASE WHEN @at = CAST('1900-01-01 01:01:21 +10:00' AS DATETIMEOFFSET) THEN 'on 1900-01-01' END)
  SELECT id, ISNULL(exported, 0) AS exported, CASE WHEN exported IS NULL THEN 0 ELSE exported END AS or_zero
  FROM cvv_export ORDER BY id
END
GO
