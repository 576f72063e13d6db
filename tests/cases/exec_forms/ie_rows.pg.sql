CREATE OR REPLACE PROCEDURE ie_rows ( vmin INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  OPEN cur FOR SELECT id, qty FROM ie_items WHERE qty >= vmin ORDER BY id NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
