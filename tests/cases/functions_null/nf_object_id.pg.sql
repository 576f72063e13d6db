CREATE OR REPLACE  FUNCTION nf_object_id () RETURNS INT AS $$
  DECLARE v_n INT;
BEGIN
  v_n := 0;
  IF to_regclass('nf_table') IS NOT NULL THEN v_n := v_n + 1;
  END IF;
  IF to_regclass('nf_missing') IS NULL THEN v_n := v_n + 10;
  END IF;
  IF to_regproc('nf_object_id') IS NOT NULL THEN v_n := v_n + 100;
  END IF;
  IF to_regclass('"#nf_work"') IS NOT NULL THEN v_n := v_n + 1000;
  END IF;
  RETURN v_n;
END;
$$ LANGUAGE plpgsql;
 
