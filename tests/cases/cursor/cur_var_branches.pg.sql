CREATE OR REPLACE PROCEDURE cvb_prune ( vForumID INT) AS $$
  DECLARE v_id INT;
  DECLARE v_c REFCURSOR;
  fetched_v_id v_id%TYPE;
  v_c$query INT;
BEGIN
  IF vForumID IS NOT NULL THEN
    v_c$query := 1;
  ELSE
    v_c$query := 2;
  END IF;
  CASE v_c$query WHEN 1 THEN OPEN v_c FOR SELECT id FROM cvb_topics WHERE forum_id = vForumID; WHEN 2 THEN OPEN v_c FOR SELECT id FROM cvb_topics; END CASE;
  FETCH NEXT FROM v_c INTO fetched_v_id;
  IF FOUND THEN v_id := fetched_v_id; END IF;
  WHILE FOUND
  LOOP
    DELETE FROM cvb_topics WHERE id = v_id;
    FETCH NEXT FROM v_c INTO fetched_v_id;
    IF FOUND THEN v_id := fetched_v_id; END IF;
  END LOOP;
  CLOSE v_c;
END;
$$ LANGUAGE plpgsql;
