CREATE OR REPLACE PROCEDURE se_body_to_its_end ( vcheck INT) AS $$
  DECLARE v_handle CHAR(36);
BEGIN
  DELETE FROM se_findings;
  IF vcheck = 1
  THEN
    INSERT INTO se_findings (id, priority, details)
    SELECT id, -CASE WHEN remote_name = 'sa' THEN 10 ELSE 200 END,
           CASE WHEN remote_name = 'sa' THEN source || ' is sa' ELSE source || ' is not' END
    FROM se_servers;
  END IF;
  IF vcheck < 0
  THEN
    /* END CONVERSATION @handle */ RAISE EXCEPTION 'not converted: END CONVERSATION';
  END IF;
  UPDATE se_findings SET priority = priority * 2 WHERE id = 1;
  INSERT INTO se_findings (id, priority, details)
  SELECT 3, m.Mode, 'mode' FROM (SELECT MAX(priority) Mode FROM se_findings) m;
END;
$$ LANGUAGE plpgsql;
