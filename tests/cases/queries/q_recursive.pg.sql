CREATE OR REPLACE  FUNCTION q_recursive(vroot INT) RETURNS INT AS $$
  DECLARE v_n INT; v_deep INT;
BEGIN
  WITH RECURSIVE chain AS (
    SELECT id, 0 AS lvl FROM qr_staff WHERE id = vroot
    UNION ALL
    SELECT s.id, c.lvl + 1 FROM qr_staff s INNER JOIN chain c ON s.boss_id = c.id
  )
  SELECT COUNT(*), trunc_for_int(MAX(lvl)) INTO v_n, v_deep FROM chain
  /* OPTION (MAXRECURSION 100) */;
  RETURN v_n * 10 + v_deep;
END;
$$ LANGUAGE plpgsql;
