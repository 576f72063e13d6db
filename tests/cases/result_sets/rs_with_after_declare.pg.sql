CREATE OR REPLACE PROCEDURE rs_with_after_declare(INOUT cur refcursor DEFAULT NULL) AS $$
  DECLARE v_from INT = 2;
BEGIN
  OPEN cur FOR WITH later AS (SELECT id, name FROM rs_wad_items WHERE id >= v_from)
  SELECT id, name FROM later ORDER BY id NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
