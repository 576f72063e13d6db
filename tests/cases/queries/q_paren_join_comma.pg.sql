CREATE OR REPLACE PROCEDURE qpj_settings ( vuid INT, INOUT vlist VARCHAR(100) DEFAULT NULL) AS $$
BEGIN
  vlist := CAST(vlist AS VARCHAR(100));
  SELECT CAST(STRING_AGG(Paths.path || '=' || COALESCE(UserData.v, SharedData.v), ',' ORDER BY Paths.path NULLS FIRST) AS VARCHAR(100)) INTO vlist
  FROM qpj_paths Paths, ((SELECT path_id, v FROM qpj_shared) AS SharedData
       FULL OUTER JOIN (SELECT path_id, v FROM qpj_user WHERE uid = vuid) AS UserData
       ON SharedData.path_id = UserData.path_id)
  WHERE Paths.id = COALESCE(SharedData.path_id, UserData.path_id);
END;
$$ LANGUAGE plpgsql;
