CREATE OR REPLACE PROCEDURE r_cod_sync ( vn INT) AS $$
BEGIN
  INSERT INTO r_cod_log VALUES (vn);
  IF vn > 0 THEN
    /* EXECUTE r_cod_sync @n */ RAISE EXCEPTION 'not converted: EXEC Archive.dbo.r_cod_sync: another database''s routine';
  END IF;
END;
$$ LANGUAGE plpgsql;
