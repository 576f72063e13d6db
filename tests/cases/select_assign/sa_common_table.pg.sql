CREATE OR REPLACE PROCEDURE sa_common_table ( vroot INT, INOUT vbelow INT DEFAULT NULL, INOUT vdirect INT DEFAULT NULL, INOUT vtotal INT DEFAULT NULL) AS $$
BEGIN
  WITH RECURSIVE tree AS (
    SELECT id, qty FROM sa_ct_items WHERE parent = vroot
    UNION ALL
    SELECT i.id, i.qty FROM sa_ct_items i JOIN tree t ON i.parent = t.id
  )
  SELECT (SELECT COUNT(*) FROM tree) INTO vbelow;

  WITH direct AS (SELECT id, qty FROM sa_ct_items WHERE parent = vroot)
  SELECT (SELECT COUNT(*) FROM direct), (SELECT SUM(qty) FROM direct) INTO vdirect, vtotal

  ;WITH deeper AS (SELECT qty FROM sa_ct_items WHERE parent IN (SELECT id FROM sa_ct_items WHERE parent = vroot))
  SELECT trunc_for_int(vtotal + ((SELECT SUM(qty) FROM deeper) - 4)) INTO vtotal;
END;
$$ LANGUAGE plpgsql;
