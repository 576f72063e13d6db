CREATE TABLE cde_topic (id INT, last_posted TIMESTAMP(3));
CREATE OR REPLACE  FUNCTION cde_last (vid INT) RETURNS TIMESTAMP(3) AS $$
  DECLARE v_d TIMESTAMP(3);
  select_row RECORD;
BEGIN
  FOR select_row IN SELECT datetime_round(CAST(last_posted AS TIMESTAMP)) AS c1 FROM cde_topic WHERE id = vid LOOP v_d := select_row.c1; END LOOP;
  RETURN datetime_round(CAST(CASE WHEN v_d IS NOT NULL THEN v_d ELSE '1900-01-01' END AS TIMESTAMP));
END;
$$ LANGUAGE plpgsql;
 
CREATE OR REPLACE  FUNCTION cde_last_column (vid INT) RETURNS TIMESTAMP(3) AS $$
BEGIN
  RETURN datetime_round(CAST((SELECT CASE WHEN last_posted IS NOT NULL THEN last_posted ELSE '1900-01-01' END FROM cde_topic WHERE id = vid) AS TIMESTAMP));
END;
$$ LANGUAGE plpgsql;
 
