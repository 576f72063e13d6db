CREATE OR REPLACE PROCEDURE dml_update_outer() AS $$
BEGIN
  UPDATE dml_uo_t AS target_row SET a = COALESCE(u.b, 0) FROM dml_uo_t LEFT JOIN dml_uo_u u ON u.id = dml_uo_t.id WHERE dml_uo_t.c = 1 AND target_row.ctid = dml_uo_t.ctid;
  UPDATE dml_uo_t AS target_row SET a = x.a + 1 FROM dml_uo_t x LEFT JOIN dml_uo_u u ON u.id = x.id WHERE (x.c = 1 OR x.id = 99) AND target_row.ctid = x.ctid;
END;
$$ LANGUAGE plpgsql;
