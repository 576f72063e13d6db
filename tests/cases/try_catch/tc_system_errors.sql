-- note: a CATCH part reads SQL Server's number and severity of system errors: a duplicate key is 2627 for a PRIMARY KEY and 2601 for a unique index, both severity 14 (not 16); text that is no number cast to DECIMAL is 8114 (not 245, which a cast to INT gives); TRUNCATE of a table a FOREIGN KEY references is 4712 (not 50000)
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_se_children, tc_se_parents, tc_se_items, tc_se_log;
-- fixture: CREATE TABLE tc_se_parents (id INT PRIMARY KEY);
-- fixture: CREATE TABLE tc_se_children (id SERIAL, parent_id INT REFERENCES tc_se_parents (id));
-- fixture: CREATE TABLE tc_se_items (id INT PRIMARY KEY, code VARCHAR(10), name VARCHAR(10) NOT NULL);
-- fixture: CREATE UNIQUE INDEX tc_se_items_code ON tc_se_items (code);
-- fixture: CREATE TABLE tc_se_log (kind INT, num INT, sev INT);
-- fixture: INSERT INTO tc_se_parents VALUES (1);
-- fixture: INSERT INTO tc_se_items VALUES (1, 'A1', 'first');
-- call: CALL tc_system_errors(1);
-- call: CALL tc_system_errors(2);
-- call: CALL tc_system_errors(3);
-- call: CALL tc_system_errors(4);
-- call: CALL tc_system_errors(5);
-- call: SELECT kind || ' ' || num || ' ' || sev FROM tc_se_log ORDER BY kind;
-- result: 1 2627 14
-- result: 2 2601 14
-- result: 3 8114 16
-- result: 4 245 16
-- result: 5 4712 16
CREATE PROCEDURE dbo.tc_system_errors @kind INT AS
BEGIN
  DECLARE @d DECIMAL(10, 2), @i INT, @s VARCHAR(20);
  SET @s = 'abc';
  BEGIN TRY
    IF @kind = 1 INSERT INTO dbo.tc_se_items (id, code, name) VALUES (1, 'X2', 'again');
    IF @kind = 2 INSERT INTO dbo.tc_se_items (id, code, name) VALUES (9, 'A1', 'same code');
    IF @kind = 3 SET @d = CAST(@s AS DECIMAL(10, 2));
    IF @kind = 4 SET @i = CAST(@s AS INT);
    IF @kind = 5 TRUNCATE TABLE dbo.tc_se_parents;
  END TRY
  BEGIN CATCH
    INSERT INTO dbo.tc_se_log (kind, num, sev) VALUES (@kind, ERROR_NUMBER(), ERROR_SEVERITY());
  END CATCH
END
