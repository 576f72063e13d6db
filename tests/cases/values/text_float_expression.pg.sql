CREATE TABLE vt_ratios (id INT, factor DOUBLE PRECISION);
CREATE OR REPLACE  FUNCTION vt_float_expression (vpart DOUBLE PRECISION, vwhole DOUBLE PRECISION, vf DOUBLE PRECISION) RETURNS VARCHAR(200) AS $$
BEGIN
  RETURN CAST('ratio=' || CAST(float_text(vpart / vwhole) AS VARCHAR(30)) || ' ' || CAST(float_text(vf * 3) AS VARCHAR(30)) || ' '
    || CONCAT(float_text(vf * 3), ' ', (SELECT CAST(float_text(factor * 3) AS VARCHAR(30)) FROM vt_ratios WHERE id = 1)) || ' '
    || CAST(float_text(vf * 3, 3) AS VARCHAR(30)) AS VARCHAR(200));
END;
$$ LANGUAGE plpgsql;
