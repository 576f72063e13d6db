CREATE OR REPLACE PROCEDURE fs_quotename_dynamic ( vcolumn VARCHAR(128), vlabel VARCHAR(50), INOUT vtotal INT DEFAULT NULL) AS $$
  DECLARE v_sql VARCHAR(400);
BEGIN
  vcolumn := CAST(vcolumn AS VARCHAR(128));
  vlabel := CAST(vlabel AS VARCHAR(50));
  v_sql := CAST('SELECT @t = SUM(' || QUOTENAME_PG(vcolumn) || ') FROM fs_qn_items WHERE label = ' || QUOTENAME_PG(vlabel, '''') AS VARCHAR(400));
  EXECUTE regexp_replace(regexp_replace(v_sql, '(^|[^@\w])SET\s+@t\s*=(?!=)\s*', '\1SELECT ', 'gi'), '(^|[^@\w])@t\s*=(?!=)\s*', '\1', 'gi') INTO vtotal;
END;
$$ LANGUAGE plpgsql;
