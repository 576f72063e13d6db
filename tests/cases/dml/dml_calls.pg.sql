CREATE OR REPLACE PROCEDURE dml_calls ( vid INT) AS $$
  DECLARE v_t INT; v_rc INT;
BEGIN
  CALL dml_total(vid, v_t);
  CALL dml_total(vid => vid, vtotal => v_t);
  CALL dml_touch();
  CALL dml_touch();
  RAISE NOTICE '%', 'Total: ' || CAST(v_t AS VARCHAR(20));
END;
$$ LANGUAGE plpgsql;
