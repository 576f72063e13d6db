-- note: The classic loop that tests -1 in its WHILE and -2 in an IF sums every row.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS cur_tpl_items;
-- fixture: CREATE TABLE cur_tpl_items (id INT);
-- fixture: INSERT INTO cur_tpl_items VALUES (1), (2);
-- call: CALL cur_template(NULL);
-- result: 3
CREATE PROCEDURE cur_template @total INT OUTPUT AS
BEGIN
  DECLARE @id INT
  DECLARE c CURSOR FOR SELECT id FROM cur_tpl_items ORDER BY id
  SET @total = 0
  OPEN c
  FETCH NEXT FROM c INTO @id
  WHILE (@@FETCH_STATUS <> -1)
  BEGIN
    IF (@@FETCH_STATUS <> -2)
    BEGIN
      SET @total = @total + @id
    END
    FETCH NEXT FROM c INTO @id
  END
  CLOSE c
  DEALLOCATE c
END
