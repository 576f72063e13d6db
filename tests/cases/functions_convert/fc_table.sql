-- note: CAST and CONVERT on columns in a query and in INSERT ... SELECT
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS fc_items, fc_log;
-- fixture: CREATE TABLE fc_items (id INT, code VARCHAR(10), price DECIMAL(10, 2), born DATE);
-- fixture: CREATE TABLE fc_log (msg VARCHAR(100));
-- call: INSERT INTO fc_items VALUES (1, '7', 1.25, '2024-01-31'), (2, '35', 10.00, '2023-12-24');
-- call: CALL fc_table(1);
-- call: SELECT msg FROM fc_log ORDER BY msg;
-- result: 24/12/2023: 10.00 (35)
-- result: 31/01/2024: 1.25 (7)
-- result: total 42
CREATE PROCEDURE fc_table @min INT AS
BEGIN
  DECLARE @total INT
  DELETE FROM fc_log
  INSERT INTO fc_log (msg)
  SELECT CONVERT(VARCHAR(10), born, 103) + ': ' + CAST(price AS VARCHAR(20)) + ' (' + code + ')'
  FROM fc_items WHERE id >= @min
  SELECT @total = SUM(CONVERT(INT, code)) FROM fc_items WHERE CAST(code AS INT) >= @min
  INSERT INTO fc_log (msg) VALUES ('total ' + CONVERT(VARCHAR(10), @total))
END
GO
