CREATE OR REPLACE PROCEDURE fs_object_names ( vname VARCHAR(100), INOUT vout VARCHAR(60) DEFAULT NULL) AS $$
BEGIN
  vname := CAST(vname AS VARCHAR(100));
  vout := CAST(vout AS VARCHAR(60));
  vout := CAST(CAST(IDENT_CURRENT('dbo.fs_orders') AS VARCHAR(10)) || '|'
    || CAST(IDENT_CURRENT('[dbo].[FS_Orders]') AS VARCHAR(10)) || '|'
    || CAST(IDENT_CURRENT('fs_sales.fs_regions') AS VARCHAR(10)) || '|'
    || CAST(IDENT_CURRENT('[fs_sales].[fs_regions]') AS VARCHAR(10)) || '|'
    || CAST(COL_LENGTH('dbo.fs_orders', 'note') AS VARCHAR(10)) || '|'
    || CAST(COL_LENGTH('[dbo].[fs_orders]', 'Note') AS VARCHAR(10)) || '|'
    || CAST(COL_LENGTH('fs_sales.fs_regions', 'code') AS VARCHAR(10)) || '|'
    || CASE WHEN OBJECT_ID(vname) IS NOT NULL THEN 't' ELSE 'f' END || '|'
    || CASE WHEN OBJECT_ID(vname) = to_regclass('fs_orders') THEN 't' ELSE 'f' END AS VARCHAR(60));
END;
$$ LANGUAGE plpgsql;
