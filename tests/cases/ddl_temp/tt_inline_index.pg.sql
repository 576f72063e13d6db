CREATE OR REPLACE PROCEDURE tt_inline_index(INOUT cur refcursor DEFAULT NULL) AS $$
  DECLARE v_refused INT = 0;
BEGIN
  PERFORM pellador_drop_temp_table('"#ix"');
  CREATE TEMPORARY TABLE "#ix" (id INT NOT NULL, v INT,
    PRIMARY KEY (id)
);
  CREATE INDEX ix_tt_v_ix ON "#ix" (v);
  INSERT INTO "#ix" (id, v) VALUES (1, 2);
  INSERT INTO "#ix" (id, v) VALUES (2, 3);
  BEGIN
    INSERT INTO "#ix" (id, v) VALUES (1, 9);
  EXCEPTION WHEN OTHERS THEN
    v_refused := 1;
  END;
  OPEN cur FOR SELECT COUNT(*), SUM(v), v_refused FROM "#ix";
END;
$$ LANGUAGE plpgsql;
