CREATE OR REPLACE PROCEDURE se_block_alone_proc ( vk INT) AS $$
  DECLARE v_n INT;
BEGIN
  BEGIN v_n := vk; END; UPDATE se_ba_t SET a = a + v_n;
  BEGIN
    INSERT INTO se_ba_t VALUES (v_n * 2);
  END;
END;
$$ LANGUAGE plpgsql;
