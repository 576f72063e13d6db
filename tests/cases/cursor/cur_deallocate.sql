-- note: DEALLOCATE without CLOSE closes the cursor, so an inner cursor opens again for the next outer row; SET @c = CURSOR a second time frees the first cursor; CLOSE GLOBAL and DEALLOCATE GLOBAL; @@CURSOR_ROWS is the rows of a STATIC cursor after OPEN (2 groups), -1 for a dynamic one, 0 once the cursor opened last is deallocated.
-- fixture: SET client_min_messages = warning; DROP TABLE IF EXISTS cur_dl_items;
-- fixture: CREATE TABLE cur_dl_items (id INT, grp INT);
-- fixture: INSERT INTO cur_dl_items VALUES (1, 1), (2, 1), (3, 2);
-- call: CALL cur_deallocate(NULL);
-- result: 1:3,2:3,|1,3,|2,-1,0
CREATE PROCEDURE cur_deallocate @out VARCHAR(100) OUTPUT AS
BEGIN
  DECLARE @g INT, @id INT, @sum INT, @rows VARCHAR(20)
  SET @out = ''
  DECLARE outer_c CURSOR STATIC FOR SELECT DISTINCT grp FROM cur_dl_items ORDER BY grp
  OPEN outer_c
  SET @rows = CAST(@@CURSOR_ROWS AS VARCHAR(5)) + ','
  FETCH NEXT FROM outer_c INTO @g
  WHILE @@FETCH_STATUS = 0
  BEGIN
    SET @sum = 0
    DECLARE inner_c CURSOR FOR SELECT id FROM cur_dl_items WHERE grp = @g
    OPEN inner_c
    FETCH NEXT FROM inner_c INTO @id
    WHILE @@FETCH_STATUS = 0
    BEGIN
      SET @sum = @sum + @id
      FETCH NEXT FROM inner_c INTO @id
    END
    DEALLOCATE inner_c
    SET @out = @out + CAST(@g AS VARCHAR(5)) + ':' + CAST(@sum AS VARCHAR(5)) + ','
    FETCH NEXT FROM outer_c INTO @g
  END
  CLOSE GLOBAL outer_c
  DEALLOCATE GLOBAL outer_c
  SET @out = @out + '|'
  DECLARE @c CURSOR
  SET @c = CURSOR FOR SELECT id FROM cur_dl_items WHERE id = 1
  OPEN @c
  FETCH NEXT FROM @c INTO @id
  SET @out = @out + CAST(@id AS VARCHAR(5)) + ','
  SET @c = CURSOR FOR SELECT id FROM cur_dl_items WHERE id = 3
  OPEN @c
  SET @rows = @rows + CAST(@@CURSOR_ROWS AS VARCHAR(5)) + ','
  FETCH NEXT FROM @c INTO @id
  SET @out = @out + CAST(@id AS VARCHAR(5)) + ','
  DEALLOCATE @c
  SET @out = @out + '|' + @rows + CAST(@@CURSOR_ROWS AS VARCHAR(5))
END
