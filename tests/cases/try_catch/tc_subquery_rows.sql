-- note: SET @v = (query) that finds two rows stops with SQL Server's error 512, which ERROR_NUMBER() reads in CATCH; a UNION that gives two rows does too; one row is assigned.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_sub, tc_sub_log;
-- fixture: CREATE TABLE tc_sub (g INT, v INT); CREATE TABLE tc_sub_log (id SERIAL, num INT);
-- fixture: INSERT INTO tc_sub VALUES (1, 3), (1, 4), (2, 7);
-- call: CALL tc_subquery_rows(1);
-- call: CALL tc_subquery_rows(2);
-- call: CALL tc_subquery_rows(3);
-- call: SELECT string_agg(num::TEXT, ' ' ORDER BY id) FROM tc_sub_log;
-- result: 512 7 512
CREATE PROCEDURE tc_subquery_rows @g INT AS
BEGIN
  DECLARE @v INT
  BEGIN TRY
    IF @g = 3
      SET @v = (SELECT v FROM tc_sub WHERE g = 2 UNION ALL SELECT v FROM tc_sub WHERE g = 2)
    ELSE
      SET @v = (SELECT v FROM tc_sub WHERE g = @g)
    INSERT INTO tc_sub_log (num) VALUES (@v)
  END TRY
  BEGIN CATCH
    INSERT INTO tc_sub_log (num) VALUES (ERROR_NUMBER())
  END CATCH
END
