CREATE OR REPLACE  FUNCTION fs_count_dots (vs VARCHAR(50)) RETURNS INT AS $$
  DECLARE v_n INT;
  v_at INT;
BEGIN
  vs := CAST(vs AS VARCHAR(50));
  v_n := 0;
  v_at := POSITION('.' IN  vs);
  WHILE v_at > 0
  LOOP
    v_n := v_n + 1;
    v_at := COALESCE(NULLIF(STRPOS(SUBSTR(vs, GREATEST(v_at + 1, 1)), '.'), 0) + GREATEST(v_at + 1, 1) - 1, 0);
  END LOOP;
  RETURN v_n;
END;
$$ LANGUAGE plpgsql;
