CREATE OR REPLACE PROCEDURE re_catch ( vd INT, vk INT) AS $$
  DECLARE v_x INT; v_m VARCHAR(4000);
BEGIN
  BEGIN
    v_x := 10 / vd;
  EXCEPTION WHEN OTHERS THEN
    v_m := CAST(SQLERRM AS VARCHAR(4000));
    IF vk = 1 THEN
      RAISE EXCEPTION '%', v_m;
    ELSIF vk = 2 THEN
      RAISE EXCEPTION 'Failed (%): %', vk, v_m;
    ELSE
      RAISE EXCEPTION '%', 'Failed: ' || SQLERRM;
    END IF;
  END;
END;
$$ LANGUAGE plpgsql;
