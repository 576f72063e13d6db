CREATE OR REPLACE PROCEDURE re_literal ( vk INT) AS $$
BEGIN
  RAISE NOTICE 'Checking %', vk;
  IF vk = 1 THEN
    RAISE EXCEPTION 'Customer not found';
  END IF;
  IF vk = 2 THEN raise exception 'x';
  END IF;
  IF vk = 3 THEN
    RAISE EXCEPTION  'a';
  ELSIF vk = 4
  THEN
    RAISE EXCEPTION '50%% of N''b''' USING DETAIL = 'T-SQL error 50000, severity 11, state 1';
  END IF;
  INSERT INTO re_log (msg) VALUES ('passed');
END;
$$ LANGUAGE plpgsql;
