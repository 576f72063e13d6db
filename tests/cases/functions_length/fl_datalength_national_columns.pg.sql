CREATE OR REPLACE PROCEDURE fl_datalength_national_columns() AS $$
  DECLARE v_n INT;
  select_row RECORD;
BEGIN
  DROP TABLE IF EXISTS "#fl_people";
  CREATE TEMPORARY TABLE "#fl_people" (id INT, name VARCHAR(40), code VARCHAR(10), memo TEXT);
  INSERT INTO "#fl_people" VALUES (1, 'abc', 'abc', 'memo');
  DELETE FROM fl_dl_out;
  INSERT INTO fl_dl_out (k, v) SELECT 'name', (LENGTH(name) * 2) FROM "#fl_people";
  INSERT INTO fl_dl_out (k, v) SELECT 'code', OCTET_LENGTH(code) FROM "#fl_people";
  INSERT INTO fl_dl_out (k, v) SELECT 'memo', (LENGTH(memo) * 2) FROM "#fl_people";
  FOR select_row IN SELECT (LENGTH(name) * 2) / 2 AS c1 FROM "#fl_people" WHERE id = 1 LOOP v_n := select_row.c1; END LOOP;
  INSERT INTO fl_dl_out VALUES ('chars', v_n);
  SELECT COUNT(*) INTO v_n FROM "#fl_people" WHERE (LENGTH(name) * 2) = 6;
  INSERT INTO fl_dl_out VALUES ('where', v_n);
  SELECT COUNT(*) INTO v_n FROM "#fl_people" WHERE HASHBYTES('MD5', NVARCHAR_BYTES(name)) = HASHBYTES('MD5', NVARCHAR_BYTES('abc'));
  INSERT INTO fl_dl_out VALUES ('hash', v_n);
  DROP TABLE IF EXISTS "#fl_people";
END;
$$ LANGUAGE plpgsql;
