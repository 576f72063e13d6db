CREATE TABLE cde_topic (id INT, last_posted TIMESTAMP(3));
CREATE OR REPLACE  FUNCTION cde_last (vid INT) RETURNS TIMESTAMP(3) AS $$
  DECLARE v_d TIMESTAMP(3);
  select_row RECORD;
BEGIN
  FOR select_row IN SELECT last_posted AS c1 FROM cde_topic WHERE id = vid LOOP v_d := select_row.c1; END LOOP;
  RETURN CASE WHEN v_d IS NOT NULL THEN v_d ELSE '1900-01-01' END;
END;
$$ LANGUAGE plpgsql;
 
CREATE OR REPLACE  FUNCTION cde_last_column (vid INT) RETURNS TIMESTAMP(3) AS $$
BEGIN
  RETURN (SELECT CASE WHEN last_posted IS NOT NULL THEN last_posted ELSE '1900-01-01' END FROM cde_topic WHERE id = vid);
END;
$$ LANGUAGE plpgsql;
 
