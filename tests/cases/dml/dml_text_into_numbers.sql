-- note: text goes into number columns as T-SQL converts it: INSERT ... SELECT of VARCHAR columns into INT ones (' 1' is 1), UPDATE ... SET of a VARCHAR variable, and an INT column matched by LIKE as its text (9 is no match for '1%').
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS dml_tn_stage CASCADE;
-- fixture: DROP TABLE IF EXISTS dml_tn_fact CASCADE;
-- call: INSERT INTO dml_tn_stage VALUES (' 1', '15'), ('2', '9'), ('3', '200');
-- call: CALL dml_text_into_numbers('12', NULL);
-- call: SELECT string_agg(id || ':' || qty, ',' ORDER BY id) FROM dml_tn_fact;
-- result: 2|27
-- result: 1:15,2:12,3:200
CREATE TABLE dbo.dml_tn_stage (id VARCHAR(10), qty VARCHAR(10))
GO
CREATE TABLE dbo.dml_tn_fact (id INT, qty INT)
GO
CREATE PROCEDURE dml_text_into_numbers @s VARCHAR(10), @out VARCHAR(100) OUTPUT AS
BEGIN
  INSERT INTO dbo.dml_tn_fact (id, qty) SELECT id, qty FROM dbo.dml_tn_stage
  UPDATE dbo.dml_tn_fact SET qty = @s WHERE id = 2
  SELECT @out = CAST(COUNT(*) AS VARCHAR(10)) + '|' + CAST(SUM(qty) AS VARCHAR(10)) FROM dbo.dml_tn_fact WHERE qty LIKE '1%'
END
