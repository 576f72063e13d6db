/* Spreads a total over a quantity.
   The lines of the batch before CREATE count in ERROR_LINE(). */
CREATE OR REPLACE PROCEDURE tc_error_place ( vqty INT) AS $$
  DECLARE v_each INT; v_total INT;
BEGIN
  v_total := 100;
  IF vqty < 0
  THEN
    RAISE EXCEPTION 'negative quantity %', vqty;
    RETURN;
  END IF;
  v_each := v_total / vqty;
  INSERT INTO tc_ep_log (proc_name, line, note) VALUES ('tc_error_place', 0, 'spread ' || CAST(pellador_fit_text(v_each, 10, 'varchar') AS VARCHAR(10)));
END;
$$ LANGUAGE plpgsql;
