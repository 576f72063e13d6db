-- note: An updatable cursor over a join, FOR UPDATE OF columns, rows changed through WHERE CURRENT OF.
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS cur_uo_t; DROP TABLE IF EXISTS cur_uo_u;
-- fixture: CREATE TABLE cur_uo_t (id INT, qty INT, note VARCHAR(10)); CREATE TABLE cur_uo_u (id INT, factor INT);
-- call: DELETE FROM cur_uo_t; DELETE FROM cur_uo_u;
-- call: INSERT INTO cur_uo_t VALUES (1, 5, ''), (2, 7, ''), (3, 9, ''); INSERT INTO cur_uo_u VALUES (1, 2), (3, 10);
-- call: CALL cur_update_of();
-- call: SELECT string_agg(id || ':' || qty || note, ',' ORDER BY id) FROM cur_uo_t;
-- result: 1:10x,2:7,3:90x
CREATE PROCEDURE cur_update_of AS
BEGIN
  DECLARE @id INT, @factor INT
  DECLARE c CURSOR FOR
    SELECT t.id, u.factor FROM cur_uo_t t JOIN cur_uo_u u ON u.id = t.id
    FOR UPDATE OF qty, note
  OPEN c
  FETCH NEXT FROM c INTO @id, @factor
  WHILE @@FETCH_STATUS = 0
  BEGIN
    UPDATE cur_uo_t SET qty = qty * @factor, note = 'x' WHERE CURRENT OF c
    FETCH NEXT FROM c INTO @id, @factor
  END
  CLOSE c
  DEALLOCATE c
END
GO
