CREATE OR REPLACE PROCEDURE ge_client_forms ( vkind INT) AS $$
BEGIN
  INSERT INTO ge_cf_log (kind) VALUES (vkind);
  IF vkind = 1 THEN
    RAISE EXCEPTION USING MESSAGE = 'Unknown referrer', DETAIL = 'T-SQL error 50001, state 3', ERRCODE = 'P0001';
  END IF;
  IF vkind = 2 THEN
    RAISE EXCEPTION 'Customer % has no name', vkind;
  END IF;
  IF vkind = 3 THEN
    RAISE EXCEPTION 'Quantity % is not valid', vkind USING DETAIL = 'T-SQL error 50000, severity 11, state 7';
  END IF;
  IF vkind = 4 THEN
    INSERT INTO ge_cf_keys (id, code) VALUES (1, 'a');
  END IF;
  IF vkind = 5 THEN
    INSERT INTO ge_cf_keys (id, code) VALUES (2, 'x');
  END IF;
  RAISE NOTICE '%', 'Kind ' || CAST(pellador_fit_text(vkind, 10, 'varchar') AS VARCHAR(10)) || ' done';
END;
$$ LANGUAGE plpgsql;
