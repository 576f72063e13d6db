CREATE OR REPLACE PROCEDURE rs_two_sets ( vmin INT, INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
  DECLARE v_n INT;
BEGIN
  SELECT COUNT(*) INTO v_n FROM rs_items;
  OPEN cur FOR SELECT id, name FROM rs_items WHERE id >= vmin ORDER BY id NULLS FIRST;
  OPEN cur2 FOR SELECT v_n AS total;
END;
$$ LANGUAGE plpgsql;
