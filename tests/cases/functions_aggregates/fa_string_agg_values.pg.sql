CREATE OR REPLACE  FUNCTION fa_string_agg_values () RETURNS VARCHAR(200) AS $$
  DECLARE v_qty VARCHAR(50); v_due VARCHAR(100); v_price VARCHAR(50); v_twice VARCHAR(50);
BEGIN
  SELECT CAST(STRING_AGG(CAST(qty AS VARCHAR), ',' ORDER BY qty NULLS FIRST) AS VARCHAR(50)),
         CAST(STRING_AGG(CAST(due AS VARCHAR), ';' ORDER BY due DESC NULLS LAST) AS VARCHAR(100)),
         CAST(STRING_AGG(CAST(price AS VARCHAR), ' ' ORDER BY id NULLS FIRST) AS VARCHAR(50)),
         CAST(STRING_AGG(CAST(id * 2 AS VARCHAR), ',' ORDER BY id NULLS FIRST) AS VARCHAR(50)) INTO v_qty, v_due, v_price, v_twice
  FROM fa_sa_items;
  RETURN CAST(v_qty || '|' || v_due || '|' || v_price || '|' || v_twice AS VARCHAR(200));
END;
$$ LANGUAGE plpgsql;
