-- note: SET @y = (SELECT year FROM inserted) stops a two-row insert (more than one row, 21000, SQL Server's error 512) where the first row would pass; a one-row insert goes through.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS sqg_years, sqg_log, sqg_errors;
-- fixture: CREATE TABLE sqg_years (year INT); CREATE TABLE sqg_log (year INT); CREATE TABLE sqg_errors (state TEXT);
-- call: DO $$ BEGIN INSERT INTO sqg_years VALUES (2023), (2024); EXCEPTION WHEN OTHERS THEN INSERT INTO sqg_errors VALUES (SQLSTATE); END $$;
-- call: INSERT INTO sqg_years VALUES (2025);
-- call: SELECT (SELECT string_agg(year::TEXT, ',') FROM sqg_years), (SELECT string_agg(year::TEXT, ',') FROM sqg_log), (SELECT string_agg(state, ',') FROM sqg_errors);
-- result: 2025|2025|21000
CREATE TRIGGER sqg_years_guard ON sqg_years AFTER INSERT AS
BEGIN
  DECLARE @y INT
  SET @y = (SELECT year FROM inserted)
  INSERT INTO sqg_log (year) VALUES (@y)
END
