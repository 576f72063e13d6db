CREATE TABLE tt_pt_orders (id INT PRIMARY KEY, qty INT, shipped BOOLEAN NOT NULL);
CREATE VIEW tt_pt_open AS SELECT id, shipped AS done FROM tt_pt_orders WHERE shipped = FALSE;
 
CREATE OR REPLACE PROCEDURE tt_select_into_types(INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  PERFORM pellador_drop_temp_table('"#pending"');
  CREATE TEMPORARY TABLE "#pending" AS SELECT id, shipped FROM tt_pt_orders WHERE qty > 0;
  UPDATE "#pending" SET shipped = TRUE WHERE id = 1;
  UPDATE tt_pt_open SET done = TRUE WHERE id = 2;
  OPEN cur FOR SELECT SUM(CASE WHEN shipped = 1 THEN 1 ELSE 0 END) AS n, COUNT(*) AS total FROM "#pending";
END;
$$ LANGUAGE plpgsql;
