CREATE OR REPLACE PROCEDURE ie_of_passed_on ( INOUT vcount INT DEFAULT NULL, INOUT vtotal INT DEFAULT NULL) AS $$
BEGIN
  DROP TABLE IF EXISTS "#r";
  CREATE TEMPORARY TABLE "#r" (id INT, qty INT);
  DECLARE insert_cur refcursor; insert_row RECORD; BEGIN CALL ie_passed_on(10, cur => insert_cur); LOOP FETCH insert_cur INTO insert_row; EXIT WHEN NOT FOUND; INSERT INTO "#r" SELECT * FROM json_populate_record(NULL::"#r", (SELECT json_object_agg(k.c, j.value) FROM json_each(to_json(insert_row)) WITH ORDINALITY j(key, value, n) JOIN (SELECT attname, row_number() OVER (ORDER BY attnum) AS n FROM pg_attribute WHERE attrelid = '"#r"'::regclass AND attnum > 0 AND NOT attisdropped) k(c, n) USING (n))); END LOOP; CLOSE insert_cur; END;
  SELECT COUNT(*), SUM(qty) INTO vcount, vtotal FROM "#r";
  DROP TABLE IF EXISTS "#r";
END;
$$ LANGUAGE plpgsql;
