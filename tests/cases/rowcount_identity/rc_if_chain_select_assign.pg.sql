CREATE OR REPLACE  FUNCTION rc_if_chain_select_assign (vposts INT, vladder INT) RETURNS INT AS $$
  DECLARE v_r INT; v_n INT;
  v_sqlrowcount INT;
  select_row RECORD;
BEGIN
  v_r := -1;
  SELECT COUNT(*) INTO v_n FROM rcc_ranks;
  IF vladder = 1 THEN
    v_sqlrowcount := 0; FOR select_row IN SELECT trunc_for_int(rank_id) AS c1 FROM rcc_ranks WHERE ladder = 1 AND min_posts > vposts ORDER BY min_posts NULLS FIRST LIMIT 1 LOOP v_sqlrowcount := v_sqlrowcount + 1; v_r := select_row.c1; END LOOP;
  ELSIF vladder = 2 THEN
    v_sqlrowcount := 0; FOR select_row IN SELECT trunc_for_int(rank_id) AS c1 FROM rcc_ranks WHERE ladder = 2 LIMIT 1 LOOP v_sqlrowcount := v_sqlrowcount + 1; v_r := select_row.c1; END LOOP;
  ELSE
    v_sqlrowcount := 0; FOR select_row IN SELECT trunc_for_int(rank_id) AS c1 FROM rcc_ranks WHERE ladder = 0 LIMIT 1 LOOP v_sqlrowcount := v_sqlrowcount + 1; v_r := select_row.c1; END LOOP;
  END IF;
  IF v_sqlrowcount = 1 THEN
    RETURN v_r;
  END IF;
  RETURN -2;
END;
$$ LANGUAGE plpgsql;
