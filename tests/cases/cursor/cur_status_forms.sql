-- note: Each test of @@FETCH_STATUS adds its letter when it holds, after a FETCH that found a row (status 0) and one that did not (-1); the status is also kept in a variable and compared with one.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS cur_forms_items;
-- fixture: CREATE TABLE cur_forms_items (id INT);
-- fixture: INSERT INTO cur_forms_items VALUES (7);
-- call: CALL cur_status_forms(NULL);
-- result: 0:aegij -1:bcdgk
CREATE PROCEDURE cur_status_forms @r VARCHAR(40) OUTPUT AS
BEGIN
  DECLARE @id INT, @s INT, @zero INT = 0, @pass INT = 0
  DECLARE c CURSOR FOR SELECT id FROM cur_forms_items
  SET @r = ''
  OPEN c
  WHILE @pass < 2
  BEGIN
    FETCH NEXT FROM c INTO @id
    SET @s = @@FETCH_STATUS
    SET @r = @r + CASE WHEN @pass > 0 THEN ' ' ELSE '' END + CAST(@s AS VARCHAR(2)) + ':'
    IF @@FETCH_STATUS = 0 SET @r = @r + 'a'
    IF @@FETCH_STATUS <> 0 SET @r = @r + 'b'
    IF (@@FETCH_STATUS != 0) SET @r = @r + 'c'
    IF @@FETCH_STATUS = -1 SET @r = @r + 'd'
    IF (@@FETCH_STATUS <> -1) SET @r = @r + 'e'
    IF @@FETCH_STATUS = -2 SET @r = @r + 'f'
    IF @@FETCH_STATUS <> -2 SET @r = @r + 'g'
    IF (@@FETCH_STATUS = -2) SET @r = @r + 'h'
    IF @@FETCH_STATUS = @zero SET @r = @r + 'i'
    IF @@FETCH_STATUS <> -2 AND @@FETCH_STATUS = 0 SET @r = @r + 'j'
    IF NOT (@@FETCH_STATUS = 0) SET @r = @r + 'k'
    SET @pass = @pass + 1
  END
  CLOSE c
  DEALLOCATE c
END
