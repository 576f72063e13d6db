CREATE OR REPLACE PROCEDURE pc_inner_rows ( vmin INT = 2, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  OPEN cur FOR SELECT id, name FROM pc_items WHERE id >= vmin ORDER BY id NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
