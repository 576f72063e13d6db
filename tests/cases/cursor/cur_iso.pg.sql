CREATE OR REPLACE PROCEDURE cur_iso ( vn INT) AS $$
  DECLARE v_id INT;
  DECLARE c SCROLL CURSOR FOR SELECT id FROM cur_items WHERE id > vn;
  fetched_v_id v_id%TYPE;
BEGIN
  OPEN c;
  FETCH ABSOLUTE vn FROM c INTO fetched_v_id;
  IF FOUND THEN v_id := fetched_v_id; END IF;
  IF c::text IN (SELECT pg_cursors.name FROM pg_cursors) THEN CLOSE c; END IF;
END;
$$ LANGUAGE plpgsql;
