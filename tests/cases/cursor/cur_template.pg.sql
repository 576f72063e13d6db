CREATE OR REPLACE PROCEDURE cur_template ( INOUT vtotal INT) AS $$
  DECLARE v_id INT;
  DECLARE c CURSOR FOR SELECT id FROM cur_tpl_items ORDER BY id NULLS FIRST;
BEGIN
  vtotal := 0;
  OPEN c;
  FETCH NEXT FROM c INTO v_id;
  WHILE (FOUND)
  LOOP
    IF (TRUE)
    THEN
      vtotal := vtotal + v_id;
    END IF;
    FETCH NEXT FROM c INTO v_id;
  END LOOP;
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
