CREATE OR REPLACE PROCEDURE q_paging ( vpage INT, vsize INT, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  OPEN cur FOR SELECT id, name FROM q_paging_items
  ORDER BY id NULLS FIRST
  OFFSET ((vpage - 1) * vsize) ROWS
  FETCH NEXT vsize ROWS ONLY;
END;
$$ LANGUAGE plpgsql;
