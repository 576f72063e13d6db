-- note: Work done before an error stays at every depth: the inner TRY keeps its first row and its CATCH part's row when the outer TRY fails after them, a loop keeps the passes before the one that fails, and the outer CATCH part sees the outer error.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_nt_log;
-- fixture: CREATE TABLE tc_nt_log (id SERIAL, note VARCHAR(100));
-- call: CALL tc_nested_try(0);
-- call: CALL tc_nested_try(1);
-- call: SELECT string_agg(note, ',' ORDER BY id) FROM tc_nt_log;
-- result: start 0,inner,inner caught 8134,pass 1,pass 2,outer caught: no pass 3,start 1,inner,inner done,pass 1,pass 2,outer caught: no pass 3
CREATE PROCEDURE dbo.tc_nested_try @d INT AS
BEGIN
  DECLARE @x INT, @i INT
  BEGIN TRY
    INSERT INTO tc_nt_log (note) VALUES ('start ' + CAST(@d AS VARCHAR(10)))
    BEGIN TRY
      INSERT INTO tc_nt_log (note) VALUES ('inner')
      SET @x = 10 / @d
      INSERT INTO tc_nt_log (note) VALUES ('inner done')
    END TRY
    BEGIN CATCH
      INSERT INTO tc_nt_log (note) VALUES ('inner caught ' + CAST(ERROR_NUMBER() AS VARCHAR(10)))
    END CATCH
    SET @i = 1
    WHILE @i <= 3
    BEGIN
      IF @i = 3 RAISERROR('no pass %d', 16, 1, @i)
      INSERT INTO tc_nt_log (note) VALUES ('pass ' + CAST(@i AS VARCHAR(10)))
      SET @i = @i + 1
    END
  END TRY
  BEGIN CATCH
    INSERT INTO tc_nt_log (note) VALUES ('outer caught: ' + ERROR_MESSAGE())
  END CATCH
END
