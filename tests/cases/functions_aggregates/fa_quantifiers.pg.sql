CREATE OR REPLACE  FUNCTION fa_quantifiers (vg INT) RETURNS VARCHAR(100) AS $$
  DECLARE v_c INT; v_s INT; v_a INT; v_mx INT; v_mn INT;
BEGIN
  v_c := (SELECT COUNT(DISTINCT v) FROM fa_q WHERE g = vg);
  v_s := (SELECT trunc_for_int(SUM(ALL v)) FROM fa_q WHERE g = vg);
  SELECT trunc_for_int(AVG(DISTINCT v)), trunc_for_int(MAX(DISTINCT v) + COUNT(ALL v)), trunc_for_int(MIN(ALL v)) INTO v_a, v_mx, v_mn FROM fa_q WHERE g = vg;
  RETURN CAST(v_c AS VARCHAR(10)) || '|' || CAST(v_s AS VARCHAR(10)) || '|' || CAST(v_a AS VARCHAR(10)) || '|'
    || CAST(v_mx AS VARCHAR(10)) || '|' || CAST(v_mn AS VARCHAR(10));
END;
$$ LANGUAGE plpgsql;
