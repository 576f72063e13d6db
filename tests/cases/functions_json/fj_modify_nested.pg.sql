CREATE OR REPLACE  FUNCTION fj_modify_nested (vname VARCHAR(20)) RETURNS TEXT AS $$
  DECLARE v_log TEXT = '{"Events":[]}';
  v_held VARCHAR(100) = CAST(JSON_MODIFY('{}', '$.x', 1) AS VARCHAR(100));
BEGIN
  vname := CAST(vname AS VARCHAR(20));
  v_log := JSON_MODIFY(v_log, 'append $.Events', CAST(JSON_MODIFY('{}', '$.Event', vname) AS json));
  v_log := JSON_MODIFY(v_log, '$.Last', CAST((SELECT string_agg(json_strip_nulls(json_build_object('id', id, 'name', name))::text, ',') FROM fj_events WHERE id = 1) AS json));
  v_log := JSON_MODIFY(v_log, '$.All', CAST((SELECT json_strip_nulls(json_agg(json_build_object('id', id))) FROM fj_events WHERE id = 2) AS json));
  RETURN JSON_MODIFY(v_log, '$.Held', v_held);
END;
$$ LANGUAGE plpgsql;
