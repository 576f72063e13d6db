-- note: A cursor declared before the first statement, freed, declared again with another query, closed and opened again.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS cur_ra_t; CREATE TABLE cur_ra_t (id INT, name VARCHAR(10)); INSERT INTO cur_ra_t VALUES (1, 'a'), (2, 'b');
-- call: CALL cur_redeclare_again(NULL);
-- result: a,b,b
CREATE PROCEDURE cur_redeclare_again @names VARCHAR(20) OUTPUT AS
BEGIN
  DECLARE @name VARCHAR(10)
  DECLARE c CURSOR FOR SELECT name FROM cur_ra_t WHERE id = 1
  OPEN c
  FETCH NEXT FROM c INTO @name
  SET @names = @name
  CLOSE c
  DEALLOCATE c
  DECLARE c CURSOR FOR SELECT name FROM cur_ra_t WHERE id = 2
  OPEN c
  FETCH NEXT FROM c INTO @name
  SET @names = @names + ',' + @name
  CLOSE c
  OPEN c
  FETCH NEXT FROM c INTO @name
  SET @names = @names + ',' + @name
  CLOSE c
  DEALLOCATE c
END
GO
