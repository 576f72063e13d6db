CREATE OR REPLACE  FUNCTION fa_quantifiers (vg INT) RETURNS VARCHAR(100) AS $$
  DECLARE v_c INT; v_s INT; v_a INT; v_mx INT; v_mn INT;
BEGIN
  v_c := (SELECT COUNT(DISTINCT v) FROM fa_q WHERE g = vg);
  v_s := (SELECT trunc_for_int(SUM(ALL v)) FROM fa_q WHERE g = vg);
  SELECT trunc_for_int(AVG(DISTINCT v)), trunc_for_int(MAX(DISTINCT v) + COUNT(ALL v)), trunc_for_int(MIN(ALL v)) INTO v_a, v_mx, v_mn FROM fa_q WHERE g = vg;
  RETURN CAST(pellador_fit_text(v_c, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_s, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_a, 10, 'varchar') AS VARCHAR(10)) || '|'
    || CAST(pellador_fit_text(v_mx, 10, 'varchar') AS VARCHAR(10)) || '|' || CAST(pellador_fit_text(v_mn, 10, 'varchar') AS VARCHAR(10));
END;
$$ LANGUAGE plpgsql;
