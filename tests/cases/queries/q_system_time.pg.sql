CREATE OR REPLACE  FUNCTION q_system_time(vpast INT) RETURNS INT AS $$
  DECLARE v_n INT;
BEGIN
  IF vpast = 1 THEN
    /* SELECT COUNT(*) INTO v_n FROM qst_items FOR SYSTEM_TIME AS OF '2020-01-01' AS i */ RAISE EXCEPTION 'not converted: FOR SYSTEM_TIME';
  ELSE
    SELECT COUNT(*) INTO v_n FROM qst_items;
  END IF;
  RETURN v_n;
END;
$$ LANGUAGE plpgsql;
