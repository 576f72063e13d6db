CREATE OR REPLACE  FUNCTION rc_if_noelse_select_assign (vposts INT) RETURNS INT AS $$
  DECLARE v_r INT; v_n INT;
  v_sqlrowcount INT;
  select_row RECORD;
BEGIN
  v_r := -1;
  SELECT COUNT(*) INTO v_n FROM rcn_ranks;
  GET DIAGNOSTICS v_sqlrowcount = ROW_COUNT;
  IF vposts > 0 THEN
    v_sqlrowcount := 0; FOR select_row IN SELECT trunc_for_int(rank_id) AS c1 FROM rcn_ranks WHERE min_posts > vposts ORDER BY min_posts NULLS FIRST LIMIT 1 LOOP v_sqlrowcount := v_sqlrowcount + 1; v_r := select_row.c1; END LOOP;
  END IF;
  IF v_sqlrowcount = 1 THEN
    RETURN v_r;
  END IF;
  RETURN -2;
END;
$$ LANGUAGE plpgsql;
