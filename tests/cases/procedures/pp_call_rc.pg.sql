CREATE OR REPLACE PROCEDURE pp_call_rc() AS $$
  DECLARE v_rc INT;
BEGIN
  CALL pp_cursor_loop();
  CALL pp_cursor_loop();
END;
$$ LANGUAGE plpgsql;
