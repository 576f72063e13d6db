CREATE OR REPLACE PROCEDURE tr_reserve_caller ( vqty INT) AS $$
  DECLARE v_rc INT;
BEGIN
  BEGIN
    CALL tr_reserve(vqty, return_status => v_rc);
    INSERT INTO tr_rs_log (note) VALUES ('code ' || CAST(pellador_fit_text(v_rc, 10, 'varchar') AS VARCHAR(10)));
  EXCEPTION WHEN OTHERS THEN
    INSERT INTO tr_rs_log (note) VALUES ('error ' || SQLERRM);
  END;
END;
$$ LANGUAGE plpgsql;
