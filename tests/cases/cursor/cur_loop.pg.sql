CREATE OR REPLACE PROCEDURE cur_loop ( INOUT vtotal INT) AS $$
  DECLARE v_id INT; v_name VARCHAR(50);
  DECLARE c CURSOR FOR
    SELECT id, name FROM cur_items WHERE id > 0;
BEGIN
  c := NULL;
  vtotal := 0;
  OPEN c;
  FETCH NEXT FROM c INTO v_id, v_name;
  WHILE FOUND
  LOOP
    vtotal := vtotal + v_id;
    FETCH NEXT FROM c INTO v_id, v_name;
  END LOOP;
  CLOSE c;
END;
$$ LANGUAGE plpgsql;
