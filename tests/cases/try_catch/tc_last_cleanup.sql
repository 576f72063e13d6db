-- note: A TRY part whose last statements are DEALLOCATE and SET NOCOUNT OFF, after a data change: they write nothing, so no sub-block opens for them and the part loads; the INSERT before the failing UPDATE stays, as in T-SQL, and the CATCH part logs 8134.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS tc_lc_items, tc_lc_log;
-- fixture: CREATE TABLE tc_lc_items (id INT, qty INT);
-- fixture: CREATE TABLE tc_lc_log (n SERIAL, note VARCHAR(20));
-- fixture: INSERT INTO tc_lc_items VALUES (1, 12);
-- call: CALL tc_last_cleanup(0);
-- call: CALL tc_last_cleanup(3);
-- call: SELECT string_agg(note, ',' ORDER BY n) FROM tc_lc_log;
-- call: SELECT qty FROM tc_lc_items;
-- result: start,caught 8134,start
-- result: 4
CREATE PROCEDURE dbo.tc_last_cleanup @d INT
AS
BEGIN
  DECLARE @id INT
  BEGIN TRY
    SET NOCOUNT ON
    INSERT INTO tc_lc_log (note) VALUES ('start')
    DECLARE c CURSOR LOCAL FOR SELECT id FROM tc_lc_items
    OPEN c
    FETCH NEXT FROM c INTO @id
    CLOSE c
    UPDATE tc_lc_items SET qty = qty / @d WHERE id = @id
    DEALLOCATE c
    SET NOCOUNT OFF
  END TRY
  BEGIN CATCH
    INSERT INTO tc_lc_log (note) VALUES ('caught ' + CAST(ERROR_NUMBER() AS VARCHAR(10)))
  END CATCH
END
