CREATE OR REPLACE PROCEDURE ef_dynamic_built ( vname VARCHAR(20), vmin INT, INOUT vcount INT DEFAULT NULL) AS $$
  DECLARE v_sql TEXT = 'SELECT @n = COUNT(*) FROM ef_products WHERE 1 = 1';
BEGIN
  vname := CAST(vname AS VARCHAR(20));
  IF vname IS NOT NULL THEN v_sql := v_sql || ' AND name LIKE @name';
  END IF;
  IF vmin IS NOT NULL THEN v_sql := v_sql || ' AND price >= @min';
  END IF;
  EXECUTE regexp_replace(regexp_replace(regexp_replace(regexp_replace(v_sql, '(^|[^@\w])SET\s+@n\s*=(?!=)\s*', '\1SELECT ', 'gi'), '(^|[^@\w])@n\s*=(?!=)\s*', '\1', 'gi'), '(^|[^@\w])@name(?!\w)', '\1$1', 'gi'), '(^|[^@\w])@min(?!\w)', '\1$2', 'gi') INTO vcount USING vname, vmin;
END;
$$ LANGUAGE plpgsql;
