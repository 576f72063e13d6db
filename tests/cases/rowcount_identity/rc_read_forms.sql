-- note: @@ROWCOUNT read by a result set (3 rows updated), by an INSERT right after that result set (its 1 row), by a DELETE (id <= 1 + 1), by EXEC arguments, positional and named (2 rows deleted, then 3 inserted), and by RETURN right after a result set (its 5 rows)
-- fixture: SET client_min_messages = warning;
-- fixture: DROP TABLE IF EXISTS rc_rf_items, rc_rf_log;
-- fixture: CREATE TABLE rc_rf_items (id INT PRIMARY KEY, qty INT);
-- fixture: INSERT INTO rc_rf_items VALUES (1, 1), (2, 1), (3, 1), (4, 1);
-- fixture: CREATE TABLE rc_rf_log (seq SERIAL, n INT);
-- fixture: CREATE OR REPLACE PROCEDURE rc_rf_note(vn INT) LANGUAGE sql AS $$ INSERT INTO rc_rf_log (n) VALUES (vn) $$;
-- call: BEGIN;
-- call: CALL rc_read_forms(2, 'updated_rows', 'item_rows', NULL);
-- call: FETCH ALL FROM updated_rows;
-- call: FETCH ALL FROM item_rows;
-- call: COMMIT;
-- call: SELECT string_agg(n::text, ',' ORDER BY seq) FROM rc_rf_log;
-- result: updated_rows|item_rows|5
-- result: 3
-- result: 3|2
-- result: 4|2
-- result: 10|5
-- result: 11|5
-- result: 12|5
-- result: 1,2,3
CREATE PROCEDURE rc_read_forms @min INT AS
BEGIN
  SET NOCOUNT ON
  UPDATE rc_rf_items SET qty = qty + 1 WHERE id >= @min
  SELECT @@ROWCOUNT AS updated
  INSERT INTO rc_rf_log (n) VALUES (@@ROWCOUNT)
  DELETE FROM rc_rf_items WHERE id <= @@ROWCOUNT + 1
  EXEC rc_rf_note @@ROWCOUNT
  INSERT INTO rc_rf_items (id, qty) VALUES (10, 5), (11, 5), (12, 5)
  EXEC rc_rf_note @n = @@ROWCOUNT
  SELECT id, qty FROM rc_rf_items WHERE qty >= 2 ORDER BY id
  RETURN @@ROWCOUNT
END
