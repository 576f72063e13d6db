-- fixture: SET client_min_messages = warning;
-- fixture: DROP VIEW IF EXISTS pp_items_view;
-- fixture: DROP TABLE IF EXISTS pp_items, pp_log;
-- fixture: CREATE TABLE pp_items (id INT PRIMARY KEY, name VARCHAR(50), qty INT, price NUMERIC(10,2));
-- fixture: CREATE TABLE pp_log (id SERIAL, msg VARCHAR(200));
-- fixture: CREATE VIEW pp_items_view AS SELECT id, name FROM pp_items;
-- needs: pp_items_change pp_items_delete
-- call: INSERT INTO pp_items (id, name, qty, price) VALUES (1, 'a', 1, 1), (2, 'b', 2, 2);
-- call: UPDATE pp_items SET qty = 3 WHERE id = 1;
-- call: DELETE FROM pp_items WHERE id = 2;
-- call: SELECT msg, count(*) FROM pp_log GROUP BY msg ORDER BY msg;
-- call: SELECT count(*) FROM pp_items;
-- result: changed|2
-- result: deleted|1
-- result: 1
CREATE TRIGGER pp_items_view_insert ON pp_items_view INSTEAD OF INSERT AS
BEGIN
  INSERT INTO pp_items (id, name) SELECT id, name FROM inserted
END
