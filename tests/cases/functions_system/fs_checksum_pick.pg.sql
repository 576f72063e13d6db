CREATE OR REPLACE PROCEDURE fs_checksum_pick ( vcount INT) AS $$
  DECLARE v_i INT = 0;
BEGIN
  DELETE FROM fs_picks;
  WHILE v_i < vcount
  LOOP
    INSERT INTO fs_picks (n) SELECT ABS(CHECKSUM(CAST(GEN_RANDOM_UUID() AS TEXT))) % 10;
    v_i := v_i + 1;
  END LOOP;
END;
$$ LANGUAGE plpgsql;
