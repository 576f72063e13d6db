CREATE OR REPLACE PROCEDURE cvb_prune ( vForumID INT) AS $$
  DECLARE v_id INT;
  DECLARE v_c REFCURSOR;
  v_c$query INT;
BEGIN
  IF vForumID IS NOT NULL THEN
    v_c$query := 1;
  ELSE
    v_c$query := 2;
  END IF;
  CASE v_c$query WHEN 1 THEN OPEN v_c FOR SELECT id FROM cvb_topics WHERE forum_id = vForumID; WHEN 2 THEN OPEN v_c FOR SELECT id FROM cvb_topics; END CASE;
  FETCH NEXT FROM v_c INTO v_id;
  WHILE FOUND
  LOOP
    DELETE FROM cvb_topics WHERE id = v_id;
    FETCH NEXT FROM v_c INTO v_id;
  END LOOP;
  CLOSE v_c;
END;
$$ LANGUAGE plpgsql;
