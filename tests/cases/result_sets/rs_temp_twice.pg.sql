CREATE OR REPLACE PROCEDURE rs_temp_twice ( vgrp INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  PERFORM pellador_drop_temp_table('"#items"');
  CREATE TEMPORARY TABLE "#items" (id INT PRIMARY KEY, name VARCHAR(20));
  CREATE INDEX ix_name_items ON "#items" (name);
  INSERT INTO "#items" (id, name) SELECT id, name FROM rs_tt_items WHERE grp = vgrp;
  OPEN cur FOR SELECT id, name FROM "#items" ORDER BY id NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
