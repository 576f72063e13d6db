CREATE OR REPLACE  FUNCTION fs_catalog_checks (vname VARCHAR(200)) RETURNS VARCHAR(20) AS $$
  DECLARE v_r VARCHAR(20) = '';
BEGIN
  vname := CAST(vname AS VARCHAR(200));
  IF EXISTS (SELECT name FROM sysobjects WHERE name = 'BLOG_TAG' AND type = 'U') THEN
    v_r := CAST(v_r || 'a' AS VARCHAR(20));
  END IF;
  IF EXISTS (SELECT * FROM sys.objects WHERE name = 'blog_tag' AND type IN ('U'))
    AND NOT EXISTS (SELECT * FROM sys.tables WHERE name = 'fs_cat_view') THEN
    v_r := CAST(v_r || 'b' AS VARCHAR(20));
  END IF;
  IF EXISTS (SELECT * FROM sys.procedures WHERE name = 'FS_CAT_PROC') THEN
    v_r := CAST(v_r || 'c' AS VARCHAR(20));
  END IF;
  IF EXISTS (SELECT * FROM sys.columns WHERE object_id = OBJECT_ID(vname) AND name = 'TAG') THEN
    v_r := CAST(v_r || 'd' AS VARCHAR(20));
  END IF;
  IF OBJECT_ID(vname, 'U') IS NOT NULL THEN
    v_r := CAST(v_r || 'e' AS VARCHAR(20));
  END IF;
  IF EXISTS (SELECT * FROM sysobjects WHERE id = OBJECT_ID(vname) AND xtype = 'U') THEN
    v_r := CAST(v_r || 'f' AS VARCHAR(20));
  END IF;
  IF OBJECT_ID(vname, 'V') IS NOT NULL THEN
    v_r := CAST(v_r || 'g' AS VARCHAR(20));
  END IF;
  RETURN v_r;
END;
$$ LANGUAGE plpgsql;
 
