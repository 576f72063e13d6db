-- note: One cursor name declared in each branch of an IF ... ELSE IF chain: OPEN reads the query of the DECLARE that ran, SCROLL included.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS cur_rd_t; CREATE TABLE cur_rd_t (id INT); INSERT INTO cur_rd_t VALUES (1), (2), (3), (4);
-- call: CALL cur_redeclare_if(1, NULL);
-- call: CALL cur_redeclare_if(2, NULL);
-- call: CALL cur_redeclare_if(3, NULL);
-- result: 3
-- result: 70
-- result: 904
CREATE PROCEDURE cur_redeclare_if @mode INT, @total INT OUTPUT AS
BEGIN
  DECLARE @id INT
  SET @total = 0
  IF @mode = 1
    DECLARE c CURSOR LOCAL FOR SELECT id FROM cur_rd_t WHERE id < 3
  ELSE IF @mode = 2
    DECLARE c CURSOR LOCAL FOR SELECT id * 10 FROM cur_rd_t WHERE id >= 3
  ELSE
    DECLARE c CURSOR LOCAL SCROLL FOR SELECT id FROM cur_rd_t WHERE id > 1 ORDER BY id
  OPEN c
  FETCH NEXT FROM c INTO @id
  WHILE @@FETCH_STATUS = 0
  BEGIN
    SET @total = @total + @id
    FETCH NEXT FROM c INTO @id
  END
  IF @mode = 3
  BEGIN
    FETCH PRIOR FROM c INTO @id
    SET @total = @total * 100 + @id
  END
  CLOSE c
  DEALLOCATE c
END
GO
