CREATE OR REPLACE PROCEDURE pp_call_out ( vid INT) AS $$
  DECLARE v_t DECIMAL(10,2);
BEGIN
  CALL pp_get_total(vid, v_t);
  CALL pp_get_total(vid => vid, vtotal => v_t);
  CALL pp_get_total(vid, v_t);
  RAISE NOTICE '%', 'Total: ' || CAST(v_t AS VARCHAR(20));
END;
$$ LANGUAGE plpgsql;
