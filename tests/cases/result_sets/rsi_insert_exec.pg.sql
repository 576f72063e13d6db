CREATE OR REPLACE PROCEDURE rsi_codes_two ( vmore INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
BEGIN
  OPEN cur FOR SELECT 1 AS code, 'new' AS label;
  IF vmore = 1 THEN
    OPEN cur2 FOR SELECT 2 AS code, 'done' AS label;
  END IF;
  cur2 := pellador_cursor_if_open(cur2);
END;
$$ LANGUAGE plpgsql;
CREATE OR REPLACE PROCEDURE rsi_load() AS $$
BEGIN
  EXECUTE ('INSERT INTO rsi_codes SELECT 1, ''a''; INSERT INTO rsi_codes SELECT 2, ''b''; INSERT INTO rsi_codes SELECT 3, ''c'';');
  DECLARE insert_cur refcursor; insert_cur1 refcursor; insert_cur2 refcursor; insert_row RECORD; BEGIN CALL rsi_codes_two(1, cur => insert_cur1, cur2 => insert_cur2); FOREACH insert_cur IN ARRAY ARRAY[insert_cur1, insert_cur2] LOOP CONTINUE WHEN insert_cur IS NULL; LOOP FETCH insert_cur INTO insert_row; EXIT WHEN NOT FOUND; INSERT INTO rsi_codes (code, label) SELECT code, label FROM json_populate_record(NULL::rsi_codes, (SELECT json_object_agg(k.c, j.value) FROM json_each(to_json(insert_row)) WITH ORDINALITY j(key, value, n) JOIN unnest(ARRAY['code', 'label']) WITH ORDINALITY k(c, n) USING (n))); END LOOP; CLOSE insert_cur; END LOOP; END;
  DECLARE insert_cur refcursor; insert_cur1 refcursor; insert_cur2 refcursor; insert_row RECORD; BEGIN CALL rsi_codes_two(0, cur => insert_cur1, cur2 => insert_cur2); FOREACH insert_cur IN ARRAY ARRAY[insert_cur1, insert_cur2] LOOP CONTINUE WHEN insert_cur IS NULL; LOOP FETCH insert_cur INTO insert_row; EXIT WHEN NOT FOUND; INSERT INTO rsi_codes SELECT * FROM json_populate_record(NULL::rsi_codes, (SELECT json_object_agg(k.c, j.value) FROM json_each(to_json(insert_row)) WITH ORDINALITY j(key, value, n) JOIN (SELECT attname, row_number() OVER (ORDER BY attnum) AS n FROM pg_attribute WHERE attrelid = 'rsi_codes'::regclass AND attnum > 0 AND NOT attisdropped) k(c, n) USING (n))); END LOOP; CLOSE insert_cur; END LOOP; END;
END;
$$ LANGUAGE plpgsql;
